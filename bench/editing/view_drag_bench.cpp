// Drags one rectangle across the 500-object card of the repaint benchmark in
// a design view of 1600 x 1000 pixels: 100 pointer moves, each handed to the
// view as a mouse event and followed by the view's own refresh, which paints
// only what the card invalidated. A full repaint of the same view is timed in
// the same run as the baseline. Counters: move_ms per pointer move (event and
// refresh), full_ms per full repaint, ratio move over full, factor, the
// supersampling the view's picture uses at this size, and differing_pixels,
// how many pixels of the picture after a drag differ from a full repaint
// (0 when partial and full repaint agree). The drag goes there and back, so
// every iteration starts from the same card.
#include "support/sample_card.h"

#include "common/benchmark_main.h"
#include "editing/tools/object_pick.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "ui/view/orvik_view.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;
constexpr int kMoves = 100;
constexpr double kStep = 3.0; // design units per move

void SendMouse(COrvikView& view, QEvent::Type type, QPoint pixel) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(pixel), view.viewport()->mapToGlobal(QPointF(pixel)), button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

long long DifferingPixels(const QImage& one, const QImage& other) {
    if (one.size() != other.size()) {
        return 1LL * one.width() * one.height();
    }
    long long count = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            count += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

template <typename Work> double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle of a rectangle's top edge: on its outline, away from its
// handles.
DesignPoint GripOf(const CDrawingObject& object) {
    return DesignPoint{(object.CornerA().x + object.CornerB().x) / 2.0, object.CornerA().y};
}

// The rectangle nearest to the middle of the page that a click on the pixel
// of its grip picks, rather than another object lying near it.
CDrawingObject* MiddleRectangle(const COrvikDoc& card) {
    const double middleX = card.details.pageWidth / 2.0;
    CDrawingObject* best = nullptr;
    for (const auto& object : card.Objects()) {
        const QPoint pixel = card.transform.ToDevice(GripOf(*object));
        if (object->KindCode() != kKindRectangle ||
            ObjectUnderPoint(card, card.transform.ToDesign(pixel.x(), pixel.y())) !=
                object.get()) {
            continue;
        }
        if (best == nullptr ||
            std::abs(object->CornerA().x - middleX) < std::abs(best->CornerA().x - middleX)) {
            best = object.get();
        }
    }
    return best;
}

void DragAcrossTheCard(benchmark::State& state) {
    COrvikMultiDoc design;
    design.NewDocument();
    FillSampleCard(*design.ActiveCard());
    COrvikDoc& card = *design.ActiveCard();
    card.grid.snap = false;
    COrvikView view(design);
    view.show();
    view.resize(kWindowWidth, kWindowHeight);
    view.resize(QSize(kWindowWidth, kWindowHeight) * 2 - view.viewport()->size());
    QApplication::processEvents();
    if (view.viewport()->size() != QSize(kWindowWidth, kWindowHeight)) {
        state.SkipWithError("the view did not take its size");
        return;
    }
    view.SetZoom(static_cast<double>(kWindowHeight) / (card.details.pageHeight + 20.0));
    view.SetScrollPosition(-10.0, -10.0, true);
    view.RepaintAll();

    const CDrawingObject* dragged = MiddleRectangle(card);
    if (dragged == nullptr) {
        state.SkipWithError("the card has no rectangle");
        return;
    }
    const DesignPoint grip = GripOf(*dragged);
    const int stepPixels = static_cast<int>(kStep * view.Zoom());
    double moveSeconds = 0.0;
    double fullSeconds = 0.0;
    long long differingPixels = 0;
    bool forward = true;
    for (auto _ : state) {
        QPoint pixel = card.transform.ToDevice(grip);
        if (!forward) {
            pixel.rx() += kMoves * stepPixels;
        }
        SendMouse(view, QEvent::MouseButtonPress, pixel);
        view.RefreshPicture();
        for (int move = 0; move < kMoves; ++move) {
            pixel.rx() += forward ? stepPixels : -stepPixels;
            moveSeconds += SecondsOf([&] {
                SendMouse(view, QEvent::MouseMove, pixel);
                benchmark::DoNotOptimize(view.RefreshPicture().constBits());
            });
        }
        SendMouse(view, QEvent::MouseButtonRelease, pixel);
        const QImage partial = view.RefreshPicture();
        fullSeconds += SecondsOf([&] { benchmark::DoNotOptimize(view.RepaintAll().constBits()); });
        const QImage full = view.RepaintAll();
        differingPixels += DifferingPixels(partial, full);
        forward = !forward;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double moveMs = moveSeconds / (iterations * kMoves) * 1000.0;
    const double fullMs = fullSeconds / iterations * 1000.0;
    state.counters["move_ms"] = moveMs;
    state.counters["full_ms"] = fullMs;
    state.counters["ratio"] = moveMs / fullMs;
    state.counters["factor"] = view.SupersamplingFactor();
    state.counters["differing_pixels"] = static_cast<double>(differingPixels) / iterations;
}

BENCHMARK(DragAcrossTheCard)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windows);
}
