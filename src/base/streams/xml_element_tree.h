#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

class CXMLReader;
class CXMLWriter;

// An element kept whole: name, attributes in order, text and children, so
// that elements this program does not interpret are written back unchanged.
struct XmlElementTree {
    QByteArray name;
    std::vector<std::pair<QByteArray, QString>> attributes;
    QString text;
    std::vector<XmlElementTree> children;
    // Written with a start and an end tag even when text and children are
    // empty.
    bool keepsText = false;

    // The value of an attribute, or null when absent.
    const QString* Attribute(const QByteArray& attributeName) const;
    QString* Attribute(const QByteArray& attributeName);
    void RemoveAttribute(const QByteArray& attributeName);

    friend bool operator==(const XmlElementTree&, const XmlElementTree&) = default;
};

// The element under the reader's cursor with everything inside it.
XmlElementTree CaptureElement(const CXMLReader& reader);
// Writes the element as captured; text first, then the children.
void WriteElementTree(CXMLWriter& writer, const XmlElementTree& element);
// Only the attributes, text and children, inside an element already opened.
void WriteElementContent(CXMLWriter& writer, const XmlElementTree& element);
