#include "carddata/batch/batch_list.h"

#include "carddata/batch/csv_file.h"
#include "carddata/batch/template_cache.h"
#include "carddata/info/apply_info.h"
#include "carddata/info/info_map.h"
#include "document/multi_card_document.h"
#include "shell/services/busy_indicator.h"

#include <QStringList>

#include <limits>

namespace {

// Records start on the third line, after the keys and the prefixes.
constexpr int kFirstRecordLine = 3;

InfoMap RecordMap(const QStringList& keys, const QStringList& prefixes,
                  const QStringList& values) {
    InfoMap record;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        record.Set(keys[i], prefixes.value(i) + values.value(i));
    }
    return record;
}

// Builds the card of one record; false when its template could not be read
// (the empty card stays).
bool BuildCard(COrvikMultiDoc& design, const InfoMap& record, const QString& templatePath,
               TemplateCache& templates, QString& problem) {
    COrvikDoc& card = design.InsertCard(0, nullptr);
    const COrvikDoc::ObjectList objects = templates.Load(card, templatePath, problem);
    if (objects.empty()) {
        return false;
    }
    // A new card has nothing to go back to.
    card.WithoutUndoRecords([&] { ApplyTemplate(card, objects, record, false); });
    card.details.docNumber = record.Value(kBoxCountColumn);
    if (const QString name = record.Value(kNameColumn); !name.isEmpty()) {
        card.SetCardName(name);
    }
    card.CardTemplatePath = templatePath;
    return true;
}

} // namespace

QString ResolveTemplateName(const QString& name, const QString& templateFolder) {
    QString path = name;
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'))) {
        path.prepend(templateFolder);
    }
    if (!path.contains(QLatin1String(".dst"))) {
        path += QLatin1String(".dst");
    }
    return path;
}

std::int32_t BoxCountNumber(const QString& boxCount) {
    qsizetype i = 0;
    while (i < boxCount.size() && boxCount[i].isSpace()) {
        ++i;
    }
    bool negative = false;
    if (i < boxCount.size() && (boxCount[i] == QLatin1Char('+') || boxCount[i] == QLatin1Char('-'))) {
        negative = boxCount[i] == QLatin1Char('-');
        ++i;
    }
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t number = 0;
    bool overflow = false;
    for (; i < boxCount.size() && boxCount[i] >= QLatin1Char('0') && boxCount[i] <= QLatin1Char('9');
         ++i) {
        number = number * 10 + static_cast<std::uint64_t>(boxCount[i].unicode() - u'0');
        if (number > kLargest) {
            overflow = true;
            number = kLargest;
        }
    }
    auto value = static_cast<std::uint32_t>(number);
    if (negative && !overflow) {
        value = 0U - value;
    }
    return static_cast<std::int32_t>(value);
}

void SortCardsByBoxCount(COrvikMultiDoc& design) {
    design.SortCards([](const COrvikDoc& a, const COrvikDoc& b) {
        const std::int32_t countA = BoxCountNumber(a.details.docNumber);
        const std::int32_t countB = BoxCountNumber(b.details.docNumber);
        if (countA != countB) {
            return countA < countB;
        }
        return a.CardTemplatePath < b.CardTemplatePath;
    });
}

BatchReport BatchFromList(COrvikMultiDoc& design, const QString& path,
                          const BatchOptions& options) {
    BatchReport report;
    CCSVFile file(path, false);
    QStringList keys;
    QStringList prefixes;
    if (!file.ReadRow(keys, 0, true) ||
        !file.ReadRow(prefixes, static_cast<int>(keys.size()), false)) {
        return report;
    }
    report.ran = true;
    const BusyScope busy;
    std::vector<QStringList> records;
    for (QStringList values;
         file.ReadRow(values, static_cast<int>(keys.size()), false);) {
        records.push_back(values);
    }
    TemplateCache templates;
    const int total = static_cast<int>(records.size());
    for (int index = 0; index < total; ++index) {
        if (options.progress && !options.progress(index, total)) {
            report.cancelled = true;
            break;
        }
        const InfoMap record = RecordMap(keys, prefixes, records[static_cast<std::size_t>(index)]);
        QString name = record.Value(kTemplateColumn);
        if (name.isEmpty()) {
            name = design.TemplatePath;
        }
        if (name.isEmpty()) {
            continue;
        }
        const QString templatePath = ResolveTemplateName(name, options.templateFolder);
        QString problem;
        ++report.cardsAdded;
        if (!BuildCard(design, record, templatePath, templates, problem)) {
            report.unbuilt.push_back({kFirstRecordLine + index, templatePath, problem});
        }
    }
    if (options.progress && !report.cancelled) {
        options.progress(total, total);
    }
    if (report.cardsAdded > 0) {
        design.SetModified(true);
    }
    SortCardsByBoxCount(design);
    design.SelectCard(design.ActiveIndex());
    return report;
}

QString UnbuiltRecordsText(const std::vector<UnbuiltRecord>& unbuilt) {
    QStringList lines{QStringLiteral("以下记录的模板无法读取，只加入了空白名片：")};
    for (const UnbuiltRecord& record : unbuilt) {
        lines.append(QStringLiteral("第 %1 行：%2（%3）")
                         .arg(record.line)
                         .arg(record.templatePath, record.reason));
    }
    return lines.join(QLatin1Char('\n'));
}
