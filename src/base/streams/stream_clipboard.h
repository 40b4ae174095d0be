#pragma once

#include "base/streams/stream.h"

#include <QByteArray>

// A growable memory stream: the clipboard's private format is one card
// element written into it.
class CStreamClipboard : public CStream {
public:
    CStreamClipboard() = default;
    explicit CStreamClipboard(QByteArray content) : content_(std::move(content)) {}

    void Flush() override {}
    // Rewinds for reading what was written.
    void Close() override;
    void Write(const void* bytes, std::size_t count) override;
    std::size_t Read(void* buffer, std::size_t count) override;
    // The bytes from the read position to the end.
    QByteArray ReadAll() override;
    void Seek(std::int64_t position) override;
    std::int64_t Position() const override { return position_; }

    const QByteArray& Content() const { return content_; }

private:
    QByteArray content_;
    std::int64_t position_ = 0;
};
