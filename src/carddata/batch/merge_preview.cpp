/*
 * Works out what a batch would do with a list, without adding a card to the design. The
 * constructor takes the byte cap from the registry's container settings and reads the sheet names,
 * then ReadSheet clears the preview and ReadList fills it. The key and prefix rows become columns,
 * and each later row becomes a Record. Each distinct template path is loaded once into a scratch
 * card, and AddFields turns that card's objects into fields. BuildCard later loads a record's
 * template again into a fresh card, using the templates and pictures that ReadList set up.
 */
#include "carddata/batch/merge_preview.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/list_file.h"
#include "model/document/draw_group.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_text.h"

#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

// The columns a batch reads for itself.
bool IsOwnColumn(const QString& column) {
    return column == kTemplateColumn || column == kBoxCountColumn || column == kNameColumn;
}

} // namespace

MergePreview::MergePreview(COrvikMultiDoc& batchDesign, const QString& listPath,
                           const QString& folder, const QString& sheet)
    : design(batchDesign), path(listPath), templateFolder(folder),
      byteCap(COrvikRegistry().GetContainerSettings().maxUncompressedSize),
      sheets(ListFile::SheetNames(path, byteCap)) {
    ReadSheet(sheet);
}

void MergePreview::ReadSheet(const QString& sheet) {
    Clear();
    // For a CSV list, sheets is empty, so the name stays empty. ReadList still gets sheet as
    // given, where empty means the first sheet.
    currentSheet = sheet.isEmpty() ? sheets.value(0) : sheet;
    // Cards read for their fields mark the design modified; none is added.
    const bool wasModified = design.IsModified();
    try {
        ReadList(sheet);
    } catch (...) {
        // A list that breaks off leaves nothing half read to show.
        Clear();
        design.SetModified(wasModified);
        throw;
    }
    design.SetModified(wasModified);
}

// Leaves sheets and currentSheet alone. Everything read from a sheet goes, templates and pictures
// included.
void MergePreview::Clear() {
    read = false;
    columns.clear();
    fields.clear();
    records.clear();
    skipped = 0;
    emptyCards = 0;
    problems.clear();
    templates.reset();
    pictures.reset();
}

void MergePreview::ReadList(const QString& sheet) {
    ListFile file(path, sheet, byteCap);
    QStringList prefixes;
    // Without a key row, or for CSV a prefix row, the preview stays unread, with no records and no
    // templates.
    if (!file.ReadHead(columns, prefixes)) {
        return;
    }
    const QString listFolder = QFileInfo(path).absolutePath();
    templates = std::make_unique<RecordTemplates>(design, listFolder, templateFolder, byteCap);
    pictures = std::make_unique<RecordPictures>(listFolder);
    // Each template is read once for its fields and whether it can be read.
    std::map<QString, QString> templateProblems;
    // Values are padded to the column count and left untrimmed. ListRecord then joins each value
    // with its column's prefix.
    for (QStringList values; file.ReadRow(values, static_cast<int>(columns.size()), false);) {
        // The check runs before adding, so at most kMostBatchRecords records are kept. One more
        // raises an error, which ReadSheet turns into an empty preview.
        if (records.size() >= static_cast<std::size_t>(kMostBatchRecords)) {
            throw BatchError(BatchTooManyRecordsMessage(kMostBatchRecords));
        }
        Record record{file.LineNumber(), ListRecord(columns, prefixes, values)};
        const QString templateName = record.values.Value(kTemplateColumn);
        // The record is kept anyway, so indexes follow the list. BuildCard returns null for it.
        if (!templates->HasTemplate(templateName)) {
            ++skipped;
            problems.push_back({record.line, QStringLiteral("没有模板，不生成名片")});
            records.push_back(std::move(record));
            continue;
        }
        const QString templatePath = templates->TemplatePath(templateName);
        // Keyed by path, so names that resolve to the same file load it once. The stored text is
        // empty when loading gave objects. It is also empty when loading gave none and left
        // problem empty, and then the template counts as readable.
        auto known = templateProblems.find(templatePath);
        if (known == templateProblems.end()) {
            const std::unique_ptr<COrvikDoc> scratch = design.MakeCard();
            QString problem;
            const COrvikDoc::ObjectList objects = templates->Load(*scratch, templateName, problem);
            AddFields(objects, false);
            scratch->GridLeftByDesign();
            known =
                templateProblems.emplace(templatePath, objects.empty() ? problem : QString()).first;
        }
        // Counted per record: three records that use one unreadable template give three empty
        // cards and three problems.
        if (!known->second.isEmpty()) {
            ++emptyCards;
            problems.push_back(
                {record.line, QStringLiteral("模板无法读取，只加入空白名片：%1（%2）")
                                  .arg(templatePath, known->second)});
        }
        if (record.values.Value(kNameColumn).isEmpty()) {
            problems.push_back({record.line, QStringLiteral("姓名为空，名片没有名称")});
        }
        // fields holds the fields of every template loaded so far, not only this record's. A
        // column is therefore checked as a picture whenever any of those templates has a picture
        // of that name.
        for (const MergeField& field : fields) {
            const QString named = record.values.Value(field.name).trimmed();
            if (!field.picture || named.isEmpty()) {
                continue;
            }
            if (const QString problem = pictures->ProblemOf(named); !problem.isEmpty()) {
                problems.push_back(
                    {record.line,
                     QStringLiteral("图片 %1：%2（%3）").arg(field.name, named, problem)});
            }
        }
        records.push_back(std::move(record));
    }
    read = true;
}

MergePreview::~MergePreview() = default;

// A field is unique by its name and kind together, so one name may appear once as a picture and
// once as a text. filled records whether a column has that name.
void MergePreview::AddFields(const COrvikDoc::ObjectList& objects, bool inGroup) {
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        // The batch fills the pictures inside groups, and the texts only at
        // the card's top level.
        if (const auto* group = dynamic_cast<const CDrawGroupBase*>(object.get())) {
            AddFields(group->Members(), true);
            continue;
        }
        const bool picture = dynamic_cast<const CDrawMetaFile*>(object.get()) != nullptr;
        const bool text = !inGroup && dynamic_cast<const CDrawText*>(object.get()) != nullptr;
        if ((!picture && !text) || object->Name().isEmpty() ||
            object->Name() == kTemplateArtworkName) {
            continue;
        }
        const bool known = std::any_of(fields.begin(), fields.end(), [&](const MergeField& field) {
            return field.name == object->Name() && field.picture == picture;
        });
        if (!known) {
            fields.push_back({object->Name(), picture, columns.contains(object->Name())});
        }
    }
}

// A column counts as used when a field of either kind has its name. Empty names and repeated
// columns are left out.
QStringList MergePreview::UnusedColumns() const {
    QStringList unused;
    for (const QString& column : columns) {
        const bool fills = std::any_of(fields.begin(), fields.end(), [&](const MergeField& field) {
            return field.name == column;
        });
        if (!fills && !IsOwnColumn(column) && !column.isEmpty() && !unused.contains(column)) {
            unused.append(column);
        }
    }
    return unused;
}

QString MergePreview::RecordName(int index) const {
    return records.at(static_cast<std::size_t>(index)).values.Value(kNameColumn);
}

int MergePreview::RecordLine(int index) const {
    return records.at(static_cast<std::size_t>(index)).line;
}

// The double modulo keeps a negative or too-large from in range. With 5 records, from -1 starts at
// 4 and from 7 starts at 2. With no records the loop never runs, so nothing is taken modulo zero.
int MergePreview::FindRecord(const QString& text, int from) const {
    const int count = RecordCount();
    for (int step = 0; step < count; ++step) {
        const int index = ((from + step) % count + count) % count;
        if (RecordName(index).contains(text, Qt::CaseInsensitive)) {
            return index;
        }
    }
    return -1;
}

// Copies details from the active card when there is one, then fills the card as the batch does.
// Picture problems found here are dropped, and the design's modified flag is put back.
std::unique_ptr<COrvikDoc> MergePreview::BuildCard(int index) {
    const Record& record = records.at(static_cast<std::size_t>(index));
    const QString templateName = record.values.Value(kTemplateColumn);
    if (!templates->HasTemplate(templateName)) {
        return nullptr;
    }
    const bool wasModified = design.IsModified();
    std::unique_ptr<COrvikDoc> card = design.MakeCard();
    card->GridLeftByDesign();
    if (const COrvikDoc* active = design.ActiveCard()) {
        card->details = active->details;
    }
    QString problem;
    std::vector<PictureProblem> pictureProblems;
    FillRecordCard(*card, record.values, templates->Load(*card, templateName, problem),
                   templates->TemplatePath(templateName), record.line, *pictures, pictureProblems);
    design.SetModified(wasModified);
    return card;
}
