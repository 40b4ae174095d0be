/*
 * Chooses where each record of a batch reads its template from and loads it. The constructor fixes
 * the fallback once: the design's template path when it names one, otherwise a snapshot of the
 * active card written out and parsed, so edits made during the batch do not reach the records.
 * Load sends an empty name to that snapshot when there is one and everything else to the
 * byte-capped cache by path.
 */
#include "carddata/batch/record_templates.h"

#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_writer.h"
#include "carddata/batch/batch_list.h"
#include "model/design_format/design_file.h"
#include "model/design_format/design_writer.h"
#include "model/document/multi_card_document.h"

#include <utility>

namespace {

std::shared_ptr<const ParsedXml> CardContent(COrvikDoc& card) {
    card.options.ClearAllUsed();
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        // The writer's scope closes before the stream's content is parsed.
        WriteCard(card, writer, CardDetail::Full, ObjectChoice::All, TextForm::Text);
    }
    return std::make_shared<const ParsedXml>(stream.Content());
}

} // namespace

RecordTemplates::RecordTemplates(COrvikMultiDoc& design, const QString& folderOfList,
                                 QString folderOfTemplates, std::int64_t byteCap)
    : listFolder(folderOfList), templateFolder(std::move(folderOfTemplates)), templates(byteCap) {
    if (IsTemplatePath(design.TemplatePath)) {
        designTemplatePath = ResolveTemplateName(design.TemplatePath, listFolder, templateFolder);
        return;
    }
    COrvikDoc* active = design.ActiveCard();
    // An active card without objects gives no fallback, so HasTemplate is false for records that
    // name no template.
    if (active != nullptr && !active->Objects().empty()) {
        designCard = CardContent(*active);
        designCardTemplatePath = active->CardTemplatePath;
    }
}

bool RecordTemplates::HasTemplate(const QString& templateName) const {
    // A record's own name counts even when that file is missing; Load reports the problem then.
    return !templateName.isEmpty() || !designTemplatePath.isEmpty() || designCard;
}

QString RecordTemplates::TemplatePath(const QString& templateName) const {
    if (!templateName.isEmpty()) {
        return ResolveTemplateName(templateName, listFolder, templateFolder);
    }
    return designCard ? designCardTemplatePath : designTemplatePath;
}

COrvikDoc::ObjectList RecordTemplates::Load(COrvikDoc& card, const QString& templateName,
                                            QString& problem) {
    if (templateName.isEmpty() && designCard) {
        return TemplateCache::LoadContent(card, designCard, problem);
    }
    return templates.Load(card, TemplatePath(templateName), problem);
}
