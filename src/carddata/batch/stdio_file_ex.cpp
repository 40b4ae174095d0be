/*
 * Reads a text file line by line and writes strings to one. For reading, the constructor picks the
 * encoding from a byte-order mark or, without one, from a first pass over the whole file that
 * checks it as UTF-8, then rewinds. ReadString takes bytes through ReadLineBytes, which looks for
 * the line end with LineEnd in buffer and calls ReadMore to drop the bytes already taken and
 * append the next piece from ReadPiece. buffer, start and lineNumber are the state these share.
 * Failures of the QFile raise CFileException through Fail.
 */
#include "carddata/batch/stdio_file_ex.h"

#include "base/services/user_messages.h"
#include "base/streams/file_exception.h"
#include "base/streams/regular_file.h"
#include "carddata/batch/batch_error.h"

#include <cerrno>

namespace {

// With a line at most kMaxLineBytes long, the buffer holds at most about one line plus one piece.
constexpr qint64 kPieceBytes = 64 * 1024;

[[noreturn]] void Fail(const QFile& file, const char* what, FileProblem problem) {
    throw CFileException(
        QStringLiteral("%1 could not be %2: %3")
            .arg(file.fileName(), QString::fromLatin1(what), file.errorString()),
        problem);
}

// The problem of a system call that just failed on the file.
FileProblem LastProblem(FileFailure kind) {
    // errno is read here, so this must run straight after the failing call. ENOSPC becomes
    // DiskFull whatever kind was asked for.
    return {errno == ENOSPC ? FileFailure::DiskFull : kind, errno};
}

} // namespace

CStdioFileEx::CStdioFileEx(const QString& path, Mode mode, TextCodePage textCodePage)
    : file(path), codePage(textCodePage) {
    if (mode == Mode::Write) {
        // Writing truncates an existing file and does no encoding detection.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Fail(file, "created", LastProblem(FileFailure::CannotWrite));
        }
        return;
    }
    // Only a regular file: a named pipe would wait for a writer for ever.
    if (const FileProblem problem = OpenRegularFileForReading(file)) {
        Fail(file, "opened", problem);
    }
    // start skips the mark's bytes, so ReadLineBytes never returns them as text.
    ReadMore();
    const TextFileStart mark = ByteOrderMark(buffer);
    encoding = mark.encoding;
    start = mark.markLength;
    // The buffer already holds the first piece past the mark, so reading goes on from there
    // without a rewind.
    if (mark.marked) {
        return;
    }
    // Without a mark the whole file passes through Utf8Check one piece at a time, so memory stays
    // at one piece. A lone byte 0xB0, for example, is invalid UTF-8 and makes the file GB18030.
    Utf8Check utf8;
    utf8.Add(buffer);
    for (QByteArray piece = ReadPiece(); !piece.isEmpty(); piece = ReadPiece()) {
        utf8.Add(piece);
    }
    if (!utf8.Valid()) {
        encoding = TextFileEncoding::Gb18030;
    }
    // start is still 0 here because no mark was found, so clearing the buffer and seeking to 0
    // restarts reading at the first byte.
    buffer.clear();
    if (!file.seek(0)) {
        Fail(file, "read", LastProblem(FileFailure::CannotOpen));
    }
}

CStdioFileEx::~CStdioFileEx() = default;

QByteArray CStdioFileEx::ReadPiece() {
    QByteArray piece = file.read(kPieceBytes);
    // An empty piece means the end of the file only when QFile reports no error; otherwise the
    // read failed.
    if (file.error() != QFileDevice::NoError) {
        Fail(file, "read", LastProblem(FileFailure::CannotOpen));
    }
    return piece;
}

bool CStdioFileEx::ReadMore() {
    // What was taken goes, so that the buffer holds one line and one piece.
    buffer.remove(0, start);
    start = 0;
    const QByteArray piece = ReadPiece();
    buffer += piece;
    return !piece.isEmpty();
}

// A line feed byte never appears inside a multi-byte UTF-8 or GB18030 character, so a byte search
// is enough. In UTF-16LE a line feed is 0A 00 on a 2-byte boundary; "A\n" is 41 00 0A 00, found at
// 2, so 4 is returned.
qsizetype CStdioFileEx::LineEnd(qsizetype from) const {
    if (encoding != TextFileEncoding::Utf16) {
        const qsizetype feed = buffer.indexOf('\n', from);
        return feed < 0 ? -1 : feed + 1;
    }
    for (qsizetype at = from; at + 1 < buffer.size(); at += 2) {
        if (buffer[at] == '\n' && buffer[at + 1] == '\0') {
            return at + 2;
        }
    }
    return -1;
}

bool CStdioFileEx::ReadLineBytes(QByteArray& line) {
    const qsizetype unit = encoding == TextFileEncoding::Utf16 ? 2 : 1;
    qsizetype searched = 0; // bytes of the line searched, whole units
    for (;;) {
        // Bytes of the line already searched are not searched again after more is read.
        const qsizetype end = LineEnd(start + searched);
        if (end >= 0) {
            line = buffer.mid(start, end - start);
            start = end;
            break;
        }
        const qsizetype held = buffer.size() - start;
        // The line is still incomplete here, so it has not been counted and its number is
        // lineNumber + 1.
        if (held > kMaxLineBytes) {
            throw BatchError(InfoFileLineTooLongMessage(lineNumber + 1, kMaxLineBytes));
        }
        // Rounded down to whole units so that the next UTF-16 search stays aligned: 5 bytes held
        // gives 4.
        searched = held - held % unit;
        // ReadMore removes the start bytes already taken and sets start to 0, so searched still
        // counts from the start of this line.
        if (!ReadMore()) {
            if (buffer.size() == start) {
                return false;
            }
            // The last line of a file that does not end with a line feed.
            line = buffer.mid(start);
            start = buffer.size();
            break;
        }
    }
    ++lineNumber;
    // A line that arrives whole in the buffer is checked here, since the check above runs only
    // while a line is incomplete.
    if (line.size() > kMaxLineBytes) {
        throw BatchError(InfoFileLineTooLongMessage(lineNumber, kMaxLineBytes));
    }
    return true;
}

bool CStdioFileEx::ReadString(QString& line) {
    QByteArray bytes;
    if (!ReadLineBytes(bytes)) {
        return false;
    }
    // Decoding happens before the line end is removed. A CR is removed only when it comes before
    // the LF.
    line = DecodeText(bytes, encoding);
    if (line.endsWith(QLatin1Char('\n'))) {
        line.chop(1);
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    return true;
}

void CStdioFileEx::WriteString(const QString& text) {
    const QByteArray bytes = EncodeText(text, codePage);
    if (file.write(bytes) != bytes.size()) {
        Fail(file, "written", LastProblem(FileFailure::CannotWrite));
    }
}

void CStdioFileEx::Close() {
    if (!file.isOpen()) {
        return;
    }
    // Only a file open for writing is flushed; closing a second time returns at once.
    if (file.isWritable() && !file.flush()) {
        Fail(file, "written", LastProblem(FileFailure::CannotWrite));
    }
    file.close();
}
