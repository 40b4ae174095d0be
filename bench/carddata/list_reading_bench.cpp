// Reads information files of growing size through BatchFromList, records
// without a template so that only the reading and the record maps are timed:
// rows from 10 000 to 160 000 of 10 columns, and one record of 10 to 1 000
// columns (the most a line may have). Each size is reported as its time per
// row (or per column) over that of the smallest size of the same run, so a
// ratio near 1 means linear growth. The peak resident size after each run
// shows that memory does not grow with the rows.
#include "carddata/batch/batch_list.h"
#include "common/benchmark_main.h"
#include "model/document/multi_card_document.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

bool WriteList(const QString& path, int rows, int columns) {
    QByteArray keys = "姓名";
    QByteArray prefixes;
    QByteArray record = "张伟";
    for (int column = 1; column < columns; ++column) {
        keys += ",c" + QByteArray::number(column);
        prefixes += ",";
        record += ",值" + QByteArray::number(column);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(keys + "\n" + prefixes + "\n");
    for (int row = 0; row < rows; ++row) {
        file.write(record + "\n");
    }
    return file.error() == QFileDevice::NoError;
}

double ReadSeconds(const QString& path) {
    COrvikMultiDoc design;
    const Clock::time_point start = Clock::now();
    BatchFromList(design, path, {});
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Seconds per unit (row or column) of a list of rows x columns.
double SecondsPerUnit(const QTemporaryDir& folder, int rows, int columns, int units) {
    const QString path = folder.filePath(QStringLiteral("list.csv"));
    if (!WriteList(path, rows, columns)) {
        return -1;
    }
    return ReadSeconds(path) / units;
}

void BM_ListRows(benchmark::State& state) {
    QTemporaryDir folder;
    constexpr int kBaseRows = 10000;
    const auto rows = static_cast<int>(state.range(0));
    double ratio = 0;
    for (auto _ : state) {
        const double base = SecondsPerUnit(folder, kBaseRows, 10, kBaseRows);
        ratio += SecondsPerUnit(folder, rows, 10, rows) / base;
    }
    state.counters["per_row_ratio"] = ratio / static_cast<double>(state.iterations());
    state.counters["peak_kb"] = static_cast<double>(PeakKilobytes());
}

void BM_ListColumns(benchmark::State& state) {
    QTemporaryDir folder;
    constexpr int kBaseColumns = 10;
    constexpr int kRows = 200;
    const auto columns = static_cast<int>(state.range(0));
    double ratio = 0;
    for (auto _ : state) {
        const double base = SecondsPerUnit(folder, kRows, kBaseColumns, kBaseColumns);
        ratio += SecondsPerUnit(folder, kRows, columns, columns) / base;
    }
    state.counters["per_column_ratio"] = ratio / static_cast<double>(state.iterations());
}

BENCHMARK(BM_ListRows)->Arg(10000)->Arg(40000)->Arg(160000)->Iterations(3)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_ListColumns)->Arg(10)->Arg(100)->Arg(1000)->Iterations(3)->Unit(
    benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windowless);
}
