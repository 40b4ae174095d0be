#pragma once

#include "carddata/batch/sheet_xml.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class ZipArchive;

// The rows of one worksheet of an .xlsx file: shared and inline strings,
// and numbers written as their number formats show them.
class XlsxSheet : public SheetRowSource {
public:
    // The sheet called sheetName, or the first sheet when it is empty.
    // BatchError when the file holds no such sheet or its parts are damaged.
    XlsxSheet(ZipArchive& archive, const QString& sheetName);

    // The names of the workbook's sheets, in its order.
    static QStringList SheetNames(ZipArchive& archive);

    bool NextRow(QStringList& cells, int& row) override;

private:
    QString CellText(const pugi::xml_node& cell) const;

    std::vector<QString> sharedStrings;
    // The format code of each cell style, by its index.
    std::vector<QString> styleFormats;
    bool date1904 = false;
    std::unique_ptr<pugi::xml_document> sheet;
    pugi::xml_node nextRow;
    int lastRow = 0;
};
