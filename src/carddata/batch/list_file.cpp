/*
 * Puts one row interface over a CSV list and a spreadsheet sheet. The constructor picks the source
 * by extension. ReadHead, ReadRow and LineNumber then forward either to the CCSVFile or to the
 * sheet's row source. For sheet rows they add trimming, a length check and padding like
 * CCSVFile's. For a spreadsheet the ZipArchive is owned here and the sheet reader reads from it.
 * Because sheetRows is declared after archive, it is destroyed before it.
 */
#include "carddata/batch/list_file.h"

#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/csv_file.h"
#include "carddata/batch/ods_sheet.h"
#include "carddata/batch/xlsx_sheet.h"
#include "carddata/batch/zip_archive.h"
#include "carddata/info/info_map.h"

#include <QFileInfo>

namespace {

bool IsOds(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("ods"), Qt::CaseInsensitive) == 0;
}

} // namespace

ListFile::ListFile(const QString& path, const QString& sheet, std::int64_t byteCap) {
    if (!IsSpreadsheet(path)) {
        csv = std::make_unique<CCSVFile>(path, false);
        return;
    }
    archive = std::make_unique<ZipArchive>(path, byteCap);
    if (IsOds(path)) {
        sheetRows = std::make_unique<OdsSheet>(*archive, sheet);
    } else {
        sheetRows = std::make_unique<XlsxSheet>(*archive, sheet);
    }
}

// This is defined here, where CCSVFile, ZipArchive and SheetRowSource are complete types, because
// the unique_ptr members need that.
ListFile::~ListFile() = default;

bool ListFile::IsSpreadsheet(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("ods"), Qt::CaseInsensitive) == 0;
}

QStringList ListFile::SheetNames(const QString& path, std::int64_t byteCap) {
    if (!IsSpreadsheet(path)) {
        return {};
    }
    ZipArchive sheets(path, byteCap);
    return IsOds(path) ? OdsSheet::SheetNames(sheets) : XlsxSheet::SheetNames(sheets);
}

bool ListFile::ReadHead(QStringList& keys, QStringList& prefixes) {
    // The keys are trimmed and set the width that the prefix row is padded to. The prefixes keep
    // their spaces.
    if (csv) {
        return csv->ReadRow(keys, 0, true) &&
               csv->ReadRow(prefixes, static_cast<int>(keys.size()), false);
    }
    if (!ReadRow(keys, 0, true)) {
        return false;
    }
    prefixes = QStringList(keys.size(), QString());
    return true;
}

bool ListFile::ReadRow(QStringList& fields, int count, bool trim) {
    if (csv) {
        return csv->ReadRow(fields, count, trim);
    }
    if (!sheetRows->NextRow(fields, sheetRow)) {
        return false;
    }
    // Bytes are counted as UTF-8 before trimming, plus one per cell as if for a separator.
    // Example: cells ab and 中 count 3 and 4, so 7 in all.
    qsizetype bytes = 0;
    for (QString& field : fields) {
        bytes += field.toUtf8().size() + 1;
        if (trim) {
            field = field.trimmed();
        }
    }
    if (bytes > CStdioFileEx::kMaxLineBytes) {
        throw BatchError(InfoFileLineTooLongMessage(sheetRow, CStdioFileEx::kMaxLineBytes));
    }
    while (fields.size() < count) {
        fields.append(QString());
    }
    return true;
}

int ListFile::LineNumber() const {
    return csv ? csv->LineNumber() : sheetRow;
}

InfoMap ListRecord(const QStringList& keys, const QStringList& prefixes,
                   const QStringList& values) {
    InfoMap record;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // QStringList::value gives an empty string past the end. A short prefix or value list
        // therefore adds nothing for the columns it lacks.
        record.Set(keys[i], prefixes.value(i) + values.value(i));
    }
    return record;
}
