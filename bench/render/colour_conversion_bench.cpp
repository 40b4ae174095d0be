// Converts 1 000 000 distinct CMYK values to screen colours one by one, as
// objects do when they read their colours, and in one batch call, in the same
// run. The "ratio" counter is one-by-one time over batch time.
#include "base/colour/colour_service.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kColourCount = 1'000'000;

std::vector<CmykColour> DistinctColours() {
    std::vector<CmykColour> colours(kColourCount);
    for (std::uint32_t i = 0; i < kColourCount; ++i) {
        colours[i] = CmykColour(i * 4294u); // distinct, spread over all four inks
    }
    return colours;
}

void ConvertMillionCmyk(benchmark::State& state) {
    const ColourService service(QStringLiteral(CORVESSA_PROFILE_DIR));
    if (!service.HasTransform(ColourService::kCmykToRgb)) {
        state.SkipWithError("the CMYK profile is missing");
        return;
    }
    const std::vector<CmykColour> colours = DistinctColours();
    std::vector<ScreenColour> screen(colours.size());
    double oneByOneSeconds = 0.0;
    double batchSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            service.CmykToRgb(colours[i], screen[i]);
        }
        const auto middle = std::chrono::steady_clock::now();
        service.CmykToRgb(colours, screen);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(screen.data());
        const double oneByOne = std::chrono::duration<double>(middle - start).count();
        const double batch = std::chrono::duration<double>(end - middle).count();
        oneByOneSeconds += oneByOne;
        batchSeconds += batch;
        state.SetIterationTime(oneByOne + batch);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["one_by_one_ms"] = oneByOneSeconds / iterations * 1e3;
    state.counters["batch_ms"] = batchSeconds / iterations * 1e3;
    state.counters["ratio"] = batchSeconds > 0.0 ? oneByOneSeconds / batchSeconds : 0.0;
}
BENCHMARK(ConvertMillionCmyk)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
