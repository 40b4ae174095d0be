/*
 * Fails writes into one folder on demand by putting its own write() in place of the C library's. A
 * FailingWrites object arms one shared Injection under its mutex. Each later write() into that
 * folder is counted against failAt, and the write that reaches that byte is cut short or refused
 * with ENOSPC or EIO. Writes elsewhere, and all writes while unarmed, go straight to the kernel.
 */
#include "support/failing_writes.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Injection {
    std::mutex lock;
    bool armed = false;
    QByteArray folder;
    std::int64_t failAt = 0;
    FailingWrites::Fault fault = FailingWrites::Fault::DiskFull;
    std::int64_t written = 0;
    int failed = 0;
};

Injection& TheInjection() {
    static Injection injection;
    return injection;
}

// Calls the kernel directly, since calling write() here would enter this replacement again.
ssize_t SystemWrite(int fd, const void* bytes, std::size_t count) {
    return syscall(SYS_write, fd, bytes, count);
}

// Resolves the descriptor's path through /proc, and a descriptor that cannot be resolved counts as
// outside the folder. The match is a plain prefix, so a folder /tmp/a also matches /tmp/ab.
bool WritesIntoFolder(int fd, const QByteArray& folder) {
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    return length > 0 && QByteArray(target, length).startsWith(folder);
}

} // namespace

// Takes the place of the C library's write() for the whole process, the Qt
// libraries included, since the executable's own symbol comes first.
extern "C" ssize_t write(int fd, const void* bytes, std::size_t count) {
    Injection& injection = TheInjection();
    std::unique_lock guard(injection.lock);
    if (!injection.armed || count == 0 || !WritesIntoFolder(fd, injection.folder)) {
        guard.unlock();
        return SystemWrite(fd, bytes, count);
    }
    // room is how many bytes still fit before failAt. With failAt 100 and written 60, a 40-byte
    // write passes whole but a 50-byte one does not.
    const std::int64_t room = injection.failAt - injection.written;
    if (room >= static_cast<std::int64_t>(count)) {
        injection.written += static_cast<std::int64_t>(count);
        return SystemWrite(fd, bytes, count);
    }
    if (injection.fault == FailingWrites::Fault::DiskFull && room > 0) {
        // A full disk takes what fits and refuses the rest on the next write.
        const ssize_t done = SystemWrite(fd, bytes, static_cast<std::size_t>(room));
        if (done > 0) {
            injection.written += done;
        }
        return done;
    }
    // Only refused writes are counted, not shortened ones.
    ++injection.failed;
    errno = injection.fault == FailingWrites::Fault::DiskFull ? ENOSPC : EIO;
    return -1;
}

FailingWrites::FailingWrites(const QString& folder, std::int64_t failAt, Fault fault) {
    Injection& injection = TheInjection();
    const std::lock_guard guard(injection.lock);
    injection.folder = folder.toLocal8Bit();
    injection.failAt = failAt;
    injection.fault = fault;
    injection.written = 0;
    injection.failed = 0;
    injection.armed = true;
}

FailingWrites::~FailingWrites() {
    Injection& injection = TheInjection();
    const std::lock_guard guard(injection.lock);
    injection.armed = false;
}

int FailingWrites::FailedWrites() const {
    Injection& injection = TheInjection();
    const std::lock_guard guard(injection.lock);
    return injection.failed;
}
