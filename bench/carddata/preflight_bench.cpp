// The preflight of a 1 000-card design against opening the same design from
// its file, in the same run. The design is what a batch makes of a business
// card template with a background, a rule, a QR code of the card's fields
// and eight fields, filled from a list of 1 000 records.
#include "carddata/batch/batch_list.h"
#include "carddata/preflight/preflight.h"
#include "common/benchmark_main.h"
#include "model/design_format/design_file.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_qr_code.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// The list gets this many records, and the batch must add exactly this many cards before any
// timing starts.
constexpr int kRecords = 1000;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every template object goes through this helper, so each is added with
// SetAwaitingFirstPoint(false) before the card takes ownership.
template <typename Object> void Add(COrvikDoc& card, std::unique_ptr<Object> object) {
    object->SetAwaitingFirstPoint(false);
    card.Add(std::move(object));
}

bool WriteTemplate(const QString& path) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    // The card is 960 by 280 design units; the shapes below are placed inside that area.
    card.details.pageWidth = 960;
    card.details.pageHeight = 280;
    // Two full-height background boxes: a strip from x 0 to 45 and a block from 500 to 960. These,
    // the rule and the QR code are all named _tmpl, while each text is named after a field.
    for (const DesignRect box : {DesignRect(0, 0, 45, 280), DesignRect(500, 0, 960, 280)}) {
        auto background = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        background->SetName(QStringLiteral("_tmpl"));
        background->SetCornerA({box.x1, box.y1});
        background->SetCornerB({box.x2, box.y2});
        Add(card, std::move(background));
    }
    auto rule = std::make_unique<CDrawLine>(&card, kKindLine);
    rule->SetName(QStringLiteral("_tmpl"));
    rule->SetCornerA({75, 125});
    rule->SetCornerB({425, 125});
    Add(card, std::move(rule));
    // These eight names are the same as the first eight list columns, in another order.
    const char* fields[] = {"公司", "姓名", "职位", "电话", "手机", "邮箱", "地址1", "网址"};
    // Texts start at y 40 and step by 28, so the eighth lands at 40 + 7 × 28 = 236, above the page
    // bottom at 280.
    double y = 40;
    for (const char* field : fields) {
        auto text = std::make_unique<CDrawText>(&card);
        text->SetName(QString::fromUtf8(field));
        text->SetCornerA(DesignPoint{75, y});
        text->SetText(QStringLiteral("示例 ") + text->Name());
        Add(card, std::move(text));
        y += 28;
    }
    auto code = std::make_unique<CDrawQrCode>(&card);
    code->SetName(QStringLiteral("_tmpl"));
    // The QR code fills a 90 by 90 box from (340, 150) to (430, 240), below the rule at y 125.
    code->SetCornerA({340, 150});
    code->SetCornerB({430, 240});
    Add(card, std::move(code));
    return WriteToFile(design, path, TextForm::Text, PrintCheck::Skip);
}

bool WriteList(const QString& path) {
    // The header and an empty row of prefixes, then the records.
    QByteArray list = "姓名,职位,公司,电话,手机,地址1,邮箱,网址,模板\n,,,,,,,,\n";
    for (int i = 0; i < kRecords; ++i) {
        // %1 is the record number, so every record differs; for i = 7 the name cell is 张伟7. The
        // last cell, card, is the base name of the card.dst template written into templateFolder.
        list += QStringLiteral("张伟%1,经理,芮朔设计,010-8888 %1,138 0013 %1,北京市朝阳区建国路%1号,"
                               "zw%1@example.com,www.example.com,card\n")
                    .arg(i)
                    .toUtf8();
    }
    QFile file(path);
    // True only when the file opens and every byte of the list is written.
    return file.open(QIODevice::WriteOnly) && file.write(list) == list.size();
}

void BM_PreflightAgainstOpening(benchmark::State& state) {
    QTemporaryDir folder;
    const QString templateFolder = folder.path() + QStringLiteral("/");
    const QString listPath = folder.filePath(QStringLiteral("list.csv"));
    const QString designPath = folder.filePath(QStringLiteral("cards.dsn"));
    {
        COrvikMultiDoc design;
        // Short-circuit order matters: the template and the list must exist before the batch reads
        // them, and the batch must succeed before its design is saved.
        if (!WriteTemplate(templateFolder + QStringLiteral("card.dst")) || !WriteList(listPath) ||
            BatchFromList(design, listPath, {templateFolder, {}}).cardsAdded != kRecords ||
            !WriteToFile(design, designPath, TextForm::Text, PrintCheck::Skip)) {
            state.SkipWithError("the design of 1 000 cards could not be made");
            return;
        }
    }
    double openSeconds = 0;
    double preflightSeconds = 0;
    std::size_t findings = 0;
    for (auto _ : state) {
        COrvikMultiDoc design;
        const Clock::time_point opening = Clock::now();
        // Only the open is inside this timing, so the preflight time below does not include
        // reading the file.
        const bool opened = LoadDesignFile(design, designPath, nullptr, PastBudget::Read);
        openSeconds += SecondsSince(opening);
        // A design with fewer than kRecords cards stops the benchmark, because the preflight would
        // then check a smaller design than the one described.
        if (!opened || design.CardCount() < kRecords) {
            state.SkipWithError("the design did not open");
            return;
        }
        const Clock::time_point checking = Clock::now();
        const PreflightFindings found = PreflightDesign(design, PreflightLimits{});
        preflightSeconds += SecondsSince(checking);
        // Holds the count of the last iteration only. Each iteration checks the same file, so the
        // count is expected to repeat.
        findings = found.size();
        // Uses the result, so the preflight call cannot be optimised away.
        benchmark::DoNotOptimize(found.data());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_s"] = openSeconds / runs;
    state.counters["preflight_s"] = preflightSeconds / runs;
    // Above 1 means the preflight takes longer than opening the design.
    state.counters["ratio"] = preflightSeconds / openSeconds;
    state.counters["findings"] = static_cast<double>(findings);
}

BENCHMARK(BM_PreflightAgainstOpening)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windowless);
}
