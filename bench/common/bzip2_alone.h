// libbzip2 alone on whole buffers, at the settings of the design container
// (block size 9, work factor 30): the baseline the storage benchmarks
// measure against.
#pragma once

#include <QByteArray>

#include <bzlib.h>

#include <stdexcept>

inline QByteArray Bzip2Compress(const QByteArray& plain) {
    QByteArray packed(plain.size() + plain.size() / 100 + 1024, Qt::Uninitialized);
    auto length = static_cast<unsigned>(packed.size());
    if (BZ2_bzBuffToBuffCompress(packed.data(), &length, const_cast<char*>(plain.constData()),
                                 static_cast<unsigned>(plain.size()), 9, 0, 30) != BZ_OK) {
        throw std::runtime_error("bzip2 compression failed");
    }
    packed.resize(length);
    return packed;
}

inline QByteArray Bzip2Decompress(const QByteArray& packed, qsizetype plainSize) {
    QByteArray plain(plainSize, Qt::Uninitialized);
    auto length = static_cast<unsigned>(plain.size());
    if (BZ2_bzBuffToBuffDecompress(plain.data(), &length, const_cast<char*>(packed.constData()),
                                   static_cast<unsigned>(packed.size()), 0, 0) != BZ_OK) {
        throw std::runtime_error("bzip2 decompression failed");
    }
    return plain;
}
