#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct zip;

// A ZIP file read entry by entry through libzip. All entries read from one
// archive together may unpack to at most byteCap bytes, however large their
// headers say they are; the read that would pass it raises BatchError.
class ZipArchive {
public:
    // Raises BatchError when path is no readable ZIP file.
    ZipArchive(const QString& path, std::int64_t byteCap);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The unpacked bytes of the entry called name; none when there is no
    // such entry. A damaged entry raises BatchError.
    std::optional<QByteArray> Entry(const QString& name);

private:
    zip* archive = nullptr;
    std::int64_t byteCap;
    std::int64_t bytesRead = 0;
};
