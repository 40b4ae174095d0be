// The design file element of a polygon: "POLYGON" with one "POINT" child per
// vertex.
#include "objects/kinds/draw_polygon.h"

#include "base/streams/resource_reading.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/card_document.h"
#include "model/document/object_kind_table.h"

// Opens the element under the kind table's name for polygons. fromText is written as "text", and
// as an empty string when false.
void CDrawPolygon::WriteElement(CXMLWriter& writer, TextForm) const {
    writer.OpenElement(ObjectKindOf(kKindPolygon).element);
    writer.WriteAttribute("name", name);
    writer.WriteAttribute("pos", cornerA);
    writer.WriteAttribute("style", static_cast<int>(lineStyle));
    writer.WriteAttribute("fill", static_cast<int>(fillStyle));
    writer.WriteAttribute("type", pathType);
    writer.WriteAttribute("from", fromText ? QStringLiteral("text") : QString());
    for (const PolygonVertex& vertex : vertices) {
        writer.OpenElement("POINT");
        writer.WriteAttribute("pos", DesignPoint{vertex.x, vertex.y});
        writer.WriteAttribute("arc", vertex.segment);
        writer.CloseElement();
    }
    writer.CloseElement();
}

void CDrawPolygon::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    reader.ReadAttribute("pos", cornerA);
    // The file's style numbers are load ids, mapped to this document's styles once all attributes
    // are read.
    int styleId = lineStyle;
    int fillId = fillStyle;
    reader.ReadAttribute("style", styleId);
    reader.ReadAttribute("fill", fillId);
    pathType = 0;
    reader.ReadAttribute("type", pathType);
    QString from;
    reader.ReadAttribute("from", from);
    // Matched without regard to case; any other value clears fromText.
    fromText = from.compare(QStringLiteral("text"), Qt::CaseInsensitive) == 0;

    // Vertices are rebuilt from POINT children only, and other children are skipped. Their
    // flatIndex stays 0 here.
    vertices.clear();
    ForEachChildElement(reader, [&](const QString& element) {
        if (element != QLatin1String("POINT")) {
            return;
        }
        DesignPoint position;
        PolygonVertex vertex;
        reader.ReadAttribute("pos", position);
        reader.ReadAttribute("arc", vertex.segment);
        vertex.x = position.x;
        vertex.y = position.y;
        vertices.push_back(vertex);
    });

    // Without a document the read ids are dropped and the previous styles remain.
    if (document != nullptr) {
        lineStyle = static_cast<std::uint16_t>(document->options.styles.FindLoadId(styleId));
        fillStyle = static_cast<std::uint16_t>(document->options.fillStyles.FindLoadId(fillId));
    }
    // A type of 0 after reading is stored as kPathTypeUnset.
    if (pathType == 0) {
        pathType = kPathTypeUnset;
    }
    NormaliseOrigin();
}

// Marks both the line style and the fill style in the document's lists as used.
void CDrawPolygon::MarkUsedResources(TextForm) const {
    if (document != nullptr) {
        document->options.styles.MarkUsed(lineStyle);
        document->options.fillStyles.MarkUsed(fillStyle);
    }
}
