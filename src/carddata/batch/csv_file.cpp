/*
 * Splits and joins CSV lines on top of the line reading and writing of CStdioFileEx. SplitFields
 * walks a line left to right. It hands each field that opens with a quote to QuotedField and cuts
 * every other field at the next ','. ReadRow checks the field count, then trims and pads the
 * fields. WriteRow quotes only the fields that hold ',' or '"'.
 */
#include "carddata/batch/csv_file.h"

#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"

namespace {

constexpr QChar kSeparator = QLatin1Char(',');
constexpr QChar kQuote = QLatin1Char('"');

// The quoted field starting at position (on its opening quote); position
// ends past the closing quote and the one character after it.
QString QuotedField(const QString& line, qsizetype& position) {
    QString field;
    // This steps over the opening quote. A quote that never closes makes the field run to the end
    // of the line.
    ++position;
    while (position < line.size()) {
        const QChar c = line[position];
        if (c == kQuote) {
            // A doubled quote is one literal '"'. Example: the line a,"b""c",d read from position
            // 2 gives the field b"c, and position stops at 9, on the d.
            if (position + 1 < line.size() && line[position + 1] == kQuote) {
                field += kQuote;
                position += 2;
                continue;
            }
            // The character after the closing quote is taken to be the ',' and skipped. At the end
            // of the line there is nothing to skip.
            ++position;
            if (position < line.size()) {
                ++position;
            }
            return field;
        }
        field += c;
        ++position;
    }
    return field;
}

// Each pass takes one field and its separator. A line ending in ',' therefore stops with no field
// after it, while ,, in the middle gives an empty field: a,,b gives a, an empty field and b.
QStringList SplitFields(const QString& line) {
    QStringList fields;
    qsizetype position = 0;
    while (position < line.size()) {
        if (line[position] == kQuote) {
            fields.append(QuotedField(line, position));
            continue;
        }
        qsizetype end = line.indexOf(kSeparator, position);
        if (end < 0) {
            end = line.size();
        }
        fields.append(line.mid(position, end - position));
        position = end + 1;
    }
    return fields;
}

} // namespace

CCSVFile::CCSVFile(const QString& path, bool forWriting, TextCodePage textCodePage)
    : CStdioFileEx(path, forWriting ? Mode::Write : Mode::Read, textCodePage) {}

// The column limit is checked on the fields as split, before trimming and padding. Padding only
// adds, so a row longer than count keeps all its fields.
bool CCSVFile::ReadRow(QStringList& fields, int count, bool trim) {
    QString line;
    if (!ReadString(line)) {
        return false;
    }
    // A row shorter than the one before must not keep that row's fields.
    fields = SplitFields(line);
    if (fields.size() > kMaxColumns) {
        throw BatchError(InfoFileTooManyColumnsMessage(LineNumber(), kMaxColumns));
    }
    if (trim) {
        for (QString& field : fields) {
            field = field.trimmed();
        }
    }
    while (fields.size() < count) {
        fields.append(QString());
    }
    return true;
}

void CCSVFile::WriteRow(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += kSeparator;
        }
        const QString& field = fields[i];
        // Example: say "hi" is written as "say ""hi""". A field holding neither character, an
        // empty one included, is written as it is.
        if (!field.contains(kSeparator) && !field.contains(kQuote)) {
            line += field;
            continue;
        }
        QString quoted = field;
        quoted.replace(kQuote, QStringLiteral("\"\""));
        line += kQuote + quoted + kQuote;
    }
    WriteString(line + QLatin1Char('\n'));
}
