/*
 * Compresses a design's bytes with libbzip2 into a CipherLayer and decompresses them from one, in
 * chunks of a cipher piece. Run drains each output chunk to the sink until libbzip2 reports the
 * wanted state; Finish ends the stream once and flushes the layer. The decompressor refills its
 * input from the layer as libbzip2 uses it up and stops for good at the stream end or on damage.
 */
#include "base/streams/bzip2_streams.h"

#include "base/streams/cipher_layer.h"
#include "base/streams/file_exception.h"

#include <limits>

namespace {

constexpr std::size_t kChunkSize = CipherLayer::kPieceSize;
// libbzip2 counts in unsigned int; larger requests are served in parts.
constexpr std::size_t kMaxCall = std::numeric_limits<unsigned int>::max() / 2;

} // namespace

Bzip2Compressor::Bzip2Compressor(CipherLayer& sink) : sink_(sink), output_(kChunkSize) {
    if (BZ2_bzCompressInit(&stream_, kBzip2BlockSize100k, 0, kBzip2WorkFactor) != BZ_OK) {
        throw CFileException(QStringLiteral("The compressor could not be set up."));
    }
}

Bzip2Compressor::~Bzip2Compressor() {
    if (!finished_) {
        try {
            Finish();
        } catch (...) {
            // The owner's Close reports write errors; a destructor cannot.
        }
    }
    // Comes after Finish so the stream is still set up while its end is written.
    BZ2_bzCompressEnd(&stream_);
}

void Bzip2Compressor::Write(const char* bytes, std::size_t count) {
    while (count > 0) {
        const std::size_t part = std::min(count, kMaxCall);
        stream_.next_in = const_cast<char*>(bytes);
        stream_.avail_in = static_cast<unsigned int>(part);
        Run(BZ_RUN, BZ_RUN_OK);
        bytes += part;
        count -= part;
    }
}

void Bzip2Compressor::Flush() {
    if (!finished_) {
        Run(BZ_FLUSH, BZ_RUN_OK);
    }
}

void Bzip2Compressor::Finish() {
    if (finished_) {
        return;
    }
    // Set before Run, so after a throw the destructor does not try to finish again.
    finished_ = true;
    Run(BZ_FINISH, BZ_STREAM_END);
    sink_.Flush();
}

void Bzip2Compressor::Run(int action, int doneCode) {
    for (;;) {
        stream_.next_out = output_.data();
        stream_.avail_out = static_cast<unsigned int>(output_.size());
        const int result = BZ2_bzCompress(&stream_, action);
        if (result < 0) {
            throw CFileException(QStringLiteral("The design could not be compressed."));
        }
        // Output is passed on after every call, full chunk or not, so the buffer can be reused
        // next round.
        sink_.Write(output_.data(), output_.size() - stream_.avail_out);
        // BZ_RUN is done once all input is consumed; a flush or finish repeats until libbzip2
        // returns doneCode, since one output chunk may not hold the rest.
        const bool done = action == BZ_RUN ? stream_.avail_in == 0 : result == doneCode;
        if (done) {
            return;
        }
    }
}

Bzip2Decompressor::Bzip2Decompressor(CipherLayer& source) : source_(source), input_(kChunkSize) {
    if (BZ2_bzDecompressInit(&stream_, 0, 0) != BZ_OK) {
        throw CFileException(QStringLiteral("The decompressor could not be set up."));
    }
}

Bzip2Decompressor::~Bzip2Decompressor() {
    BZ2_bzDecompressEnd(&stream_);
}

std::size_t Bzip2Decompressor::Read(char* buffer, std::size_t count) {
    // A request past kMaxCall gets a short count, and the caller reads again.
    count = std::min(count, kMaxCall);
    stream_.next_out = buffer;
    stream_.avail_out = static_cast<unsigned int>(count);
    while (stream_.avail_out > 0 && !ended_) {
        if (stream_.avail_in == 0 && !inputDone_) {
            const std::size_t got = source_.Read(input_.data(), input_.size());
            // A zero-byte read marks the end of the source; libbzip2 is still called to drain what
            // it holds.
            inputDone_ = got == 0;
            stream_.next_in = input_.data();
            stream_.avail_in = static_cast<unsigned int>(got);
        }
        const unsigned int roomBefore = stream_.avail_out;
        const int result = BZ2_bzDecompress(&stream_);
        if (result == BZ_STREAM_END) {
            ended_ = true;
        } else if (result != BZ_OK || (inputDone_ && stream_.avail_out == roomBefore)) {
            ended_ = true;
            damaged_ = true;
        }
    }
    return count - stream_.avail_out;
}
