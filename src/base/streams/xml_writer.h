#pragma once

#include "base/streams/xml_value_format.h"

#include <QByteArray>
#include <QString>

#include <deque>

class CStream;

// A forward-only XML writer: elements are opened and closed in nesting order,
// attributes are written while an element's start tag is open. Text is
// written as UTF-8 with "\r\n" line ends and single-quoted attributes.
// Misuse throws CXMLException.
class CXMLWriter {
public:
    // Writes the XML declaration.
    explicit CXMLWriter(CStream& stream);
    virtual ~CXMLWriter();
    CXMLWriter(const CXMLWriter&) = delete;
    CXMLWriter& operator=(const CXMLWriter&) = delete;

    void OpenElement(const char* name);
    void CloseElement();

    // Any value that FormatXmlValue knows; strings are escaped, and line
    // breaks and tabs are written as character references so that they
    // read back exactly.
    template <typename Value> void WriteAttribute(const char* name, const Value& value) {
        WriteFormattedAttribute(name, FormatXmlValue(value));
    }
    void WriteText(const QString& text);
    template <typename Value> void WriteTextElement(const char* name, const Value& value) {
        OpenElement(name);
        WriteText(FormatXmlValue(value));
        CloseElement();
    }
    // Written unescaped, between line breaks.
    void WriteComment(const QString& text);
    // A "BASE64" child element holding the bytes, with their count in "size".
    void WriteBinaryElement(const QByteArray& bytes);

private:
    void WriteFormattedAttribute(const char* name, const QString& value);
    void Emit(const char* bytes);
    void Emit(const QByteArray& bytes);
    void RequireOpenElement() const;
    void CloseStartTag();

    CStream& stream_;
    std::deque<QByteArray> openElements_;
    bool insideContent_ = false;
};
