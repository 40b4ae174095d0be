// Writes that fail as on a full disk or a failing drive, for the tests of
// the save paths. The executable that links failing_writes.cpp takes every
// write() of the process through it; nothing changes until a FailingWrites
// is made.
#pragma once

#include <QString>

#include <cstdint>

class FailingWrites {
public:
    enum class Fault {
        DiskFull, // the byte at failAt and every later one find no room (ENOSPC)
        IoError,  // the write that holds the byte at failAt fails whole (EIO)
    };

    // Counts the bytes written to files whose path starts with folder, from
    // now on, and fails the write that reaches byte failAt of them.
    FailingWrites(const QString& folder, std::int64_t failAt, Fault fault);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // How many writes failed.
    int FailedWrites() const;
};
