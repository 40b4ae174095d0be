#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// A byte stream that the XML writer writes to and the XML reader reads from.
class CStream {
public:
    CStream() = default;
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;
    virtual ~CStream() = default;

    virtual void Flush() = 0;
    virtual void Close() = 0;
    virtual void Write(const void* bytes, std::size_t count) = 0;
    // Bytes read into buffer; 0 at the end of the data.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // The rest of the stream; a null array when there is nothing.
    virtual QByteArray ReadAll() { return {}; }
    virtual void Seek(std::int64_t position) = 0;
    virtual std::int64_t Position() const = 0;
};
