#include "storage/streams/container_file_write.h"

#include "storage/streams/stream_file.h"

#include <QSaveFile>

#include <exception>

bool WriteContainerFile(const QString& path, int containerMode, const ContainerSettings& settings,
                        const std::function<bool(CStream&)>& fill, QString* problem) {
    // The new content goes to a temporary file beside path, which replaces
    // path only after it is complete and synced to disk. Unbuffered, so that
    // a short write (a full disk) fails the write that made it: the commit
    // would not notice it in a buffer flushed at the end.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *problem = QStringLiteral("无法创建文件 %1：%2").arg(path, file.errorString());
        return false;
    }
    bool filled = false;
    try {
        CStreamFile stream(file, CStreamFile::Direction::Writing, containerMode, settings);
        filled = fill(stream);
        if (filled) {
            stream.Close();
        }
    } catch (const std::exception& failure) {
        file.cancelWriting();
        *problem = QString::fromUtf8(failure.what());
        return false;
    }
    if (!filled) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *problem = QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}
