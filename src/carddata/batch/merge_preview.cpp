#include "carddata/batch/merge_preview.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/list_file.h"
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

MergePreview::MergePreview(COrvikMultiDoc& batchDesign, const QString& path,
                           const QString& templateFolder, const QString& sheet)
    : design(batchDesign) {
    const std::int64_t byteCap = COrvikRegistry().GetContainerSettings().maxUncompressedSize;
    ListFile file(path, sheet, byteCap);
    QStringList prefixes;
    read = file.ReadHead(columns, prefixes);
    if (!read) {
        return;
    }
    // Cards read for their fields mark the design modified; none is added.
    const bool wasModified = design.IsModified();
    const QString listFolder = QFileInfo(path).absolutePath();
    templates = std::make_unique<RecordTemplates>(design, listFolder, templateFolder, byteCap);
    pictures = std::make_unique<RecordPictures>(listFolder);
    // Each template is read once for its fields and whether it can be read.
    std::map<QString, QString> templateProblems;
    for (QStringList values; file.ReadRow(values, static_cast<int>(columns.size()), false);) {
        if (records.size() >= static_cast<std::size_t>(kMostBatchRecords)) {
            throw BatchError(BatchTooManyRecordsMessage(kMostBatchRecords));
        }
        Record record{file.LineNumber(), ListRecord(columns, prefixes, values)};
        const QString templateName = record.values.Value(kTemplateColumn);
        if (!templates->HasTemplate(templateName)) {
            ++skipped;
            problems.push_back({record.line, QStringLiteral("没有模板，不生成名片")});
            records.push_back(std::move(record));
            continue;
        }
        const QString templatePath = templates->TemplatePath(templateName);
        auto known = templateProblems.find(templatePath);
        if (known == templateProblems.end()) {
            const std::unique_ptr<COrvikDoc> scratch = design.MakeCard();
            QString problem;
            const COrvikDoc::ObjectList objects = templates->Load(*scratch, templateName, problem);
            AddFields(objects);
            scratch->GridLeftByDesign();
            known =
                templateProblems.emplace(templatePath, objects.empty() ? problem : QString()).first;
        }
        if (!known->second.isEmpty()) {
            ++emptyCards;
            problems.push_back(
                {record.line, QStringLiteral("模板无法读取，只加入空白名片：%1（%2）")
                                  .arg(templatePath, known->second)});
        }
        if (record.values.Value(kNameColumn).isEmpty()) {
            problems.push_back({record.line, QStringLiteral("姓名为空，名片没有名称")});
        }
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
    design.SetModified(wasModified);
}

MergePreview::~MergePreview() = default;

void MergePreview::AddFields(const COrvikDoc::ObjectList& objects) {
    for (const std::unique_ptr<CDrawingObject>& object : objects) {
        const bool picture = dynamic_cast<const CDrawMetaFile*>(object.get()) != nullptr;
        const bool text = dynamic_cast<const CDrawText*>(object.get()) != nullptr;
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
