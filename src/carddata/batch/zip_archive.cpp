/*
 * Reads entries of a ZIP archive opened read-only with libzip. Entry finds an entry by name and
 * unpacks it in pieces, adding every byte to bytesRead, so byteCap limits all entries read from
 * one archive together. The destructor discards the handle.
 */
#include "carddata/batch/zip_archive.h"

#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"

#include <QFile>

#include <zip.h>

#include <memory>

namespace {

struct EntryCloser {
    // Used as the deleter of the entry handle, so the entry is closed on both return and throw.
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Unpacked bytes are read in pieces of this size, so that an entry whose
// header understates its size cannot make a read overrun the cap.
constexpr std::int64_t kPieceBytes = 64 * 1024;

} // namespace

ZipArchive::ZipArchive(const QString& path, std::int64_t cap) : byteCap(cap) {
    int error = 0;
    // The path goes in the local file name encoding.
    archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        throw BatchError(SpreadsheetUnreadableMessage());
    }
}

ZipArchive::~ZipArchive() {
    // zip_discard closes the archive without writing anything back.
    zip_discard(archive);
}

std::optional<QByteArray> ZipArchive::Entry(const QString& name) {
    // The name is compared as UTF-8, with case.
    const zip_int64_t index = zip_name_locate(archive, name.toUtf8().constData(), 0);
    if (index < 0) {
        return std::nullopt;
    }
    const std::unique_ptr<zip_file_t, EntryCloser> file(
        zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        throw BatchError(SpreadsheetUnreadableMessage());
    }
    QByteArray bytes;
    for (;;) {
        const qsizetype at = bytes.size();
        // Grows by one piece and shrinks back to what was read. zip_fread answers 0 at the end of
        // the entry.
        bytes.resize(at + kPieceBytes);
        const zip_int64_t got = zip_fread(file.get(), bytes.data() + at, kPieceBytes);
        if (got < 0) {
            throw BatchError(SpreadsheetUnreadableMessage());
        }
        bytes.resize(at + got);
        bytesRead += got;
        // The cap is checked after each piece. With a cap of 100 000, an entry of 150 000 bytes
        // raises on its second piece, at 131 072 bytes.
        if (bytesRead > byteCap) {
            throw BatchError(SpreadsheetTooLargeMessage(byteCap));
        }
        if (got == 0) {
            return bytes;
        }
    }
}
