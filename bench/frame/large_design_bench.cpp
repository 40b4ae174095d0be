// A company's design of many cards in the program's main window (offscreen
// platform), against the same work without a window, in the same run:
//
// - OpenInTheWindow: designs of 300, 1 000 and 3 000 cards opened with the
//   frame's OpenFile until the window has painted (as `corvessa-cli info`
//   reads them: LoadDesignFile), then closed, against LoadDesignFile of the
//   same file and destroying the design. Counters per size N: open_N_s and
//   read_N_s, open_ratio_N, close_ratio_N; growth is the window's open of
//   3 000 cards over that of 300 (10 is linear); window_MB and read_MB are
//   what the 3 000-card design adds to the resident memory, memory_ratio
//   their ratio.
// - SwitchCards: a click on the tab beside the selected one and a jump to a
//   far card (as the card menu does), each until the window has painted, on
//   designs of 300 and 3 000 cards. switch_N_ms per switch in wall time,
//   switch_N_cpu_ms in the main thread's processor time, ratio 3 000 over
//   300 in wall time.
// - BatchIntoTheOpenDesign: a 1 000-record information file applied to the
//   open design with the progress dialog, until the window has painted,
//   against BatchFromList into a design without a window (the batch of
//   `corvessa-cli batch` before it writes its file): ratio in wall time,
//   cpu_ratio in the main thread's processor time. longest_gap_ms is the
//   longest time the window's event loop did not turn during the batch.
#include "carddata/batch/batch_list.h"
#include "carddata/info/info_labels.h"
#include "carddata/info/info_map.h"
#include "common/benchmark_main.h"
#include "model/design_format/design_file.h"
#include "model/document/multi_card_document.h"
#include "support/company_design.h"
#include "ui/frame/child_frame.h"
#include "ui/frame/folder_frame.h"
#include "ui/frame/folder_tab_ctrl.h"
#include "ui/frame/main_frame.h"
#include "ui/info_commands/info_commands.h"

#include "base/services/registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSizes = {300, 1000, 3000};
constexpr int kRecords = 1000;
constexpr int kSwitches = 20;

using Clock = std::chrono::steady_clock;

template <typename Work> double SecondsOf(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// This thread's processor time: on a loaded machine steadier than wall time.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Lets the window do what it has queued: painting and deferred deletes.
void Settle() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The resident memory now, after the heap gave back what it could.
double ResidentMegabytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The company designs, written once for all benchmarks.
const std::map<int, QString>& DesignFiles() {
    static QTemporaryDir folder;
    static std::map<int, QString> paths;
    if (paths.empty()) {
        for (const int cards : kSizes) {
            COrvikMultiDoc design;
            for (int c = 0; c < cards; ++c) {
                AddCompanyCard(design, c);
            }
            const QString path = folder.filePath(QStringLiteral("company-%1.dsn").arg(cards));
            if (WriteToFile(design, path, TextForm::Text, PrintCheck::Skip)) {
                paths[cards] = path;
            }
        }
    }
    return paths;
}

class ShownFrame {
public:
    ShownFrame() : frame(registry) {
        frame.resize(1280, 800);
        frame.show();
        Settle();
    }
    CMainFrame& Frame() { return frame; }
    COrvikRegistry& Settings() { return registry; }

    // Opens path and waits for the window to show it; null when it failed.
    CChildFrame* Open(const QString& path) {
        QMdiSubWindow* child = frame.OpenFile(path);
        Settle();
        if (child == nullptr || !frame.windowTitle().contains(QFileInfo(path).fileName())) {
            return nullptr;
        }
        return frame.ActiveDesignWindow();
    }
    void CloseAll() {
        for (CChildFrame* window : frame.DesignWindows()) {
            window->parentWidget()->close();
        }
        Settle();
    }

private:
    COrvikRegistry registry;
    CMainFrame frame;
};

void OpenInTheWindow(benchmark::State& state) {
    const std::map<int, QString>& paths = DesignFiles();
    if (paths.size() != kSizes.size()) {
        state.SkipWithError("the designs could not be written");
        return;
    }
    ShownFrame shown;
    std::map<int, double> open;
    std::map<int, double> closeWindow;
    std::map<int, double> read;
    std::map<int, double> destroy;
    bool windowFirst = true;
    for (auto _ : state) {
        for (const int cards : kSizes) {
            const QString& path = paths.at(cards);
            const auto inWindow = [&] {
                CChildFrame* window = nullptr;
                open[cards] += SecondsOf([&] { window = shown.Open(path); });
                if (window == nullptr || window->Folder()->Tabs()->TabCount() != cards) {
                    state.SkipWithError("the window did not show the design");
                }
                closeWindow[cards] += SecondsOf([&] { shown.CloseAll(); });
            };
            const auto alone = [&] {
                auto design = std::make_unique<COrvikMultiDoc>();
                read[cards] += SecondsOf([&] {
                    if (!LoadDesignFile(*design, path) || design->CardCount() != cards) {
                        state.SkipWithError("the design could not be read");
                    }
                });
                destroy[cards] += SecondsOf([&] { design.reset(); });
            };
            if (windowFirst) {
                inWindow();
                alone();
            } else {
                alone();
                inWindow();
            }
        }
        windowFirst = !windowFirst;
    }
    const double runs = static_cast<double>(state.iterations());
    for (const int cards : kSizes) {
        const std::string n = std::to_string(cards);
        state.counters["open_" + n + "_s"] = open[cards] / runs;
        state.counters["read_" + n + "_s"] = read[cards] / runs;
        state.counters["open_ratio_" + n] = open[cards] / read[cards];
        state.counters["close_ratio_" + n] = closeWindow[cards] / destroy[cards];
    }
    state.counters["growth"] = open[kSizes.back()] / open[kSizes.front()];

    const QString& largest = paths.at(kSizes.back());
    double before = ResidentMegabytes();
    auto design = std::make_unique<COrvikMultiDoc>();
    LoadDesignFile(*design, largest);
    const double readMegabytes = ResidentMegabytes() - before;
    design.reset();
    before = ResidentMegabytes();
    shown.Open(largest);
    const double windowMegabytes = ResidentMegabytes() - before;
    shown.CloseAll();
    state.counters["read_MB"] = readMegabytes;
    state.counters["window_MB"] = windowMegabytes;
    state.counters["memory_ratio"] = windowMegabytes / readMegabytes;
}

// Presses the left button over tab index of the strip, as a click does.
void ClickTab(CFolderTabCtrl& tabs, int index) {
    const QPointF where(tabs.TabOutline(index).boundingRect().center());
    QMouseEvent press(QEvent::MouseButtonPress, where, tabs.mapToGlobal(where), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&tabs, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, where, tabs.mapToGlobal(where),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&tabs, &release);
}

void SwitchCards(benchmark::State& state) {
    const std::map<int, QString>& paths = DesignFiles();
    if (paths.size() != kSizes.size()) {
        state.SkipWithError("the designs could not be written");
        return;
    }
    ShownFrame shown;
    const std::array<int, 2> sizes = {kSizes.front(), kSizes.back()};
    std::map<int, double> seconds;
    std::map<int, double> processorSeconds;
    for (auto _ : state) {
        for (const int cards : sizes) {
            CChildFrame* window = shown.Open(paths.at(cards));
            if (window == nullptr) {
                state.SkipWithError("the window did not show the design");
                return;
            }
            CFolderTabCtrl& tabs = *window->Folder()->Tabs();
            const double processorStart = ThreadSeconds();
            seconds[cards] += SecondsOf([&] {
                for (int i = 0; i < kSwitches; ++i) {
                    ClickTab(tabs, i % 2 == 0 ? 1 : 0);
                    Settle();
                    window->ShowCard(i % 2 == 0 ? cards - 1 - i : i);
                    Settle();
                }
            });
            processorSeconds[cards] += ThreadSeconds() - processorStart;
            if (window->Design().ActiveIndex() != kSwitches - 1) {
                state.SkipWithError("the switches did not reach their cards");
            }
            shown.CloseAll();
        }
    }
    const double switches = static_cast<double>(state.iterations()) * 2 * kSwitches;
    for (const int cards : sizes) {
        state.counters["switch_" + std::to_string(cards) + "_ms"] =
            seconds[cards] / switches * 1000.0;
        state.counters["switch_" + std::to_string(cards) + "_cpu_ms"] =
            processorSeconds[cards] / switches * 1000.0;
    }
    state.counters["ratio"] = seconds[sizes[1]] / seconds[sizes[0]];
}

void BatchIntoTheOpenDesign(benchmark::State& state) {
    QTemporaryDir folder;
    const QString templateFolder = folder.path() + QStringLiteral("/");
    const QString listPath = folder.filePath(QStringLiteral("list.csv"));
    if (!WriteBatchTemplate(templateFolder + QStringLiteral("gold.dst")) ||
        !WriteBatchList(listPath, kRecords)) {
        state.SkipWithError("the template or the list could not be written");
        return;
    }
    ShownFrame shown;
    InfoMap map;
    InfoLabelTables labels;
    CInfoCommands info(
        &shown.Frame(), map, labels, shown.Settings(),
        [&shown]() -> COrvikMultiDoc* {
            CChildFrame* window = shown.Frame().ActiveDesignWindow();
            return window != nullptr ? &window->Design() : nullptr;
        },
        templateFolder);
    double windowSeconds = 0.0;
    double aloneSeconds = 0.0;
    double windowProcessor = 0.0;
    double aloneProcessor = 0.0;
    double longestGap = 0.0;
    bool windowFirst = true;
    for (auto _ : state) {
        const auto inWindow = [&] {
            shown.Frame().OnFileNew();
            Settle();
            CChildFrame* window = shown.Frame().ActiveDesignWindow();
            QElapsedTimer sinceTurn;
            QTimer turns;
            QObject::connect(&turns, &QTimer::timeout, [&] {
                longestGap = std::max(longestGap, static_cast<double>(sinceTurn.restart()));
            });
            turns.start(0);
            sinceTurn.start();
            const double processorStart = ThreadSeconds();
            windowSeconds += SecondsOf([&] {
                info.ApplyInfoFile(window->Design(), listPath);
                Settle();
            });
            windowProcessor += ThreadSeconds() - processorStart;
            turns.stop();
            if (window->Design().CardCount() != kRecords ||
                window->Folder()->Tabs()->TabCount() != kRecords) {
                state.SkipWithError("the batch did not make every card");
            }
            window->Design().SetModified(false);
            shown.CloseAll();
        };
        const auto alone = [&] {
            COrvikMultiDoc design;
            design.NewDocument();
            const double processorStart = ThreadSeconds();
            aloneSeconds += SecondsOf([&] {
                BatchFromList(design, listPath, {templateFolder, {}});
            });
            aloneProcessor += ThreadSeconds() - processorStart;
        };
        if (windowFirst) {
            inWindow();
            alone();
        } else {
            alone();
            inWindow();
        }
        windowFirst = !windowFirst;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["window_s"] = windowSeconds / runs;
    state.counters["alone_s"] = aloneSeconds / runs;
    state.counters["ratio"] = windowSeconds / aloneSeconds;
    state.counters["cpu_ratio"] = windowProcessor / aloneProcessor;
    state.counters["longest_gap_ms"] = longestGap;
}

BENCHMARK(OpenInTheWindow)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchCards)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BatchIntoTheOpenDesign)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windows);
}
