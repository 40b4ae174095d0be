// Builds a 1 000-record batch list from one template (BatchFromList, which
// reads the template file once and parses a fresh copy for every card)
// against loading that template 1 000 times with LoadObjectsFromFile into
// new cards of a design, in the same run.
#include "carddata/batch/batch_list.h"
#include "common/benchmark_main.h"
#include "model/design_format/design_file.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/import/design_import.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kRecords = 1000;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A business card template: artwork of 12 rectangles and 4 fixed texts, and
// 8 fields.
bool WriteTemplate(const QString& path) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    for (int i = 0; i < 12; ++i) {
        auto box = std::make_unique<CDrawSquare>(&card, i % 2 == 0 ? kKindRectangle : kKindEllipse);
        box->name = QStringLiteral("_tmpl");
        box->cornerA = DesignPoint{10.0 + 20 * i, 10.0};
        box->cornerB = DesignPoint{60.0 + 20 * i, 90.0};
        card.Add(std::move(box));
    }
    const char* fields[] = {"姓名", "职位", "公司", "电话", "手机", "地址1", "邮箱", "网址"};
    double y = 20;
    for (const char* field : fields) {
        auto text = std::make_unique<CDrawText>(&card);
        text->name = QString::fromUtf8(field);
        text->cornerA = DesignPoint{200, y};
        text->SetText(QStringLiteral("示例 ") + text->name);
        card.Add(std::move(text));
        y += 40;
    }
    for (int i = 0; i < 4; ++i) {
        auto text = std::make_unique<CDrawText>(&card);
        text->name = QStringLiteral("_tmpl");
        text->cornerA = DesignPoint{20, 300.0 + 40 * i};
        text->SetText(QStringLiteral("Corvessa Design Studio 芮朔"));
        card.Add(std::move(text));
    }
    return WriteToFile(design, path, TextForm::Text, PrintCheck::Skip);
}

bool WriteList(const QString& path) {
    QByteArray list = "姓名,职位,公司,电话,手机,地址1,邮箱,网址,盒数,模板\n"
                      ",,,电话:,手机:,,,,,\n";
    for (int i = 0; i < kRecords; ++i) {
        list += QStringLiteral("张伟%1,经理,芮朔设计,010-8888 %1,138 0013 %1,北京市朝阳区建国路%1号,"
                               "zw%1@example.com,www.example.com,%2,gold\n")
                    .arg(i)
                    .arg(i % 7)
                    .toUtf8();
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(list) == list.size();
}

void BM_BatchAgainstLoadingTheTemplate(benchmark::State& state) {
    QTemporaryDir folder;
    const QString templateFolder = folder.path() + QStringLiteral("/");
    const QString templatePath = templateFolder + QStringLiteral("gold.dst");
    const QString listPath = folder.filePath(QStringLiteral("list.csv"));
    if (!WriteTemplate(templatePath) || !WriteList(listPath)) {
        state.SkipWithError("the template or the list could not be written");
        return;
    }
    double batchSeconds = 0;
    double loadSeconds = 0;
    bool batchFirst = true;
    for (auto _ : state) {
        const auto batch = [&] {
            COrvikMultiDoc design;
            const Clock::time_point start = Clock::now();
            const BatchReport report = BatchFromList(design, listPath, {templateFolder, {}});
            batchSeconds += SecondsSince(start);
            if (report.cardsAdded != kRecords || !report.unbuilt.empty()) {
                state.SkipWithError("the batch did not build every card");
            }
        };
        const auto load = [&] {
            COrvikMultiDoc design;
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kRecords; ++i) {
                COrvikDoc& card = design.InsertCard(0, nullptr);
                card.AppendWithoutRecord(LoadObjectsFromFile(card, templatePath));
            }
            loadSeconds += SecondsSince(start);
        };
        if (batchFirst) {
            batch();
            load();
        } else {
            load();
            batch();
        }
        batchFirst = !batchFirst;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["batch_s"] = batchSeconds / runs;
    state.counters["load_s"] = loadSeconds / runs;
    state.counters["ratio"] = batchSeconds / loadSeconds;
}

BENCHMARK(BM_BatchAgainstLoadingTheTemplate)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windowless);
}
