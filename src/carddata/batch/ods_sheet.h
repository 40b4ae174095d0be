#pragma once

#include "carddata/batch/sheet_xml.h"

#include <QString>

#include <memory>
#include <vector>

class ZipArchive;

// The rows of one table of an .ods file, each cell with the text the file
// shows for it (its paragraphs, which the writing program formatted).
class OdsSheet : public SheetRowSource {
public:
    // The table called sheetName, or the first table when it is empty.
    // BatchError when the file holds no such table or its content is damaged.
    OdsSheet(ZipArchive& archive, const QString& sheetName);

    // The names of the document's tables, in its order.
    static QStringList SheetNames(ZipArchive& archive);

    bool NextRow(QStringList& cells, int& row) override;

private:
    // Moves nextRow to the row element after it, also into and out of row
    // groups and header rows.
    void AdvanceRow();

    std::unique_ptr<pugi::xml_document> content;
    pugi::xml_node table;
    pugi::xml_node nextRow;
    // Rows of nextRow still to give when it is repeated.
    long long repeatsLeft = 0;
    int lastRow = 0;
};
