#pragma once

#include "base/streams/stream.h"

#include <exception>
#include <streambuf>
#include <vector>

// A std::streambuf that writes into a CStream, for libraries that write to
// a std::ostream. The bytes reach the CStream in large pieces and on flush.
// The first error of the CStream is kept, and the bytes after it dropped,
// until ThrowIfFailed: the error never unwinds through the library's code,
// which need not be safe for it. Nothing is written on destruction: flush
// the ostream first.
class StreamOutputBuffer : public std::streambuf {
public:
    explicit StreamOutputBuffer(CStream& sink);
    StreamOutputBuffer(const StreamOutputBuffer&) = delete;
    StreamOutputBuffer& operator=(const StreamOutputBuffer&) = delete;

    // Throws the CStream's first error again, if there was one.
    void ThrowIfFailed() const;

protected:
    int_type overflow(int_type byte) override;
    int sync() override;

private:
    void WriteHeld();

    CStream& sink_;
    std::vector<char> held_;
    std::exception_ptr failure_;
};
