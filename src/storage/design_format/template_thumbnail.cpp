/*
 * Writes a PNG preview of the first card into a template file while templates are being edited. It
 * uses a painter installed at run time and held in a function-local static. Without a painter, or
 * when the painter returns no bytes, no element is written, but the first card's template names
 * are still marked.
 */
#include "storage/design_format/template_thumbnail.h"

#include "document/card_document.h"
#include "document/multi_card_document.h"
#include "shell/services/template_edit_mode.h"
#include "storage/design_format/design_elements.h"
#include "storage/design_format/design_file.h"
#include "storage/streams/xml_writer.h"

#include <utility>

namespace {

ThumbnailPainter& InstalledPainter() {
    static ThumbnailPainter painter;
    return painter;
}

} // namespace

void SetThumbnailPainter(ThumbnailPainter painter) {
    InstalledPainter() = std::move(painter);
}

bool ThumbnailDue(const COrvikMultiDoc& design) {
    // This is true only for a ".dst" path, in template edit mode, with at least one card, which is
    // what makes Card(0) below valid.
    return IsTemplatePath(design.filePath) && TemplateEditMode() && design.CardCount() > 0;
}

void WriteThumbnail(COrvikMultiDoc& design, CXMLWriter& writer) {
    if (!ThumbnailDue(design)) {
        return;
    }
    COrvikDoc& first = *design.Card(0);
    const ThumbnailPainter& painter = InstalledPainter();
    const QByteArray picture = painter ? painter(first) : QByteArray();
    // The names are marked before the empty check, so this happens even when no picture is
    // written.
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
