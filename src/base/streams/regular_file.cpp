#include "base/streams/regular_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileProblem OpenRegularFileForReading(QFile& file) {
    // Non-blocking, so that a named pipe opens at once and is then refused;
    // the kind is told by the open descriptor, so that the file cannot be
    // swapped between the test and the open.
    const QByteArray name = QFile::encodeName(file.fileName());
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return {errno == EISDIR ? FileFailure::NotRegularFile : FileFailure::CannotOpen, errno};
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        return {FileFailure::CannotOpen, error};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return {FileFailure::NotRegularFile, 0};
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) {
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return {FileFailure::CannotOpen, EIO};
    }
    return {};
}
