// Opens and closes a design of 3 000 cards (about 15 MB of XML: each card 20
// texts, 16 rectangles and ellipses and 8 lines in four shared colours),
// as `corvessa-cli info` does (LoadDesignFile, then the design is destroyed),
// against bzip2 decompressing the same XML alone in the same run.
//
// With CORVESSA_BENCH_DESIGN set to a path, the design file is also written
// there and kept, so that the command-line tool can be timed on it.
#include "common/benchmark_main.h"
#include "common/bzip2_alone.h"
#include "common/design_xml.h"
#include "model/design_format/design_file.h"
#include "model/document/multi_card_document.h"
#include "support/company_design.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr int kCards = 3000;

using Clock = std::chrono::steady_clock;

// Seconds of wall time and of this thread's processor time; on a loaded
// machine the processor time is the steadier measure.
struct Times {
    double wall = 0.0;
    double processor = 0.0;
};

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Adds the time from its making to its end to a running total.
class Stopwatch {
public:
    explicit Stopwatch(Times& total)
        : total_(total), wallStart_(Clock::now()), processorStart_(ThreadSeconds()) {}
    ~Stopwatch() {
        total_.wall += std::chrono::duration<double>(Clock::now() - wallStart_).count();
        total_.processor += ThreadSeconds() - processorStart_;
    }
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

private:
    Times& total_;
    Clock::time_point wallStart_;
    double processorStart_;
};

void BM_DesignOpenCloseAgainstBzip2(benchmark::State& state) {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("design.dsn"));
    if (const char* kept = std::getenv("CORVESSA_BENCH_DESIGN")) {
        path = QString::fromLocal8Bit(kept);
    }
    QByteArray xml;
    {
        COrvikMultiDoc design;
        for (int c = 0; c < kCards; ++c) {
            AddCompanyCard(design, c);
        }
        xml = DesignXml(design);
        if (!WriteToFile(design, path, TextForm::Text, PrintCheck::Skip)) {
            state.SkipWithError("the design could not be written");
            return;
        }
    }
    const QByteArray packed = Bzip2Compress(xml);

    Times open;
    Times close;
    Times decompress;
    for (auto _ : state) {
        auto opened = std::make_unique<COrvikMultiDoc>();
        {
            const Stopwatch watch(open);
            if (!LoadDesignFile(*opened, path) || opened->CardCount() != kCards) {
                state.SkipWithError("the design could not be opened");
                return;
            }
        }
        {
            const Stopwatch watch(close);
            opened.reset();
        }
        {
            const Stopwatch watch(decompress);
            benchmark::DoNotOptimize(Bzip2Decompress(packed, xml.size()).size());
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_s"] = open.wall / runs;
    state.counters["close_s"] = close.wall / runs;
    state.counters["bzip2_s"] = decompress.wall / runs;
    state.counters["ratio"] = (open.wall + close.wall) / decompress.wall;
    state.counters["cpu_ratio"] = (open.processor + close.processor) / decompress.processor;
    state.counters["xml_MB"] = static_cast<double>(xml.size()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_DesignOpenCloseAgainstBzip2)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windowless);
}
