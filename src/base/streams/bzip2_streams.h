#pragma once

#include <bzlib.h>

#include <cstddef>
#include <vector>

class CipherLayer;

// The design container's bzip2 settings. libbzip2's output does not depend
// on the work factor, only how soon it turns to its slower, steady sort on
// repetitive blocks, such as the point lists of texts written as outlines:
// the container uses the one that compresses those fastest.
inline constexpr int kBzip2BlockSize100k = 9;
inline constexpr int kBzip2WorkFactor = 250;

// libbzip2 compression into a cipher layer at the container's settings.
class Bzip2Compressor {
public:
    explicit Bzip2Compressor(CipherLayer& sink);
    // Finishes the stream if Finish was not called; errors are lost then.
    ~Bzip2Compressor();
    Bzip2Compressor(const Bzip2Compressor&) = delete;
    Bzip2Compressor& operator=(const Bzip2Compressor&) = delete;

    void Write(const char* bytes, std::size_t count);
    // Ends the current block so that everything written so far reaches the sink.
    void Flush();
    // Writes the end of the bzip2 stream and flushes the cipher layer.
    void Finish();

private:
    void Run(int action, int doneCode);

    CipherLayer& sink_;
    bz_stream stream_{};
    std::vector<char> output_;
    bool finished_ = false;
};

// libbzip2 decompression from a cipher layer. Damaged or cut data ends the
// output early and is reported by Damaged().
class Bzip2Decompressor {
public:
    explicit Bzip2Decompressor(CipherLayer& source);
    ~Bzip2Decompressor();
    Bzip2Decompressor(const Bzip2Decompressor&) = delete;
    Bzip2Decompressor& operator=(const Bzip2Decompressor&) = delete;

    std::size_t Read(char* buffer, std::size_t count);
    // Whether the data failed its checks or ended before the end of the
    // bzip2 stream.
    bool Damaged() const { return damaged_; }

private:
    CipherLayer& source_;
    bz_stream stream_{};
    std::vector<char> input_;
    bool inputDone_ = false;
    bool ended_ = false;
    bool damaged_ = false;
};
