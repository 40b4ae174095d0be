/*
 * Loops writes to a Qt device until every byte is taken; a failed write becomes a CFileException
 * classed as a full disk or another write failure.
 */
#include "base/streams/archive_write.h"

#include "base/streams/file_exception.h"

#include <QFileDevice>

#include <cerrno>

void WriteAllToArchive(QIODevice& archive, const char* bytes, qint64 count) {
    while (count > 0) {
        // Cleared so that a stale errno from an earlier call is not taken for this write's cause.
        errno = 0;
        const qint64 written = archive.write(bytes, count);
        if (written <= 0) {
            const int error = errno;
            const auto* file = qobject_cast<const QFileDevice*>(&archive);
            const bool full =
                error == ENOSPC || (file != nullptr && file->error() == QFileDevice::ResourceError);
            throw CFileException(
                QStringLiteral("The file could not be written: %1").arg(archive.errorString()),
                {full ? FileFailure::DiskFull : FileFailure::CannotWrite, error});
        }
        bytes += written;
        count -= written;
    }
}
