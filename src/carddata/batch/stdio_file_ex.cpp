#include "carddata/batch/stdio_file_ex.h"

#include "storage/streams/file_exception.h"

namespace {

[[noreturn]] void Fail(const QFile& file, const char* what) {
    throw CFileException(
        QStringLiteral("%1 could not be %2: %3")
            .arg(file.fileName(), QString::fromLatin1(what), file.errorString()));
}

} // namespace

CStdioFileEx::CStdioFileEx(const QString& path, Mode mode, TextCodePage textCodePage)
    : file(path), codePage(textCodePage) {
    if (mode == Mode::Write) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Fail(file, "created");
        }
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(file, "opened");
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Fail(file, "read");
    }
    file.close();
    DecodedTextFile decoded = DecodeTextFile(bytes);
    content = std::move(decoded.text);
    encoding = decoded.encoding;
}

CStdioFileEx::~CStdioFileEx() = default;

bool CStdioFileEx::ReadString(QString& line) {
    if (position >= content.size()) {
        return false;
    }
    qsizetype end = content.indexOf(QLatin1Char('\n'), position);
    const qsizetype next = end < 0 ? content.size() : end + 1;
    if (end < 0) {
        end = content.size();
    }
    if (end > position && content[end - 1] == QLatin1Char('\r')) {
        --end;
    }
    line = content.mid(position, end - position);
    position = next;
    return true;
}

void CStdioFileEx::WriteString(const QString& text) {
    const QByteArray bytes = EncodeText(text, codePage);
    if (file.write(bytes) != bytes.size()) {
        Fail(file, "written");
    }
}

void CStdioFileEx::Close() {
    if (!file.isOpen()) {
        return;
    }
    if (file.isWritable() && !file.flush()) {
        Fail(file, "written");
    }
    file.close();
}
