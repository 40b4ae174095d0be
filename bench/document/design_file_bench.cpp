// Opens and saves a design of 100 cards with 20 objects each and 5 embedded
// 2-megapixel JPEG photos, against bzip2 compressing and decompressing the
// same XML alone in the same run. Peak memory is measured in a child process
// per step, so that each step's peak is its own. Saves a design of staff
// cards with its texts as outlines against bzip2 compressing that XML alone.
#include "common/benchmark_main.h"
#include "common/bzip2_alone.h"
#include "common/design_xml.h"
#include "model/design_format/design_file.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_meta_file.h"
#include "support/company_design.h"
#include "objects/kinds/draw_square.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {

// 100 cards of 20 objects give 2 000 objects: object 0 on cards 0 to 4 is a photo, and the other 1
// 995 are squares.
constexpr int kCards = 100;
constexpr int kObjectsPerCard = 20;
constexpr int kPhotos = 5;
constexpr int kOutlineCards = 20;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A photo-like picture: smooth colour with noise, which JPEG cannot shrink
// to nothing.
QString WritePhoto(const QTemporaryDir& folder, int number) {
    // 1632 × 1224 = 1 997 568 pixels, about 2 megapixels.
    QImage image(1632, 1224, QImage::Format_RGB32);
    // Each photo number seeds its own noise: photo 0 starts at 977, photo 1 at 1954, so the five
    // photos differ.
    std::uint32_t seed = 977u * static_cast<std::uint32_t>(number + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A linear congruential step; unsigned arithmetic wraps modulo 2^32, and that wrapping
            // is part of the sequence.
            seed = seed * 1664525u + 1013904223u;
            // The top 5 bits of the seed, so the noise runs from 0 to 31.
            const int noise = static_cast<int>(seed >> 27);
            // Each channel is a slow gradient, plus noise in red and green, masked to 0 to 255.
            row[x] = qRgb((x / 7 + noise) & 255, (y / 5 + noise) & 255, ((x + y) / 9) & 255);
        }
    }
    const QString path = folder.filePath(QStringLiteral("photo%1.jpg").arg(number));
    // Throws, so a design missing a photo can never be measured.
    if (!image.save(path, "JPG", 90)) {
        throw std::runtime_error("the photo could not be written");
    }
    return path;
}

void MakeDesign(COrvikMultiDoc& design, const QTemporaryDir& folder) {
    for (int c = 0; c < kCards; ++c) {
        COrvikDoc& card = design.AppendNewCard();
        for (int i = 0; i < kObjectsPerCard; ++i) {
            std::unique_ptr<CDrawingObject> object;
            if (i == 0 && c < kPhotos) {
                auto photo = std::make_unique<CDrawMetaFile>(&card);
                if (!photo->SetImageFromFile(WritePhoto(folder, c))) {
                    throw std::runtime_error("the photo could not be read");
                }
                // The photo is sized to its image before it is added, rather than left at a
                // default box.
                photo->SizeToImage();
                object = std::move(photo);
            } else {
                // Odd positions give rectangles and even positions give ellipses.
                auto square = std::make_unique<CDrawSquare>(&card, i % 2 != 0 ? kKindRectangle
                                                                              : kKindEllipse);
                // For card 3 and object 2, corner A is (18, 11) and corner B is (58, 36). c % 50
                // keeps the y offset under 50.
                square->SetCornerA(DesignPoint{i * 9.0, c % 50 + i * 4.0});
                square->SetCornerB(DesignPoint{i * 9.0 + 40.0, c % 50 + i * 4.0 + 25.0});
                object = std::move(square);
            }
            card.Add(std::move(object));
        }
    }
}

// ru_maxrss is the process's high-water resident size, in kilobytes on Linux.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// How far step raises the peak resident memory of a child process, in MB.
double PeakGrowthMegabytes(const std::function<void()>& step) {
    // The pipe carries one long, the growth, from the child back to the parent.
    int channel[2];
    if (pipe(channel) != 0) {
        throw std::runtime_error("no pipe");
    }
    // The step runs in a forked child, so any memory it takes ends with that child and never
    // raises the benchmark process's own peak for the steps after it.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const long before = PeakKilobytes();
        step();
        // Growth is how far the step raised the peak. A step that stays below the peak the child
        // already had reports 0.
        const long growth = PeakKilobytes() - before;
        const ssize_t written = write(channel[1], &growth, sizeof growth);
        // _exit ends the child at once, without running exit handlers or destroying the statics it
        // copied from the parent.
        _exit(written == sizeof growth ? 0 : 1);
    }
    close(channel[1]);
    long growth = 0;
    const ssize_t got = read(channel[0], &growth, sizeof growth);
    close(channel[0]);
    // Reaps the child before the result is checked, so even a failed step leaves no zombie
    // process.
    waitpid(child, nullptr, 0);
    if (got != sizeof growth) {
        throw std::runtime_error("the child reported nothing");
    }
    // Kilobytes to MB: 51 200 becomes 50.
    return static_cast<double>(growth) / 1024.0;
}

// Saves design to path, adding the seconds it took to seconds; false, with
// the benchmark stopped, when the save failed.
bool TimeSave(benchmark::State& state, COrvikMultiDoc& design, const QString& path,
              TextForm texts, double& seconds) {
    // Time is added only when the save succeeds; a failed save stops the benchmark with nothing
    // added.
    const Clock::time_point start = Clock::now();
    if (!WriteToFile(design, path, texts, PrintCheck::Skip)) {
        state.SkipWithError("save failed");
        return false;
    }
    seconds += Seconds(start);
    return true;
}

void BM_DesignOpenSaveAgainstBzip2(benchmark::State& state) {
    QTemporaryDir folder;
    COrvikMultiDoc design;
    // The design is built once, outside the loop, so its construction and photo encoding are never
    // timed.
    MakeDesign(design, folder);
    const QString path = folder.filePath(QStringLiteral("design.dsn"));
    // The bzip2 side compresses exactly this XML, the content the save writes inside its
    // container.
    const QByteArray xml = DesignXml(design);
    double openSeconds = 0.0;
    double saveSeconds = 0.0;
    double compressSeconds = 0.0;
    double decompressSeconds = 0.0;
    for (auto _ : state) {
        // The save comes first, so the file the open reads is the one written in this iteration.
        if (!TimeSave(state, design, path, TextForm::Text, saveSeconds)) {
            return;
        }

        Clock::time_point start = Clock::now();
        COrvikMultiDoc opened;
        if (!LoadDesignFile(opened, path)) {
            state.SkipWithError("open failed");
            return;
        }
        openSeconds += Seconds(start);

        start = Clock::now();
        const QByteArray packed = Bzip2Compress(xml);
        compressSeconds += Seconds(start);
        start = Clock::now();
        // Decompresses what this iteration compressed, and uses the size so the call is not
        // optimised away.
        benchmark::DoNotOptimize(Bzip2Decompress(packed, xml.size()).size());
        decompressSeconds += Seconds(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_s"] = openSeconds / runs;
    state.counters["save_s"] = saveSeconds / runs;
    state.counters["bzip2_decompress_s"] = decompressSeconds / runs;
    state.counters["bzip2_compress_s"] = compressSeconds / runs;
    // Each file step is paired with its bzip2 counterpart: opening with decompressing, and saving
    // with compressing.
    state.counters["open_ratio"] = openSeconds / decompressSeconds;
    state.counters["save_ratio"] = saveSeconds / compressSeconds;
    state.counters["xml_MB"] = static_cast<double>(xml.size()) / (1024.0 * 1024.0);

    // Peaks are measured once, after timing, each in its own child.
    const double openPeak = PeakGrowthMegabytes([&path] {
        COrvikMultiDoc opened;
        LoadDesignFile(opened, path);
    });
    const double decompressPeak =
        PeakGrowthMegabytes([&xml] { Bzip2Decompress(Bzip2Compress(xml), xml.size()); });
    state.counters["open_peak_MB"] = openPeak;
    state.counters["bzip2_peak_MB"] = decompressPeak;
    state.counters["peak_ratio"] = openPeak / decompressPeak;
}

// 100 undoable moves of a photo against 100 of a rectangle: the undo copies
// share the photo's data, so both cost about the same.
void BM_UndoMovesOfAPhoto(benchmark::State& state) {
    QTemporaryDir folder;
    const QString photoPath = WritePhoto(folder, 0);
    // Returns the peak growth, in MB, of one child that adds either the photo or a rectangle and
    // then moves it 100 times.
    const auto moves = [&photoPath](bool photo) {
        return PeakGrowthMegabytes([&photoPath, photo] {
            COrvikMultiDoc design;
            COrvikDoc& card = design.AppendNewCard();
            std::unique_ptr<CDrawingObject> object;
            if (photo) {
                auto picture = std::make_unique<CDrawMetaFile>(&card);
                picture->SetImageFromFile(photoPath);
                object = std::move(picture);
            } else {
                object = std::make_unique<CDrawSquare>(&card, kKindRectangle);
            }
            // Add returns a pointer to the object it now owns, which is used here to select it.
            CDrawingObject* added = card.Add(std::move(object));
            card.Select(added);
            for (int i = 0; i < 100; ++i) {
                // A new undo level before each move gives 100 levels.
                card.StartUndoLevel();
                card.MoveSelection(1.0, 1.0);
            }
        });
    };
    double photoGrowth = 0.0;
    double rectangleGrowth = 0.0;
    for (auto _ : state) {
        // Each call forks its own child, so each kind starts from the same parent state and the
        // photo run does not raise the rectangle's baseline.
        photoGrowth = moves(true);
        rectangleGrowth = moves(false);
    }
    state.counters["photo_moves_MB"] = photoGrowth;
    state.counters["rectangle_moves_MB"] = rectangleGrowth;
}

// Texts as outlines write long, repetitive point lists, which bzip2 sorts
// slowly; the design file's own work is small beside it. The same XML is
// also compressed at work factor 30, the library's default, for comparison.
void BM_OutlinesAgainstBzip2(benchmark::State& state) {
    QTemporaryDir folder;
    COrvikMultiDoc design;
    for (int number = 0; number < kOutlineCards; ++number) {
        // Each card gets its own number, so the 20 cards are not identical.
        AddCompanyCard(design, number);
    }
    const QString path = folder.filePath(QStringLiteral("curves.dsn"));
    const QByteArray xml = DesignXml(design, TextForm::Outlines);
    double saveSeconds = 0.0;
    double compressSeconds = 0.0;
    double defaultSeconds = 0.0;
    for (auto _ : state) {
        if (!TimeSave(state, design, path, TextForm::Outlines, saveSeconds)) {
            return;
        }
        Clock::time_point start = Clock::now();
        // Uses the container's default work factor, kBzip2WorkFactor; the next call uses 30 on the
        // same XML.
        benchmark::DoNotOptimize(Bzip2Compress(xml).size());
        compressSeconds += Seconds(start);
        start = Clock::now();
        benchmark::DoNotOptimize(Bzip2Compress(xml, 30).size());
        defaultSeconds += Seconds(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["outlines_s"] = saveSeconds / runs;
    state.counters["bzip2_s"] = compressSeconds / runs;
    state.counters["bzip2_wf30_s"] = defaultSeconds / runs;
    // The save with outlines against compressing its XML at the container's work factor.
    state.counters["ratio"] = saveSeconds / compressSeconds;
    state.counters["xml_MB"] = static_cast<double>(xml.size()) / (1024.0 * 1024.0);
}

// Each benchmark runs a fixed number of iterations; the undo one runs once, since each run already
// forks two children.
BENCHMARK(BM_DesignOpenSaveAgainstBzip2)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlinesAgainstBzip2)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoMovesOfAPhoto)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Returns 2 when the program cannot be started, 1 on unknown arguments, and 0 otherwise.
int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windowless);
}
