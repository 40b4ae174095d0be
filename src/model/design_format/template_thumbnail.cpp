/*
 * Adds a PNG thumbnail of the first card to template files written in template edit mode. The
 * picture comes from a painter hook installed above this layer, and WriteDesign calls this before
 * writing the cards.
 */
#include "model/design_format/template_thumbnail.h"

#include "base/services/process_hooks.h"
#include "base/services/template_edit_mode.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_elements.h"
#include "model/design_format/design_file.h"
#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"

bool ThumbnailDue(const COrvikMultiDoc& design) {
    // Requiring a card guards the Card(0) access in WriteThumbnail.
    return IsTemplatePath(design.filePath) && TemplateEditMode() && design.CardCount() > 0;
}

void WriteThumbnail(COrvikMultiDoc& design, CXMLWriter& writer) {
    if (!ThumbnailDue(design)) {
        return;
    }
    COrvikDoc& first = *design.Card(0);
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    // When no painter is installed, the picture is empty.
    const QByteArray picture =
        hooks->thumbnailPainter ? hooks->thumbnailPainter(first) : QByteArray();
    // The names are marked even without a picture, and before the cards are written, so "_tmpl"
    // ends up in the file. They are not unmarked here.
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
