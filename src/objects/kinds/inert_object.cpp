#include "objects/kinds/inert_object.h"

#include "model/design_format/design_elements.h"
#include "model/document/card_document.h"
#include "model/document/object_kind_table.h"

namespace {

// Elements whose content is their text: written with both tags even when
// the text is empty.
bool HoldsText(const QByteArray& elementName) {
    const ObjectKindFacts* kind = FindObjectKind(elementName);
    return kind != nullptr && kind->holdsText;
}

// The list that an attribute of an object element refers into; null for an
// attribute that is no reference.
CDocResource* ReferencedList(CardOptions& options, const QByteArray& elementName,
                             const QByteArray& attributeName) {
    if (attributeName == "font") {
        return &options.fonts;
    }
    if (attributeName == "fontresource") {
        return &options.fontResources;
    }
    if (attributeName == "style") {
        return &options.styles;
    }
    if (attributeName == "fill") {
        return &options.fillStyles;
    }
    if (attributeName != "id") {
        return nullptr;
    }
    const ObjectKindFacts* kind = FindObjectKind(elementName);
    switch (kind != nullptr ? kind->idRefersTo : ElementIdRefersTo::Nothing) {
    case ElementIdRefersTo::Picture:
        return &options.metaFiles;
    case ElementIdRefersTo::SymbolDefinition:
        return &options.symbols;
    case ElementIdRefersTo::Nothing:
        break;
    }
    return nullptr;
}

// Calls visit(list, index) for every resource reference of the element and
// of the object elements inside it (the members of a group).
template <typename Tree, typename Visit>
void ForEachReference(CardOptions& options, Tree& element, Visit visit) {
    for (auto& [attributeName, value] : element.attributes) {
        CDocResource* list = ReferencedList(options, element.name, attributeName);
        // -1 is "none" for an embedded font and stays so.
        if (list != nullptr && value.trimmed() != QLatin1String("-1")) {
            visit(*list, value);
        }
    }
    for (auto& child : element.children) {
        if (IsGroupMemberElement(QString::fromUtf8(child.name))) {
            ForEachReference(options, child, visit);
        }
    }
}

} // namespace

CDrawInert::CDrawInert(COrvikDoc* owningCard) : CDrawingObject(owningCard) {}

void CDrawInert::ReadElement(CXMLReader& reader) {
    element = CaptureElement(reader);
    element.keepsText = element.keepsText || HoldsText(element.name);
    if (const QString* objectName = element.Attribute("name")) {
        name = *objectName;
    }
    if (document == nullptr) {
        return;
    }
    ForEachReference(document->options, element, [](CDocResource& list, QString& value) {
        value = QString::number(list.FindLoadId(value.trimmed().toInt()));
    });
}

void CDrawInert::WriteElement(CXMLWriter& writer, TextForm) const {
    // The name may have been changed since the element was read.
    XmlElementTree written = element;
    if (QString* objectName = written.Attribute("name")) {
        *objectName = name;
    }
    WriteElementTree(writer, written);
}

QString CDrawInert::KindName() const {
    return QString::fromUtf8(element.name);
}

void CDrawInert::MarkUsedResources(TextForm) const {
    if (document == nullptr) {
        return;
    }
    ForEachReference(document->options, element, [](CDocResource& list, const QString& value) {
        list.MarkUsed(value.toInt());
    });
}

std::unique_ptr<CDrawingObject> CDrawInert::Clone() const {
    return std::make_unique<CDrawInert>(*this);
}
