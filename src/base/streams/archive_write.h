#pragma once

#include <QtGlobal>

class QIODevice;

// Writes all count bytes to archive, again after a short write, so that a
// full disk is told by the write that finds no room rather than lost in a
// short count. Throws a CFileException that says why the bytes were not all
// written (FileFailure::DiskFull or CannotWrite).
void WriteAllToArchive(QIODevice& archive, const char* bytes, qint64 count);
