/*
 * Reads one worksheet of an .xlsx archive. FindParts reads the workbook and its relationships to
 * find the sheet part, the shared-string and style parts and the date system. The constructor then
 * parses the sheet and reads the shared strings and the number format of each cell style. NextRow
 * walks the row elements from nextRow onwards, and CellText turns each cell into text by its type
 * attribute. Row and column numbers come from the r attributes when these move forward, and
 * otherwise are one past the previous ones.
 */
#include "carddata/batch/xlsx_sheet.h"

#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/sheet_number_format.h"
#include "carddata/batch/zip_archive.h"

#include <cstring>

namespace {

// The text of a string item: its own text or its runs' texts, without the
// phonetic guides.
QString StringItemText(const pugi::xml_node& item) {
    QString text;
    // A direct t adds its text, and each run r adds its own t. Other children, such as the
    // phonetic guides, are skipped.
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        const char* name = LocalName(child);
        if (std::strcmp(name, "t") == 0) {
            text += QString::fromUtf8(child.text().get());
        } else if (std::strcmp(name, "r") == 0) {
            text += QString::fromUtf8(Child(child, "t").text().get());
        }
    }
    return text;
}

// A part's path inside the archive from a relationship target of the
// workbook, which lies in "xl/".
QString PartPath(const QString& target) {
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml"; an absolute "/xl/styles.xml"
    // becomes "xl/styles.xml".
    return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
}

// The 0-based column of a cell reference such as "AB12"; -1 without
// letters.
qsizetype ReferenceColumn(const char* reference) {
    qsizetype column = 0;
    bool any = false;
    // Only capital letters count and the digits end the loop. "AB12" gives A=1, then 1*26+2 = 28,
    // so the result is 27. Lower case letters give -1.
    for (; *reference >= 'A' && *reference <= 'Z'; ++reference) {
        column = column * 26 + (*reference - 'A' + 1);
        any = true;
        // Stops a long run of letters before the number can overflow.
        if (column > 1'000'000) {
            break;
        }
    }
    return any ? column - 1 : -1;
}

struct WorkbookParts {
    QString sheet;
    // The usual part paths, used when the relationships name no such part.
    QString sharedStrings = QStringLiteral("xl/sharedStrings.xml");
    QString styles = QStringLiteral("xl/styles.xml");
    bool date1904 = false;
};

// The parsed workbook part; BatchError when there is none.
std::unique_ptr<pugi::xml_document> ReadWorkbook(ZipArchive& archive) {
    const std::optional<QByteArray> bytes = archive.Entry(QStringLiteral("xl/workbook.xml"));
    if (!bytes) {
        throw BatchError(SpreadsheetUnreadableMessage());
    }
    return ParseSheetXml(*bytes);
}

// The workbook's sheet elements, in the order the workbook lists them.
std::vector<pugi::xml_node> SheetElements(const pugi::xml_document& workbook) {
    std::vector<pugi::xml_node> sheets;
    // Child finds the first sheet element, but the siblings after it can be other nodes, so they
    // are checked by name.
    for (pugi::xml_node sheet = Child(Child(workbook.document_element(), "sheets"), "sheet"); sheet;
         sheet = sheet.next_sibling()) {
        if (std::strcmp(LocalName(sheet), "sheet") == 0) {
            sheets.push_back(sheet);
        }
    }
    return sheets;
}

WorkbookParts FindParts(ZipArchive& archive, const QString& sheetName) {
    const auto workbook = ReadWorkbook(archive);
    const std::optional<QByteArray> relationBytes =
        archive.Entry(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!relationBytes) {
        throw BatchError(SpreadsheetUnreadableMessage());
    }
    const auto relations = ParseSheetXml(*relationBytes);
    WorkbookParts parts;
    const pugi::xml_node root = workbook->document_element();
    // Only "1" or "true" selects the 1904 date system; an absent attribute leaves it off.
    const QString date1904 = Text(Attribute(Child(root, "workbookPr"), "date1904"));
    parts.date1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
    QString sheetRelation;
    for (const pugi::xml_node& sheet : SheetElements(*workbook)) {
        // An empty name takes the first sheet listed. The id attribute is found without its
        // prefix, so r:id matches.
        if (sheetName.isEmpty() || Text(Attribute(sheet, "name")) == sheetName) {
            sheetRelation = Text(Attribute(sheet, "id"));
            break;
        }
    }
    if (sheetRelation.isEmpty()) {
        throw BatchError(sheetName.isEmpty() ? SpreadsheetUnreadableMessage()
                                             : SpreadsheetSheetMissingMessage(sheetName));
    }
    for (pugi::xml_node relation = relations->document_element().first_child(); relation;
         relation = relation.next_sibling()) {
        const QString target = PartPath(Text(Attribute(relation, "Target")));
        const QString type = Text(Attribute(relation, "Type"));
        // A relationship whose Id is the sheet's is taken as the sheet even if its type would
        // match shared strings or styles.
        if (Text(Attribute(relation, "Id")) == sheetRelation) {
            parts.sheet = target;
        } else if (type.endsWith(QLatin1String("/sharedStrings"))) {
            parts.sharedStrings = target;
        } else if (type.endsWith(QLatin1String("/styles"))) {
            parts.styles = target;
        }
    }
    // The sheet's id names no relationship.
    if (parts.sheet.isEmpty()) {
        throw BatchError(SpreadsheetUnreadableMessage());
    }
    return parts;
}

std::vector<QString> ReadSharedStrings(ZipArchive& archive, const QString& part) {
    std::vector<QString> strings;
    // Without a shared-string part the list stays empty, and shared-string cells then give empty
    // text.
    if (const std::optional<QByteArray> bytes = archive.Entry(part)) {
        const auto document = ParseSheetXml(*bytes);
        for (pugi::xml_node item = document->document_element().first_child(); item;
             item = item.next_sibling()) {
            if (std::strcmp(LocalName(item), "si") == 0) {
                strings.push_back(StringItemText(item));
            }
        }
    }
    return strings;
}

std::vector<QString> ReadStyleFormats(ZipArchive& archive, const QString& part) {
    std::vector<QString> formats;
    const std::optional<QByteArray> bytes = archive.Entry(part);
    if (!bytes) {
        return formats;
    }
    const auto document = ParseSheetXml(*bytes);
    const pugi::xml_node root = document->document_element();
    QHash<int, QString> codes;
    for (pugi::xml_node format = Child(Child(root, "numFmts"), "numFmt"); format;
         format = format.next_sibling()) {
        // A numFmt without numFmtId is filed under -1, which no style asks for unless it says so.
        codes.insert(Attribute(format, "numFmtId").as_int(-1),
                     Text(Attribute(format, "formatCode")));
    }
    for (pugi::xml_node style = Child(Child(root, "cellXfs"), "xf"); style;
         style = style.next_sibling()) {
        if (std::strcmp(LocalName(style), "xf") != 0) {
            continue;
        }
        // Each xf gets one entry, in order, so a cell's s attribute indexes it. A missing numFmtId
        // means 0, and ids without a custom code use the built-in format.
        const int id = Attribute(style, "numFmtId").as_int(0);
        formats.push_back(codes.contains(id) ? codes.value(id) : BuiltInNumberFormat(id));
    }
    return formats;
}

} // namespace

QStringList XlsxSheet::SheetNames(ZipArchive& archive) {
    QStringList names;
    const auto workbook = ReadWorkbook(archive);
    for (const pugi::xml_node& sheet : SheetElements(*workbook)) {
        names.append(Text(Attribute(sheet, "name")));
    }
    return names;
}

XlsxSheet::XlsxSheet(ZipArchive& archive, const QString& sheetName) {
    const WorkbookParts parts = FindParts(archive, sheetName);
    date1904 = parts.date1904;
    const std::optional<QByteArray> sheetBytes = archive.Entry(parts.sheet);
    if (!sheetBytes) {
        throw BatchError(SpreadsheetUnreadableMessage());
    }
    sheet = ParseSheetXml(*sheetBytes);
    sharedStrings = ReadSharedStrings(archive, parts.sharedStrings);
    styleFormats = ReadStyleFormats(archive, parts.styles);
    // The first row element; NextRow moves it on.
    nextRow = Child(Child(sheet->document_element(), "sheetData"), "row");
}

QString XlsxSheet::CellText(const pugi::xml_node& cell) const {
    // An absent t gives an empty string, so the cell is read as a number.
    const char* type = Attribute(cell, "t").value();
    const pugi::xml_node value = Child(cell, "v");
    const char* raw = value.text().get();
    // Inline strings are checked before v because they hold their text in is, not in v.
    if (std::strcmp(type, "inlineStr") == 0) {
        return StringItemText(Child(cell, "is"));
    }
    // A cell without v holds no value, for instance one that has only a style.
    if (!value) {
        return {};
    }
    if (std::strcmp(type, "s") == 0) {
        // An index that is not a number becomes -1 and, like one out of range, gives empty text.
        const long long index = value.text().as_llong(-1);
        return index >= 0 && index < static_cast<long long>(sharedStrings.size())
                   ? sharedStrings[static_cast<std::size_t>(index)]
                   : QString();
    }
    if (std::strcmp(type, "b") == 0) {
        return std::strcmp(raw, "1") == 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    // Formula strings, error values and dates stored as text are given as written.
    if (std::strcmp(type, "str") == 0 || std::strcmp(type, "e") == 0 ||
        std::strcmp(type, "d") == 0) {
        return QString::fromUtf8(raw);
    }
    bool isNumber = false;
    const double number = QByteArray(raw).trimmed().toDouble(&isNumber);
    // Text that is not a number is kept as it stands.
    if (!isNumber) {
        return QString::fromUtf8(raw);
    }
    const long long style = Attribute(cell, "s").as_llong(0);
    // An s out of range gives an empty format for NumberCellText.
    const QString format = style >= 0 && style < static_cast<long long>(styleFormats.size())
                               ? styleFormats[static_cast<std::size_t>(style)]
                               : QString();
    return NumberCellText(number, format, date1904);
}

bool XlsxSheet::NextRow(QStringList& cells, int& row) {
    for (; nextRow; nextRow = nextRow.next_sibling()) {
        if (std::strcmp(LocalName(nextRow), "row") != 0) {
            continue;
        }
        const int number = Attribute(nextRow, "r").as_int(0);
        // A missing r reads as 0. Rows with r=3, no r, then r=2 are numbered 3, 4 and 5.
        lastRow = number > lastRow ? number : lastRow + 1;
        cells.clear();
        qsizetype column = -1;
        for (pugi::xml_node cell = Child(nextRow, "c"); cell; cell = cell.next_sibling()) {
            if (std::strcmp(LocalName(cell), "c") != 0) {
                continue;
            }
            const qsizetype referenced = ReferenceColumn(Attribute(cell, "r").value());
            // Cells "B1", one without r, then "A1" go to columns 1, 2 and 3.
            column = referenced > column ? referenced : column + 1;
            // Empty cells are not placed, so the list never ends in padding.
            if (const QString text = CellText(cell); !text.isEmpty()) {
                PlaceCell(cells, column, text, lastRow);
            }
        }
        // Rows without text are skipped. nextRow moves past a returned row so that the next call
        // begins after it.
        if (!cells.isEmpty()) {
            row = lastRow;
            nextRow = nextRow.next_sibling();
            return true;
        }
    }
    return false;
}
