/*
 * Helpers shared by the spreadsheet readers. ParseSheetXml reads the bytes as UTF-8, keeping
 * whitespace-only text so cells holding only spaces keep them. Child and Attribute compare names
 * after any namespace prefix, so the prefix a file uses does not matter. PlaceCell puts one cell's
 * text into a row.
 */
#include "carddata/batch/sheet_xml.h"

#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/csv_file.h"

#include <cstring>

std::unique_ptr<pugi::xml_document> ParseSheetXml(const QByteArray& bytes) {
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        document->load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                              pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        throw BatchError(SpreadsheetUnreadableMessage());
    }
    return document;
}

const char* LocalName(const pugi::xml_node& node) {
    const char* name = node.name();
    // The last colon counts: "table:table-row" gives "table-row"; a name without a colon is
    // returned as it is.
    const char* colon = std::strrchr(name, ':');
    return colon == nullptr ? name : colon + 1;
}

pugi::xml_node Child(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Only element children are compared and the first match wins; with none the null node is
        // returned, which tests false.
        if (child.type() == pugi::node_element && std::strcmp(LocalName(child), name) == 0) {
            return child;
        }
    }
    return {};
}

pugi::xml_attribute Attribute(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* full = attribute.name();
        const char* colon = std::strrchr(full, ':');
        if (std::strcmp(colon == nullptr ? full : colon + 1, name) == 0) {
            return attribute;
        }
    }
    return {};
}

QString Text(const pugi::xml_attribute& attribute) {
    return QString::fromUtf8(attribute.value());
}

void PlaceCell(QStringList& cells, qsizetype column, const QString& text, int row) {
    // Columns from kMaxColumns on throw, with the row in the message; otherwise the row is padded
    // with empty strings, so a row of one cell placed at column 3 grows to four.
    if (column >= CCSVFile::kMaxColumns) {
        throw BatchError(InfoFileTooManyColumnsMessage(row, CCSVFile::kMaxColumns));
    }
    while (cells.size() <= column) {
        cells.append(QString());
    }
    cells[column] = text;
}
