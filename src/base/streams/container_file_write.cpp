#include "base/streams/container_file_write.h"

#include "base/streams/file_exception.h"
#include "base/streams/stream_file.h"

#include <QSaveFile>

#include <cerrno>
#include <exception>

bool WriteContainerFile(const QString& path, int containerMode, const ContainerSettings& settings,
                        const std::function<bool(CStream&)>& fill, QString* problem,
                        FileProblem* failure) {
    const auto report = [&](const QString& reason, FileProblem kind) {
        *problem = reason;
        if (failure != nullptr) {
            *failure = kind;
        }
        return false;
    };
    // The new content goes to a temporary file beside path, which replaces
    // path only after it is complete and synced to disk. Unbuffered, so that
    // a short write (a full disk) fails the write that made it: the commit
    // would not notice it in a buffer flushed at the end.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return report(QStringLiteral("无法创建文件 %1：%2").arg(path, file.errorString()),
                      {FileFailure::CannotWrite, errno});
    }
    bool filled = false;
    try {
        CStreamFile stream(file, CStreamFile::Direction::Writing, containerMode, settings);
        filled = fill(stream);
        if (filled) {
            stream.Close();
        }
    } catch (const CFileException& thrown) {
        file.cancelWriting();
        return report(QString::fromUtf8(thrown.what()), thrown.Problem());
    } catch (const std::exception& thrown) {
        file.cancelWriting();
        return report(QString::fromUtf8(thrown.what()), {FileFailure::CannotWrite, 0});
    }
    if (!filled) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        const int error = errno;
        const bool full = error == ENOSPC || file.error() == QFileDevice::ResourceError;
        return report(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()),
                      {full ? FileFailure::DiskFull : FileFailure::CannotWrite, error});
    }
    return true;
}
