/*
 * Holds ostream output in a 64 KiB put area and hands each full or flushed area to the CStream,
 * keeping its first error for ThrowIfFailed.
 */
#include "base/streams/stream_output_buffer.h"

#include <cstddef>

namespace {

constexpr std::size_t kHeldBytes = 64 * 1024;

} // namespace

StreamOutputBuffer::StreamOutputBuffer(CStream& sink) : sink_(sink), held_(kHeldBytes) {
    setp(held_.data(), held_.data() + held_.size());
}

void StreamOutputBuffer::ThrowIfFailed() const {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

StreamOutputBuffer::int_type StreamOutputBuffer::overflow(int_type byte) {
    // The area is emptied first, so the pending byte always has room; eof only drains.
    WriteHeld();
    if (!traits_type::eq_int_type(byte, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(byte);
        pbump(1);
    }
    return traits_type::not_eof(byte);
}

int StreamOutputBuffer::sync() {
    WriteHeld();
    // Returns success even after an error, which stays kept for ThrowIfFailed.
    return 0;
}

void StreamOutputBuffer::WriteHeld() {
    const std::ptrdiff_t count = pptr() - pbase();
    // Reset before the failure test, so after an error later bytes still find room and are
    // dropped.
    setp(held_.data(), held_.data() + held_.size());
    if (count == 0 || failure_) {
        return;
    }
    try {
        sink_.Write(held_.data(), static_cast<std::size_t>(count));
    } catch (...) {
        failure_ = std::current_exception();
    }
}
