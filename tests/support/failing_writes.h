// Writes that fail as on a full disk or a failing drive, for the tests of
// the save paths. The executable that links failing_writes.cpp takes every
// write() of the process through it; nothing changes until a FailingWrites
// is made.
#pragma once

#include <QString>

#include <cstdint>
#include <ostream>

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

// Where in a file a write is made to fail.
enum class FailingBlock { First, Middle, Last };

// The byte of a file of size bytes at which block begins to fail.
constexpr std::int64_t FailingByte(FailingBlock block, std::int64_t size) {
    return block == FailingBlock::First ? 0 : block == FailingBlock::Middle ? size / 2 : size - 1;
}

// A fault a save path is tried with.
struct WriteFault {
    const char* name;
    FailingBlock block;
    FailingWrites::Fault fault;
};

// Test names show the fault by its name.
inline void PrintTo(const WriteFault& fault, std::ostream* out) {
    *out << fault.name;
}

// A full disk and an I/O error, each at the first, a middle and the last
// block: what every save path must survive.
inline constexpr WriteFault kEveryWriteFault[] = {
    {"DiskFullAtFirstBlock", FailingBlock::First, FailingWrites::Fault::DiskFull},
    {"DiskFullInTheMiddle", FailingBlock::Middle, FailingWrites::Fault::DiskFull},
    {"DiskFullAtLastBlock", FailingBlock::Last, FailingWrites::Fault::DiskFull},
    {"IoErrorAtFirstBlock", FailingBlock::First, FailingWrites::Fault::IoError},
    {"IoErrorInTheMiddle", FailingBlock::Middle, FailingWrites::Fault::IoError},
    {"IoErrorAtLastBlock", FailingBlock::Last, FailingWrites::Fault::IoError},
};
