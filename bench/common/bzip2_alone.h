// libbzip2 alone on whole buffers, by default at the settings of the design
// container: the baseline the storage benchmarks measure against.
#pragma once

#include "base/streams/bzip2_streams.h"

#include <QByteArray>

#include <bzlib.h>

#include <stdexcept>

// The output buffer is the input size plus 1% plus 1024 bytes; for 10 000 000 bytes that is 10 101
// 024. It is then cut to the length bzip2 reports. Any return other than BZ_OK throws.
inline QByteArray Bzip2Compress(const QByteArray& plain, int workFactor = kBzip2WorkFactor) {
    QByteArray packed(plain.size() + plain.size() / 100 + 1024, Qt::Uninitialized);
    auto length = static_cast<unsigned>(packed.size());
    if (BZ2_bzBuffToBuffCompress(packed.data(), &length, const_cast<char*>(plain.constData()),
                                 static_cast<unsigned>(plain.size()), kBzip2BlockSize100k, 0,
                                 workFactor) != BZ_OK) {
        throw std::runtime_error("bzip2 compression failed");
    }
    packed.resize(length);
    return packed;
}

// The caller must pass the size of the uncompressed data, because the output buffer is allocated
// at exactly that size. Any return other than BZ_OK throws.
inline QByteArray Bzip2Decompress(const QByteArray& packed, qsizetype plainSize) {
    QByteArray plain(plainSize, Qt::Uninitialized);
    auto length = static_cast<unsigned>(plain.size());
    if (BZ2_bzBuffToBuffDecompress(plain.data(), &length, const_cast<char*>(packed.constData()),
                                   static_cast<unsigned>(packed.size()), 0, 0) != BZ_OK) {
        throw std::runtime_error("bzip2 decompression failed");
    }
    return plain;
}
