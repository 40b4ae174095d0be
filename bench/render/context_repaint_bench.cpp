// Repaints a real card of 500 objects (texts with CJK characters in several
// fonts and directions, rectangles and ellipses with line styles and solid or
// hatch fills, lines, polygons with curved edges and typed bezier paths) as
// the view does: a white fill, every object's Draw bottom first and the
// design frame, through a fresh context on an off-screen image of a
// 1600 x 1000 window at 2x supersampling. A partial update clips the device
// to the updated area and draws everything, the clip discarding the rest.
// The same shapes and texts drawn with plain painter calls (a new pen, brush
// and font per object, no caches, no fitting) run in the same iteration as
// the baseline. Counters: context_ms and painter_ms per repaint, ratio is
// context over painter. EmptyFrame times filling the supersampled image and
// reducing it onto the window, the floor under any repaint.
#include "support/sample_card.h"

#include "base/graphics/device_context.h"
#include "common/benchmark_main.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "objects/kinds/text_geometry.h"
#include "render/context/context.h"
#include "render/context/design_frame.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QRegion>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;
constexpr int kSupersampling = 2;
constexpr int kAreaSide = 100;
constexpr double kThicknessPerDesignUnit = 2000.0;
// Where the design frame's two faces overlap and how far inside the outline
// its inner line lies, as the card draws it.
constexpr int kFaceInset = 500;
constexpr int kInnerMargin = 5;

// The card's objects as plain shapes for the baseline, read once.
struct PlainStroke {
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
    double designWidth = 1.0;
};
struct PlainFill {
    QColor colour;
    Qt::BrushStyle style = Qt::NoBrush;
};
struct PlainText {
    QString text;
    QString face;
    int designHeight = 0;
    int weight = 400;
    int direction = kTextRight;
    QColor colour;
    DesignPoint anchor;
};
struct PlainBox {
    DesignRect box;
    bool ellipse = false;
};
struct PlainOutline {
    std::vector<DesignPoint> points; // absolute
};
struct PlainPath {
    std::vector<PathPoint> points; // absolute
};
struct PlainItem {
    PlainStroke stroke;
    PlainFill fill;
    std::variant<PlainText, PlainBox, PlainOutline, PlainPath> shape;
};

QColor Colour(ScreenColour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

PlainStroke StrokeOf(const ListOfStyles& style) {
    static constexpr std::array<Qt::PenStyle, 6> kStyles = {
        Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    PlainStroke stroke;
    stroke.colour = Colour(style.displayColour);
    stroke.style = kStyles[static_cast<std::size_t>(std::clamp(style.lineStyle, 0, 5))];
    stroke.designWidth = std::round(style.thickness / kThicknessPerDesignUnit);
    return stroke;
}

PlainFill FillOf(const COrvikDoc& card, std::uint16_t index) {
    static constexpr std::array<Qt::BrushStyle, 7> kStyles = {
        Qt::SolidPattern, Qt::HorPattern,   Qt::VerPattern,      Qt::FDiagPattern,
        Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const ListOfFillStyles& fill = card.options.fillStyles.Get(index);
    if (index == 0 || fill.fillIndex < kFillSolid || fill.fillIndex > kLastHatchFill) {
        return {};
    }
    return {Colour(fill.displayColour), kStyles[static_cast<std::size_t>(fill.fillIndex)]};
}

std::vector<PlainItem> PlainShapes(const COrvikDoc& card) {
    std::vector<PlainItem> items;
    for (const auto& object : card.Objects()) {
        PlainItem item;
        if (const auto* text = dynamic_cast<const CDrawText*>(object.get())) {
            const LOGFONTW& font = card.options.fonts.Get(text->fontIndex).font;
            QString characters = text->text;
            item.shape = PlainText{characters.remove(QLatin1Char('`')),
                                   FaceNameOf(font),
                                   std::abs(font.lfHeight),
                                   font.lfWeight,
                                   text->direction,
                                   Colour(text->displayColour),
                                   text->CornerA()};
        } else if (const auto* box = dynamic_cast<const CDrawSquare*>(object.get())) {
            item.stroke = StrokeOf(card.options.styles.Get(box->lineStyle));
            item.fill = FillOf(card, box->fillStyle);
            item.shape =
                PlainBox{DesignRect(box->CornerA(), box->CornerB()), box->kind == kKindEllipse};
        } else if (const auto* line = dynamic_cast<const CDrawLine*>(object.get())) {
            item.stroke = StrokeOf(card.options.styles.Get(line->lineStyle));
            item.shape = PlainOutline{{line->CornerA(), line->CornerB()}};
        } else if (const auto* polygon = dynamic_cast<const CDrawPolygon*>(object.get())) {
            item.stroke = StrokeOf(card.options.styles.Get(polygon->lineStyle));
            item.fill = FillOf(card, polygon->fillStyle);
            const DesignPoint at = polygon->CornerA();
            if (polygon->pathType == kPathTypeBezier) {
                PlainPath path;
                for (const PolygonVertex& vertex : polygon->vertices) {
                    path.points.push_back({vertex.x + at.x, vertex.y + at.y, vertex.segment});
                }
                item.shape = std::move(path);
            } else {
                PlainOutline outline;
                for (const DesignPoint& point : polygon->outline) {
                    outline.points.push_back({point.x + at.x, point.y + at.y});
                }
                item.shape = std::move(outline);
            }
        } else {
            continue;
        }
        items.push_back(std::move(item));
    }
    return items;
}

void DrawPlainText(QPainter& painter, const DesignTransform& transform, const PlainText& text) {
    QFont font(text.face);
    font.setPixelSize(std::max(1, static_cast<int>(text.designHeight * transform.scale)));
    font.setWeight(text.weight >= 700 ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(text.colour);
    const QPoint anchor = transform.ToDevice(text.anchor);
    if (text.direction == kTextRight) {
        painter.drawText(anchor, text.text);
        return;
    }
    painter.save();
    painter.translate(anchor);
    painter.rotate(text.direction == kTextUp ? -90 : 90);
    painter.drawText(QPoint(0, 0), text.text);
    painter.restore();
}

QPolygon Mapped(const DesignTransform& transform, const std::vector<DesignPoint>& points) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const DesignPoint& point : points) {
        polygon << transform.ToDevice(point);
    }
    return polygon;
}

QPainterPath MappedPath(const DesignTransform& transform, const std::vector<PathPoint>& points) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at = transform.ToDevice(points[i].x, points[i].y);
        if (points[i].type == kSegmentMove) {
            path.moveTo(at);
        } else if (points[i].type == kSegmentBezier && i + 2 < points.size()) {
            path.cubicTo(at, transform.ToDevice(points[i + 1].x, points[i + 1].y),
                         transform.ToDevice(points[i + 2].x, points[i + 2].y));
            i += 2;
            if (points[i].type == kSegmentCloseBezier) {
                path.closeSubpath();
            }
        } else {
            path.lineTo(at);
            if (points[i].type == kSegmentCloseLine) {
                path.closeSubpath();
            }
        }
    }
    return path;
}

// The same picture drawn directly: a new pen, brush and font per object.
void DrawPlain(QPainter& painter, const DesignTransform& transform,
               const std::vector<PlainItem>& items, const COrvikDoc& card) {
    for (const PlainItem& item : items) {
        if (const auto* text = std::get_if<PlainText>(&item.shape)) {
            DrawPlainText(painter, transform, *text);
            continue;
        }
        QPen pen(item.stroke.colour,
                 std::max(1, static_cast<int>(transform.scale * item.stroke.designWidth)),
                 item.stroke.style);
        painter.setPen(pen);
        painter.setBrush(QBrush(item.fill.colour, item.fill.style));
        const bool filled = item.fill.style != Qt::NoBrush;
        if (const auto* box = std::get_if<PlainBox>(&item.shape)) {
            const QRect rect(transform.ToDevice(box->box.x1, box->box.y1),
                             transform.ToDevice(box->box.x2, box->box.y2));
            if (box->ellipse) {
                painter.drawEllipse(rect.normalized());
            } else {
                painter.drawRect(rect.normalized());
            }
        } else if (const auto* outline = std::get_if<PlainOutline>(&item.shape)) {
            const QPolygon polygon = Mapped(transform, outline->points);
            if (filled && polygon.size() > 2) {
                painter.drawPolygon(polygon, Qt::WindingFill);
            } else {
                painter.drawPolyline(polygon);
            }
        } else if (const auto* path = std::get_if<PlainPath>(&item.shape)) {
            painter.drawPath(MappedPath(transform, path->points));
        }
    }
    // The design frame: two overlapping faces, each an outline, an inner line
    // and four corner ticks.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    const int width = card.details.pageWidth;
    const int height = card.details.pageHeight;
    const int m = kInnerMargin;
    for (const int left : {0, kFaceInset}) {
        const int right = left == 0 ? width - kFaceInset : width;
        const std::vector<DesignPoint> outer = {{double(left), 0},
                                                {double(right), 0},
                                                {double(right), double(height)},
                                                {double(left), double(height)},
                                                {double(left), 0}};
        const std::vector<DesignPoint> inner = {{double(left + m), double(m)},
                                                {double(right - m), double(m)},
                                                {double(right - m), double(height - m)},
                                                {double(left + m), double(height - m)},
                                                {double(left + m), double(m)}};
        painter.drawPolyline(Mapped(transform, outer));
        painter.drawPolyline(Mapped(transform, inner));
        for (std::size_t corner = 0; corner < 4; ++corner) {
            painter.drawLine(transform.ToDevice(outer[corner]), transform.ToDevice(inner[corner]));
        }
    }
}

// The view erases what it repaints; under a device clip only the area.
void FillWhite(QImage& image) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
}

void DrawThroughContext(QImage& image, const COrvikDoc& card, const DesignTransform& transform) {
    FillWhite(image);
    DeviceContext device(image);
    CContext context(device, transform);
    for (const auto& object : card.Objects()) {
        object->Draw(context, ObjectDrawMode::kNormal);
    }
    DrawDesignFrame(card, context);
}

void DrawWithPainter(QImage& image, const COrvikDoc& card, const DesignTransform& transform,
                     const std::vector<PlainItem>& items) {
    FillWhite(image);
    QPainter painter(&image);
    DrawPlain(painter, transform, items, card);
}

// The page fitted to the window's height at 2x supersampling, with a small
// margin above and to the left of it.
DesignTransform WindowTransform(const COrvikDoc& card) {
    DesignTransform transform;
    transform.SetZoom(static_cast<double>(kWindowHeight) * kSupersampling /
                      (card.details.pageHeight + 20.0));
    transform.SetOrigin(-10.0, -10.0);
    return transform;
}

// Whether the repaint reached the clipped area: its top row was erased or
// drawn over.
bool PaintedInside(const QImage& image, const QRect& clip) {
    for (int x = clip.left(); x <= clip.right(); ++x) {
        if (image.pixel(x, clip.top()) != qRgb(0, 0, 0)) {
            return true;
        }
    }
    return false;
}

template <typename Draw> double SecondsOf(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `area` in window pixels; an empty area repaints the whole window.
void RunRepaint(benchmark::State& state, const QRect& area) {
    const auto card = std::make_unique<COrvikDoc>();
    FillSampleCard(*card);
    const DesignTransform transform = WindowTransform(*card);
    QImage image(kWindowWidth * kSupersampling, kWindowHeight * kSupersampling,
                 QImage::Format_RGB32);
    image.fill(Qt::black);
    // A text computes its width and far corner on its first paint; that
    // happens once per card, not per repaint.
    DrawThroughContext(image, *card, transform);
    const std::vector<PlainItem> items = PlainShapes(*card);

    if (!area.isEmpty()) {
        const QRect clip(area.topLeft() * kSupersampling, area.size() * kSupersampling);
        image.fill(Qt::black);
        image.paintEngine()->setSystemClip(QRegion(clip));
        DrawThroughContext(image, *card, transform);
        const QPoint outside = clip.topLeft() - QPoint(1, 1);
        if (image.pixel(outside) != qRgb(0, 0, 0) || !PaintedInside(image, clip)) {
            state.SkipWithError("the device clip does not hold");
            return;
        }
    }

    double contextSeconds = 0.0;
    double painterSeconds = 0.0;
    bool contextFirst = true;
    for (auto _ : state) {
        const auto context = [&] { DrawThroughContext(image, *card, transform); };
        const auto plain = [&] { DrawWithPainter(image, *card, transform, items); };
        // Alternating the order keeps either side from always finding warm
        // caches left by the other.
        if (contextFirst) {
            contextSeconds += SecondsOf(context);
            painterSeconds += SecondsOf(plain);
        } else {
            painterSeconds += SecondsOf(plain);
            contextSeconds += SecondsOf(context);
        }
        contextFirst = !contextFirst;
        benchmark::DoNotOptimize(image.constBits());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["context_ms"] = contextSeconds / iterations * 1000.0;
    state.counters["painter_ms"] = painterSeconds / iterations * 1000.0;
    state.counters["ratio"] = contextSeconds / painterSeconds;
}

void FullRepaint(benchmark::State& state) {
    RunRepaint(state, QRect());
}

void AreaRepaint(benchmark::State& state) {
    RunRepaint(state, QRect(700, 450, kAreaSide, kAreaSide));
}

// Nothing drawn: the white fill of the supersampled image, its smooth
// reduction onto the window, and a plain copy of it at full size.
void EmptyFrame(benchmark::State& state) {
    QImage image(kWindowWidth * kSupersampling, kWindowHeight * kSupersampling,
                 QImage::Format_RGB32);
    QImage window(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    QImage copy(image.size(), QImage::Format_RGB32);
    double fillSeconds = 0.0;
    double reduceSeconds = 0.0;
    double copySeconds = 0.0;
    for (auto _ : state) {
        fillSeconds += SecondsOf([&] { FillWhite(image); });
        reduceSeconds += SecondsOf([&] {
            QPainter painter(&window);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(window.rect(), image);
        });
        copySeconds += SecondsOf([&] {
            QPainter painter(&copy);
            painter.drawImage(QPoint(0, 0), image);
        });
        benchmark::DoNotOptimize(window.constBits());
        benchmark::DoNotOptimize(copy.constBits());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["fill_ms"] = fillSeconds / iterations * 1000.0;
    state.counters["reduce_ms"] = reduceSeconds / iterations * 1000.0;
    state.counters["copy_ms"] = copySeconds / iterations * 1000.0;
}

BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(AreaRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, ApplicationKind::Windowless);
}
