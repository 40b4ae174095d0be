#include "carddata/batch/batch_list.h"

#include "base/services/busy_indicator.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/list_file.h"
#include "carddata/batch/record_pictures.h"
#include "carddata/batch/record_templates.h"
#include "carddata/info/apply_info.h"
#include "carddata/info/info_map.h"
#include "model/document/card_details.h"
#include "model/document/multi_card_document.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// A card being built is not on screen, yet it asks the design's views to
// repaint as objects go onto it; held back, the open window does not redraw
// its shown card at every refresh of the batch's progress. Held only while
// a card is built, never across the progress callback, which runs the
// window's events.
class HeldViewHints {
public:
    explicit HeldViewHints(COrvikMultiDoc& building)
        : design(building), hints(building.ViewHints()) {
        design.SetViewHintHandler(nullptr);
    }
    ~HeldViewHints() { design.SetViewHintHandler(std::move(hints)); }
    HeldViewHints(const HeldViewHints&) = delete;
    HeldViewHints& operator=(const HeldViewHints&) = delete;

private:
    COrvikMultiDoc& design;
    COrvikMultiDoc::ViewHintHandler hints;
};

// The records of the file, read through once so that every line is known to
// be readable before a card is built.
// Counts the records, stopping with BatchError at the first one past
// kMostBatchRecords, before any card is built.
int CountRecords(const QString& path, const QString& sheet, std::int64_t byteCap,
                 QStringList& keys, QStringList& prefixes, bool& headRead) {
    ListFile file(path, sheet, byteCap);
    headRead = file.ReadHead(keys, prefixes);
    int records = 0;
    for (QStringList values; headRead && file.ReadRow(values, 0, false);) {
        if (++records > kMostBatchRecords) {
            throw BatchError(BatchTooManyRecordsMessage(kMostBatchRecords));
        }
    }
    return records;
}

// The order of cards after a batch: by box count, then by template path in
// 16-bit code units.
bool BoxCountBefore(const COrvikDoc& a, const COrvikDoc& b) {
    const std::int32_t countA = BoxCountNumber(a.details.docNumber);
    const std::int32_t countB = BoxCountNumber(b.details.docNumber);
    if (countA != countB) {
        return countA < countB;
    }
    return a.CardTemplatePath < b.CardTemplatePath;
}

// The card a new design starts with, as it was made: no objects, no name but
// the one every first card takes, the box count of a new card, in a design
// never saved nor changed. A batch that builds cards replaces it.
bool IsUntouchedFirstCard(const COrvikMultiDoc& design) {
    if (design.CardCount() != 1 || design.IsModified() || !design.FilePath().isEmpty()) {
        return false;
    }
    const COrvikDoc& card = *design.Card(0);
    const QString name = card.GetCardName();
    return card.Objects().empty() && (name.isEmpty() || name == DefaultCardName(1)) &&
           card.details.docNumber == CardDetails().docNumber;
}

// Adds the cards of a batch to design and orders all cards by box count and
// template path, except that an empty first card stays first. Among cards
// that compare equal they keep the order they would have if each had been
// put in after the design's first card as it was built, so the later records
// before the earlier ones.
void AddBuiltCards(COrvikMultiDoc& design, COrvikMultiDoc::CardList built) {
    // The first card built becomes the first card of a design without any.
    const bool empty = design.Cards().empty();
    std::vector<const COrvikDoc*> placed;
    placed.reserve(design.Cards().size() + built.size());
    for (const std::unique_ptr<COrvikDoc>& card : design.Cards()) {
        placed.push_back(card.get());
        if (placed.size() == 1) {
            for (auto later = built.rbegin(); later != built.rend(); ++later) {
                placed.push_back(later->get());
            }
        }
    }
    if (empty && !built.empty()) {
        placed.push_back(built.front().get());
        for (std::size_t later = built.size() - 1; later > 0; --later) {
            placed.push_back(built[later].get());
        }
    }
    std::unordered_map<const COrvikDoc*, std::size_t> rank;
    rank.reserve(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        rank.emplace(placed[i], i);
    }
    // An empty card holds nothing to order by.
    const COrvikDoc* emptyFirst =
        !design.Cards().empty() && design.Cards().front()->Objects().empty()
            ? design.Cards().front().get()
            : nullptr;
    const bool anyBuilt = !built.empty();
    for (std::unique_ptr<COrvikDoc>& card : built) {
        design.AppendCard(std::move(card));
    }
    // The last card built is the active one.
    if (anyBuilt) {
        design.SetActiveIndex(design.CardCount() - 1);
    }
    design.SortCards([&rank, emptyFirst](const COrvikDoc& a, const COrvikDoc& b) {
        if (&a == emptyFirst || &b == emptyFirst) {
            return &a == emptyFirst && &b != emptyFirst;
        }
        if (BoxCountBefore(a, b) || BoxCountBefore(b, a)) {
            return BoxCountBefore(a, b);
        }
        return rank.at(&a) < rank.at(&b);
    });
}

} // namespace

bool FillRecordCard(COrvikDoc& card, const InfoMap& record, COrvikDoc::ObjectList objects,
                    const QString& templatePath, int line, RecordPictures& pictures,
                    std::vector<PictureProblem>& pictureProblems) {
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
    pictures.Fill(card, record, line, pictureProblems);
    return true;
}

QString ResolveTemplateName(const QString& name, const QString& listFolder,
                            const QString& templateFolder) {
    QString file = name;
    if (!file.contains(QLatin1String(".dst"))) {
        file += QLatin1String(".dst");
    }
    if (QDir::isAbsolutePath(file) || file.contains(QLatin1Char('\\'))) {
        return file;
    }
    if (!listFolder.isEmpty()) {
        const QString beside = QDir(listFolder).filePath(file);
        if (QFileInfo::exists(beside)) {
            return beside;
        }
    }
    return templateFolder + file;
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
    design.SortCards(BoxCountBefore);
}

BatchReport BatchFromList(COrvikMultiDoc& design, const QString& path,
                          const BatchOptions& options, const QString& sheet) {
    BatchReport report;
    QStringList keys;
    QStringList prefixes;
    bool headRead = false;
    const std::int64_t byteCap = COrvikRegistry().GetContainerSettings().maxUncompressedSize;
    const int total = CountRecords(path, sheet, byteCap, keys, prefixes, headRead);
    if (!headRead) {
        return report;
    }
    report.ran = true;
    const BusyScope busy;
    const QString listFolder = QFileInfo(path).absolutePath();
    RecordTemplates templates(design, listFolder, options.templateFolder, byteCap);
    RecordPictures pictures(listFolder);
    COrvikMultiDoc::CardList built;
    // Each new card takes the details of the card made before it.
    const COrvikDoc* previous = design.ActiveCard();
    // Building a card marks its design modified, also before it is added.
    const bool wasModified = design.IsModified();
    const bool replaceFirst = IsUntouchedFirstCard(design);
    ListFile file(path, sheet, byteCap);
    file.ReadHead(keys, prefixes);
    try {
        QStringList values;
        for (int index = 0; index < total && file.ReadRow(values, static_cast<int>(keys.size()),
                                                           false);
             ++index) {
            if (options.progress && !options.progress(index, total)) {
                report.cancelled = true;
                break;
            }
            const InfoMap record = ListRecord(keys, prefixes, values);
            const QString name = record.Value(kTemplateColumn);
            if (!templates.HasTemplate(name)) {
                continue;
            }
            std::unique_ptr<COrvikDoc> card = design.MakeCard();
            if (previous != nullptr) {
                card->details = previous->details;
            }
            card->details.sheets = QString::number(design.CardCount() - (replaceFirst ? 1 : 0) +
                                                   static_cast<int>(built.size()) + 1);
            const QString templatePath = templates.TemplatePath(name);
            QString problem;
            {
                const HeldViewHints held(design);
                COrvikDoc::ObjectList objects = templates.Load(*card, name, problem);
                if (!FillRecordCard(*card, record, std::move(objects), templatePath,
                                    file.LineNumber(), pictures, report.pictureProblems)) {
                    report.unbuilt.push_back({file.LineNumber(), templatePath, problem});
                }
            }
            previous = card.get();
            built.push_back(std::move(card));
        }
    } catch (const BatchError&) {
        // The cards built so far were never the design's.
        for (const std::unique_ptr<COrvikDoc>& card : built) {
            card->GridLeftByDesign();
        }
        built.clear();
        design.SetModified(wasModified);
        throw;
    }
    if (options.progress && !report.cancelled) {
        options.progress(total, total);
    }
    report.cardsAdded = static_cast<int>(built.size());
    if (report.cardsAdded > 0) {
        design.SetModified(true);
    } else if (!report.cancelled) {
        report.whyNoCard =
            total == 0 ? BatchWithoutRecordsMessage() : BatchWithoutTemplateMessage();
    }
    if (replaceFirst && !built.empty()) {
        design.RemoveAllCards();
    }
    AddBuiltCards(design, std::move(built));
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
