#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <memory>

// What the .xlsx and .ods readers share: their XML parsed, elements and
// attributes found by their names without namespace prefix, and rows of
// cells filled column by column.

// The parsed XML of an entry; BatchError when it is not well formed.
// White space between text is kept.
std::unique_ptr<pugi::xml_document> ParseSheetXml(const QByteArray& bytes);

// The name of node without its prefix.
const char* LocalName(const pugi::xml_node& node);
// The first child element of node called name (without prefix); empty when
// there is none.
pugi::xml_node Child(const pugi::xml_node& node, const char* name);
// The attribute of node called name (without prefix); empty when there is
// none.
pugi::xml_attribute Attribute(const pugi::xml_node& node, const char* name);
QString Text(const pugi::xml_attribute& attribute);

// Puts text into cells at the 0-based column, padding with empty cells;
// a column at or past the most columns a list may have raises BatchError
// naming row.
void PlaceCell(QStringList& cells, qsizetype column, const QString& text, int row);

// A row of a sheet: its 1-based number and its cells from the first column
// on, without empty cells at the end.
class SheetRowSource {
public:
    virtual ~SheetRowSource() = default;
    // The next row that holds any text; false after the last.
    virtual bool NextRow(QStringList& cells, int& row) = 0;
};
