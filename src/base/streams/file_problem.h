#pragma once

// Why a file could not be read or written. The storage layers find the kind;
// the message the user reads is chosen from it in one table above them.
enum class FileFailure {
    None,
    CannotOpen,     // the system refused to open it; systemError says why
    NotRegularFile, // a folder, a device or a pipe: only regular files are read
    Empty,          // zero bytes
    NotADesign,     // the content is not a design of any version
    Damaged,        // cut short or damaged: what came before may have been read
    TooLarge,       // beyond the cap on a design's uncompressed size
    LaterVersion,   // a design written by a later version of the program
    // Past a budget of what one design may hold (the settings
    // MostDesignObjects, MostTextLength, MostDesignMegapixels):
    TooManyObjects, // objects on all its cards
    TextTooLong,    // characters of one object's text
    TooManyPixels,  // pixels of its pictures decoded
    DiskFull,       // writing found no room
    CannotWrite,    // writing failed otherwise; systemError says why
};

struct FileProblem {
    FileFailure kind = FileFailure::None;
    // The errno of a system call that failed, or 0.
    int systemError = 0;

    explicit operator bool() const { return kind != FileFailure::None; }
};
