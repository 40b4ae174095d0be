#include "storage/design_format/template_thumbnail.h"

#include "document/card_document.h"
#include "document/multi_card_document.h"
#include "storage/design_format/design_elements.h"
#include "storage/design_format/design_file.h"
#include "storage/streams/xml_writer.h"

#include <utility>

namespace {

ThumbnailPainter& InstalledPainter() {
    static ThumbnailPainter painter;
    return painter;
}

std::function<bool()>& InstalledModeQuery() {
    static std::function<bool()> query;
    return query;
}

} // namespace

void SetThumbnailPainter(ThumbnailPainter painter) {
    InstalledPainter() = std::move(painter);
}

void SetTemplateEditModeQuery(std::function<bool()> query) {
    InstalledModeQuery() = std::move(query);
}

bool ThumbnailDue(const COrvikMultiDoc& design) {
    const std::function<bool()>& editMode = InstalledModeQuery();
    return IsTemplatePath(design.filePath) && editMode && editMode() && design.CardCount() > 0;
}

void WriteThumbnail(COrvikMultiDoc& design, CXMLWriter& writer) {
    if (!ThumbnailDue(design)) {
        return;
    }
    COrvikDoc& first = *design.Card(0);
    const ThumbnailPainter& painter = InstalledPainter();
    const QByteArray picture = painter ? painter(first) : QByteArray();
    first.MarkTemplateNames(true);
    if (picture.isEmpty()) {
        return;
    }
    writer.OpenElement(kThumbnailElement);
    writer.WriteAttribute("name", first.GetCardName());
    writer.WriteAttribute("id", QStringLiteral("0"));
    writer.WriteAttribute("type", QStringLiteral("PNG"));
    writer.WriteBinaryElement(picture);
    writer.CloseElement();
}
