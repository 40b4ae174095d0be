/*
 * A growable in-memory stream: writes append at the end whatever the read position, while Read,
 * ReadAll and Seek move a position held within the content.
 */
#include "base/streams/stream_clipboard.h"

#include <algorithm>
#include <cstring>

void CStreamClipboard::Close() {
    Flush();
    position_ = 0;
}

void CStreamClipboard::Write(const void* bytes, std::size_t count) {
    content_.append(static_cast<const char*>(bytes), static_cast<qsizetype>(count));
}

std::size_t CStreamClipboard::Read(void* buffer, std::size_t count) {
    // Never negative, so a position at the end reads 0; with 10 bytes at position 7, a request for
    // 5 takes 3.
    const std::int64_t available = std::max<std::int64_t>(0, content_.size() - position_);
    const std::size_t take = std::min(count, static_cast<std::size_t>(available));
    if (take > 0) {
        std::memcpy(buffer, content_.constData() + position_, take);
    }
    position_ += static_cast<std::int64_t>(take);
    return take;
}

QByteArray CStreamClipboard::ReadAll() {
    if (position_ >= content_.size()) {
        return {};
    }
    QByteArray rest = content_.mid(static_cast<qsizetype>(position_));
    position_ = content_.size();
    return rest;
}

void CStreamClipboard::Seek(std::int64_t position) {
    position_ = std::clamp<std::int64_t>(position, 0, content_.size());
}
