// Builds a 1 000-record batch list from one template (BatchFromList, which
// reads the template file once and parses a fresh copy for every card)
// against loading that template 1 000 times with LoadObjectsFromFile into
// new cards of a design, in the same run.
#include "carddata/batch/batch_list.h"
#include "common/benchmark_main.h"
#include "model/design_format/design_file.h"
#include "model/document/multi_card_document.h"
#include "objects/import/design_import.h"
#include "support/company_design.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// The record count of the list, and also how many times the load side reads the template, so both
// sides end with the same number of cards.
constexpr int kRecords = 1000;

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot skew a measurement; 250 ms comes
// back as 0.25.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_BatchAgainstLoadingTheTemplate(benchmark::State& state) {
    QTemporaryDir folder;
    const QString templateFolder = folder.path() + QStringLiteral("/");
    const QString templatePath = templateFolder + QStringLiteral("gold.dst");
    const QString listPath = folder.filePath(QStringLiteral("list.csv"));
    // The template and the list are written once, before timing; if either fails, the benchmark
    // stops here and nothing is measured.
    if (!WriteBatchTemplate(templatePath) || !WriteBatchList(listPath, kRecords)) {
        state.SkipWithError("the template or the list could not be written");
        return;
    }
    double batchSeconds = 0;
    double loadSeconds = 0;
    bool batchFirst = true;
    for (auto _ : state) {
        const auto batch = [&] {
            // Each side starts from an empty design every iteration, so cards from earlier
            // iterations never pile up and slow later ones.
            COrvikMultiDoc design;
            const Clock::time_point start = Clock::now();
            const BatchReport report = BatchFromList(design, listPath, {templateFolder, {}});
            batchSeconds += SecondsSince(start);
            // SkipWithError does not leave the lambda, so the other side still runs in this
            // iteration.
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
        // Order alternates each iteration: with 4 iterations each side goes first twice, so
        // neither always gets the colder or the warmer start.
        if (batchFirst) {
            batch();
            load();
        } else {
            load();
            batch();
        }
        batchFirst = !batchFirst;
    }
    // Averages over iterations; ratio uses the totals, which gives the same value as the ratio of
    // the averages, and above 1 means the batch is slower.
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
