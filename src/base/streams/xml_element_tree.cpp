/*
 * Copies a parsed element into a tree of plain values and writes such a tree back, attributes
 * first, then text, then children, so that elements the program does not read survive a save.
 * Capture goes only as deep as the reader still allows.
 */
#include "base/streams/xml_element_tree.h"

#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"

#include <algorithm>
#include <utility>

namespace {

// Takes levelsBelow levels of elements under node; deeper ones are left out
// as the reader leaves them out.
XmlElementTree CaptureNode(const pugi::xml_node& node, int levelsBelow) {
    XmlElementTree element;
    element.name = QByteArray(node.name());
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        element.attributes.emplace_back(QByteArray(attribute.name()),
                                        QString::fromUtf8(attribute.value()));
    }
    // Only the first run of text or CDATA is kept; later runs in mixed content and comments are
    // dropped.
    bool textTaken = false;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            // At 0 the element keeps attributes and text but no child elements; with 1 left,
            // children come without their own children.
            if (levelsBelow > 0) {
                element.children.push_back(CaptureNode(child, levelsBelow - 1));
            }
        } else if (!textTaken &&
                   (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)) {
            element.text = QString::fromUtf8(child.value());
            // Set for any text run found, so the element is written back with its text and an end
            // tag.
            element.keepsText = true;
            textTaken = true;
        }
    }
    return element;
}

} // namespace

const QString* XmlElementTree::Attribute(const QByteArray& attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) {
            return &value;
        }
    }
    return nullptr;
}

QString* XmlElementTree::Attribute(const QByteArray& attributeName) {
    // The mutable lookup reuses the const one; the cast is valid because this object is not const.
    return const_cast<QString*>(std::as_const(*this).Attribute(attributeName));
}

void XmlElementTree::RemoveAttribute(const QByteArray& attributeName) {
    // Every attribute of that name is removed, not only the first.
    std::erase_if(attributes,
                  [&](const auto& attribute) { return attribute.first == attributeName; });
}

XmlElementTree CaptureElement(const CXMLReader& reader) {
    const pugi::xml_node node = reader.CurrentElement();
    // Without a current element the result is an empty tree.
    return node ? CaptureNode(node, reader.LevelsLeft()) : XmlElementTree{};
}

void WriteElementTree(CXMLWriter& writer, const XmlElementTree& element) {
    writer.OpenElement(element.name.constData());
    WriteElementContent(writer, element);
    writer.CloseElement();
}

void WriteElementContent(CXMLWriter& writer, const XmlElementTree& element) {
    for (const auto& [key, value] : element.attributes) {
        writer.WriteAttribute(key.constData(), value);
    }
    if (element.keepsText || !element.text.isEmpty()) {
        writer.WriteText(element.text);
    }
    for (const XmlElementTree& child : element.children) {
        WriteElementTree(writer, child);
    }
}
