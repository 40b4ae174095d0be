/*
 * Reads the rows of one table from an OpenDocument spreadsheet's content.xml with pugixml. The
 * constructor finds the table by name, or takes the first, and places nextRow on its first row.
 * NextRow then returns one row with text per call, while AdvanceRow walks the table's children
 * depth first through the row containers. Three members carry the walk between calls. nextRow is
 * the current row element, repeatsLeft is how many of its repeats remain, and lastRow is the
 * number of the last row passed.
 */
#include "carddata/batch/ods_sheet.h"

#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/zip_archive.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

bool Named(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(LocalName(node), name) == 0;
}

// The elements that hold rows without being rows themselves.
bool IsRowContainer(const pugi::xml_node& node) {
    return Named(node, "table-header-rows") || Named(node, "table-row-group") ||
           Named(node, "table-rows");
}

void AppendShownText(const pugi::xml_node& node, QString& text) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += QString::fromUtf8(child.value());
        } else if (Named(child, "s")) {
            // An s element stands for c spaces, clamped to between 1 and 1000: c="3" adds three.
            const int count = std::clamp(Attribute(child, "c").as_int(1), 1, 1000);
            text += QString(count, u' ');
        } else if (Named(child, "tab")) {
            text += u'\t';
        } else if (Named(child, "line-break")) {
            // A line break becomes a space so the value stays on one line. Annotations are left
            // out, and any other element adds the text it holds.
            text += u' ';
        } else if (child.type() == pugi::node_element && !Named(child, "annotation")) {
            AppendShownText(child, text);
        }
    }
}

// A cell's paragraphs joined by a space: values are single lines.
QString CellText(const pugi::xml_node& cell) {
    QString text;
    // Example: the paragraphs a and b give "a b". Children other than p are ignored.
    bool first = true;
    for (pugi::xml_node paragraph = cell.first_child(); paragraph;
         paragraph = paragraph.next_sibling()) {
        if (!Named(paragraph, "p")) {
            continue;
        }
        if (!first) {
            text += u' ';
        }
        first = false;
        AppendShownText(paragraph, text);
    }
    return text;
}

long long Repeats(const pugi::xml_node& node, const char* attribute) {
    // A missing, zero or negative count is taken as 1.
    return std::max(1LL, Attribute(node, attribute).as_llong(1));
}

// The parsed content part; BatchError when there is none.
std::unique_ptr<pugi::xml_document> ReadContent(ZipArchive& archive) {
    const std::optional<QByteArray> bytes = archive.Entry(QStringLiteral("content.xml"));
    if (!bytes) {
        throw BatchError(SpreadsheetUnreadableMessage());
    }
    return ParseSheetXml(*bytes);
}

// The document's tables, in its order.
std::vector<pugi::xml_node> Tables(const pugi::xml_document& content) {
    std::vector<pugi::xml_node> tables;
    const pugi::xml_node spreadsheet =
        Child(Child(content.document_element(), "body"), "spreadsheet");
    for (pugi::xml_node candidate = spreadsheet.first_child(); candidate;
         candidate = candidate.next_sibling()) {
        if (Named(candidate, "table")) {
            tables.push_back(candidate);
        }
    }
    return tables;
}

} // namespace

QStringList OdsSheet::SheetNames(ZipArchive& archive) {
    QStringList names;
    const auto content = ReadContent(archive);
    for (const pugi::xml_node& table : Tables(*content)) {
        names.append(Text(Attribute(table, "name")));
    }
    return names;
}

OdsSheet::OdsSheet(ZipArchive& archive, const QString& sheetName) : content(ReadContent(archive)) {
    for (const pugi::xml_node& candidate : Tables(*content)) {
        // An empty name takes the first table. When there is no table at all, the file is reported
        // unreadable rather than the sheet missing.
        if (sheetName.isEmpty() || Text(Attribute(candidate, "name")) == sheetName) {
            table = candidate;
            break;
        }
    }
    if (!table) {
        throw BatchError(sheetName.isEmpty() ? SpreadsheetUnreadableMessage()
                                             : SpreadsheetSheetMissingMessage(sheetName));
    }
    // Passes any leading children that are not rows, going into row containers, so nextRow ends as
    // the first table-row or null.
    nextRow = table.first_child();
    while (nextRow && !Named(nextRow, "table-row")) {
        AdvanceRow();
    }
}

void OdsSheet::AdvanceRow() {
    // The walk is depth first: into a non-empty container, else to the next sibling. It climbs out
    // of finished containers but never above the table's own children, so after the table's last
    // child nextRow is null. Moving on always resets the repeat count.
    if (IsRowContainer(nextRow) && nextRow.first_child()) {
        nextRow = nextRow.first_child();
    } else {
        while (nextRow && !nextRow.next_sibling() && nextRow.parent() != table) {
            nextRow = nextRow.parent();
        }
        nextRow = nextRow.next_sibling();
    }
    repeatsLeft = 0;
}

bool OdsSheet::NextRow(QStringList& cells, int& row) {
    while (nextRow) {
        if (!Named(nextRow, "table-row")) {
            AdvanceRow();
            continue;
        }
        // This is set once per row element and counts down across the calls that return its
        // repeats.
        if (repeatsLeft == 0) {
            repeatsLeft = Repeats(nextRow, "number-rows-repeated");
        }
        cells.clear();
        qsizetype column = 0;
        for (pugi::xml_node cell = nextRow.first_child(); cell; cell = cell.next_sibling()) {
            if (!Named(cell, "table-cell") && !Named(cell, "covered-table-cell")) {
                continue;
            }
            const long long repeats = Repeats(cell, "number-columns-repeated");
            const QString text = CellText(cell);
            // Cells without text are not placed but still advance the column, so later cells keep
            // their positions. A cell's repeat count is capped at INT_MAX when added.
            for (long long i = 0; !text.isEmpty() && i < repeats; ++i) {
                PlaceCell(cells, column + static_cast<qsizetype>(i), text, lastRow + 1);
            }
            column += static_cast<qsizetype>(std::min<long long>(repeats, INT_MAX));
        }
        if (cells.isEmpty()) {
            // Empty rows, however often repeated, are passed over at once.
            lastRow = static_cast<int>(std::min<long long>(INT_MAX, lastRow + repeatsLeft));
            AdvanceRow();
            continue;
        }
        lastRow = lastRow < INT_MAX ? lastRow + 1 : lastRow;
        row = lastRow;
        // A repeated row with text is returned once per repeat, with the same cells and rising row
        // numbers that stop at INT_MAX.
        if (--repeatsLeft == 0) {
            AdvanceRow();
        }
        return true;
    }
    return false;
}
