// Writes and reads back a design-sized XML through the enciphered container
// and, in the same run, through libbzip2 alone at the same settings. The
// "ratio" counter is container time over bzip2 time.
#include "base/streams/container_settings.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/stream_file.h"
#include "base/streams/xml_writer.h"
#include "common/bzip2_alone.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

// A coordinate pair handed to WriteAttribute as the a and b positions of texts and rectangles.
struct Point {
    double x;
    double y;
};

// About 20 MiB (20 971 520 bytes); generation stops only at the first card boundary past it, so
// the XML ends up slightly larger.
constexpr qsizetype kDesignSize = 20 * 1024 * 1024;

// Cards full of texts, shapes and picture blocks, about kDesignSize bytes.
QByteArray MakeDesignXml() {
    CStreamClipboard stream;
    CXMLWriter writer(stream);
    writer.OpenElement("DESIGN");
    // A fixed seed makes every run produce the same XML, so timings from separate runs measure the
    // same input.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        // Linear congruential step: unsigned arithmetic wraps modulo 2^32, and the shift drops the
        // low bits, whose periods are short, leaving a 24-bit value.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // The size is checked only between cards, so a whole card is still added when the content is
    // just under the limit.
    for (int card = 0; stream.Content().size() < kDesignSize; ++card) {
        writer.OpenElement("CARD");
        writer.WriteTextElement("NAME", QStringLiteral("名片 %1").arg(card));
        for (int i = 0; i < 40; ++i) {
            writer.OpenElement("TEXT");
            writer.WriteAttribute("name", QStringLiteral("姓名"));
            // Coordinates fall in 0..449 by 0..269; dividing by 1.0 turns them into doubles.
            writer.WriteAttribute("a", Point{next() % 450 / 1.0, next() % 270 / 1.0});
            writer.WriteAttribute("colour", XmlColour{next() & 0xFFFFFF});
            writer.WriteAttribute("size", (next() % 200) / 10.0);
            writer.WriteText(QStringLiteral("电话 %1 北京市海淀区 & Co.").arg(next()));
            writer.CloseElement();
            writer.OpenElement("RECTANGLE");
            writer.WriteAttribute("a", Point{next() % 450 / 1.0, next() % 270 / 1.0});
            writer.WriteAttribute("b", Point{next() % 450 / 1.0, next() % 270 / 1.0});
            writer.WriteAttribute("style", static_cast<int>(next() % 8));
            writer.CloseElement();
        }
        // In each 64-byte run the first 48 bytes repeat i / 64 and the last 16 are random, e.g. i
        // = 130 gives 2 while i = 120 gives next(), so the block is partly compressible.
        QByteArray picture(6000, '\0');
        for (qsizetype i = 0; i < picture.size(); ++i) {
            picture[i] = static_cast<char>(i % 64 < 48 ? i / 64 : next());
        }
        writer.OpenElement("PICTURE");
        writer.WriteBinaryElement(picture);
        writer.CloseElement();
        writer.CloseElement();
    }
    writer.CloseElement();
    return stream.Content();
}

const QByteArray& DesignXml() {
    // Built once on first use and shared by both benchmarks, so generating the XML never falls
    // inside a timed region.
    static const QByteArray xml = MakeDesignXml();
    return xml;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

QByteArray ContainerWrite(const QByteArray& plain) {
    // Both directions work on in-memory buffers, so disk speed stays out of the timing.
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    CStreamFile stream(archive, CStreamFile::Direction::Writing, CStreamFile::kEnciphered,
                       ContainerSettings::BuiltIn());
    stream.Write(plain.constData(), static_cast<std::size_t>(plain.size()));
    stream.Close();
    return archive.data();
}

// Takes the bytes by value because QBuffer needs a non-const QByteArray to point at.
QByteArray ContainerRead(QByteArray stored) {
    QBuffer archive(&stored);
    archive.open(QIODevice::ReadOnly);
    CStreamFile stream(archive, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                       ContainerSettings::BuiltIn());
    return stream.ReadAll();
}

// Runs both in the given order, so that alternating iterations cancel out
// any advantage of going first or second.
template <typename Baseline, typename Container>
void TimeBoth(Baseline baselineRun, Container containerRun, bool containerFirst, double& baseline,
              double& container) {
    // The baseline always runs in the middle; the container runs before or after it depending on
    // the flag.
    if (containerFirst) {
        auto start = Clock::now();
        containerRun();
        container += Seconds(start);
    }
    auto start = Clock::now();
    baselineRun();
    baseline += Seconds(start);
    if (!containerFirst) {
        start = Clock::now();
        containerRun();
        container += Seconds(start);
    }
}

void ReportRatio(benchmark::State& state, double container, double baseline) {
    state.counters["container_s"] = container / static_cast<double>(state.iterations());
    state.counters["bzip2_s"] = baseline / static_cast<double>(state.iterations());
    // A ratio of totals equals the ratio of per-iteration means; above 1 means the container is
    // slower.
    state.counters["ratio"] = container / baseline;
    state.counters["xml_MB"] = static_cast<double>(DesignXml().size()) / 1e6;
}

void BM_ContainerWriteAgainstBzip2(benchmark::State& state) {
    const QByteArray& xml = DesignXml();
    double container = 0;
    double baseline = 0;
    // Starts false, so the first iteration times bzip2 first; the flag then alternates each
    // iteration.
    bool containerFirst = false;
    for (auto _ : state) {
        TimeBoth([&] { benchmark::DoNotOptimize(Bzip2Compress(xml)); },
                 [&] { benchmark::DoNotOptimize(ContainerWrite(xml)); }, containerFirst, baseline,
                 container);
        containerFirst = !containerFirst;
    }
    ReportRatio(state, container, baseline);
}

void BM_ContainerReadAgainstBzip2(benchmark::State& state) {
    const QByteArray& xml = DesignXml();
    const QByteArray packed = Bzip2Compress(xml);
    const QByteArray stored = ContainerWrite(xml);
    // Both paths must reproduce the XML exactly before any timing, so a broken round trip is
    // reported rather than timed.
    if (ContainerRead(stored) != xml || Bzip2Decompress(packed, xml.size()) != xml) {
        state.SkipWithError("round trip differs");
        return;
    }
    double container = 0;
    double baseline = 0;
    bool containerFirst = false;
    for (auto _ : state) {
        TimeBoth([&] { benchmark::DoNotOptimize(Bzip2Decompress(packed, xml.size())); },
                 [&] { benchmark::DoNotOptimize(ContainerRead(stored)); }, containerFirst, baseline,
                 container);
        containerFirst = !containerFirst;
    }
    ReportRatio(state, container, baseline);
}

// Even iteration counts give each order the same number of runs.
BENCHMARK(BM_ContainerWriteAgainstBzip2)->Unit(benchmark::kSecond)->Iterations(4);
BENCHMARK(BM_ContainerReadAgainstBzip2)->Unit(benchmark::kSecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
