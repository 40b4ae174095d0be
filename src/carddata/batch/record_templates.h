#pragma once

#include "base/streams/xml_reader.h"
#include "carddata/batch/template_cache.h"
#include "model/document/card_document.h"

#include <QString>

#include <cstdint>
#include <memory>

class COrvikMultiDoc;

// Where the records of a batch take their templates from: the template a
// record's column "模板" names, else the one the design's TemplatePath
// names, else the design's active card as it was when the batch began.
class RecordTemplates {
public:
    // Template names without a path are looked up in listFolder, then in
    // templateFolder (ResolveTemplateName); all templates read together may
    // unpack to at most byteCap bytes.
    RecordTemplates(COrvikMultiDoc& design, const QString& listFolder, QString templateFolder,
                    std::int64_t byteCap);

    // Whether a record naming templateName (possibly empty) has a template.
    bool HasTemplate(const QString& templateName) const;
    // The path a card made for a record naming templateName records as its
    // template.
    QString TemplatePath(const QString& templateName) const;
    // The objects of that template read into card; empty when it cannot be
    // read or holds no object, problem then says why. BatchError when the
    // templates read pass the cap.
    COrvikDoc::ObjectList Load(COrvikDoc& card, const QString& templateName, QString& problem);

private:
    QString listFolder;
    QString templateFolder;
    QString designTemplatePath;
    // The design's active card written out, when it stands in for a file.
    std::shared_ptr<const ParsedXml> designCard;
    QString designCardTemplatePath;
    TemplateCache templates;
};
