// Opens and closes a design of 3 000 cards (about 15 MB of XML: each card 20
// texts, 16 rectangles and ellipses and 8 lines in four shared colours),
// as `corvessa-cli info` does (LoadDesignFile, then the design is destroyed),
// against bzip2 decompressing the same XML alone in the same run.
//
// With CORVESSA_BENCH_DESIGN set to a path, the design file is also written
// there and kept, so that the command-line tool can be timed on it.
#include "base/colour/colour_service.h"
#include "common/benchmark_main.h"
#include "common/bzip2_alone.h"
#include "common/design_xml.h"
#include "model/design_format/design_file.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr int kCards = 3000;
constexpr int kTextsPerCard = 20;
constexpr int kBoxesPerCard = 16;
constexpr int kLinesPerCard = 8;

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

const std::array<QString, 8> kTexts = {
    QStringLiteral("张伟"),
    QStringLiteral("总经理"),
    QStringLiteral("电话: 010-8888 6666"),
    QStringLiteral("手机: 138 0013 8000"),
    QStringLiteral("北京市朝阳区建国路88号"),
    QStringLiteral("E-mail: info@example.com"),
    QStringLiteral("Corvessa Design Studio"),
    QStringLiteral("www.corvessa.example"),
};
const std::array<CmykColour, 4> kInks = {MakeCmyk(0, 0, 0, 255), MakeCmyk(255, 128, 0, 40),
                                         MakeCmyk(0, 200, 200, 0), MakeCmyk(90, 0, 160, 60)};

void AddCard(COrvikMultiDoc& design, int number) {
    COrvikDoc& card = design.AppendNewCard();
    card.SetCardName(QStringLiteral("名片 %1").arg(number + 1));
    int solidFill = 0;
    for (const CmykColour ink : {kInks[1], kInks[2]}) {
        solidFill = card.options.fillStyles.Add(std::make_unique<ListOfFillStyles>(kFillSolid, ink),
                                                -1);
    }
    const int thinLine =
        card.options.styles.Add(std::make_unique<ListOfStyles>(0, 3000, kInks[3]), -1);
    for (int i = 0; i < kTextsPerCard; ++i) {
        auto text = std::make_unique<CDrawText>(&card);
        text->text = kTexts[static_cast<std::size_t>(i) % kTexts.size()];
        if (i >= static_cast<int>(kTexts.size())) {
            text->text += QStringLiteral(" %1").arg(number);
        }
        text->colour = kInks[static_cast<std::size_t>(i) % kInks.size()];
        text->displayColour = ScreenColourOf(text->colour);
        text->cornerA = DesignPoint{40.0 + (i % 2) * 420.0, 40.0 + i * 14.0};
        text->awaitingFirstPoint = false;
        card.Add(std::move(text));
    }
    for (int i = 0; i < kBoxesPerCard; ++i) {
        auto box = std::make_unique<CDrawSquare>(&card, i % 2 == 0 ? kKindRectangle : kKindEllipse);
        box->cornerA = DesignPoint{20.0 + (i % 6) * 120.0, 200.0 + (i / 6) * 30.0 + number % 40};
        box->cornerB = DesignPoint{box->cornerA.x + 90.0, box->cornerA.y + 50.0};
        box->lineStyle = static_cast<std::uint16_t>(thinLine);
        box->fillStyle = static_cast<std::uint16_t>(i % 3 == 0 ? solidFill : 0);
        card.Add(std::move(box));
    }
    for (int i = 0; i < kLinesPerCard; ++i) {
        auto line = std::make_unique<CDrawLine>(&card, kKindLine);
        line->cornerA = DesignPoint{20.0, 180.0 + i * 25.0};
        line->cornerB = DesignPoint{940.0, 180.0 + i * 25.0};
        line->lineStyle = static_cast<std::uint16_t>(thinLine);
        card.Add(std::move(line));
    }
}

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
            AddCard(design, c);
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
