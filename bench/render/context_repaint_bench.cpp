// Repaints a card of 500 mixed drawing operations (texts with CJK characters
// through the fitted text output, rectangles and ellipses with line styles and
// hatch fills, polygons with curved edges and bezier paths) through the
// drawing context, as the view does: a fresh context per paint on an
// off-screen image of a 1600 x 1000 window at 2x supersampling. The same work
// with plain painter calls (no caches, no fitting) runs in the same iteration
// as the baseline. Counters: context_ms and painter_ms per repaint, ratio is
// context over painter.
#include "render/context.h"
#include "render/platform/device_context.h"
#include "render/platform/font_map.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kObjectCount = 500;
constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;
constexpr int kSupersampling = 2;
constexpr double kPageWidth = 1485.0;
constexpr double kPageHeight = 1050.0;
constexpr int kAreaSide = 100;
constexpr int kCurveSamples = 22;

enum class Kind { Text, Rectangle, Ellipse, Polygon, Path };

struct Operation {
    Kind kind = Kind::Text;
    DesignRect box;
    // Resource entries are not copied or moved; each operation keeps its own.
    std::unique_ptr<ListOfStyles> line = std::make_unique<ListOfStyles>();
    std::unique_ptr<ListOfFillStyles> fill = std::make_unique<ListOfFillStyles>();
    bool filled = false;
    QString text;
    LOGFONTW font;
    int direction = 3;
    double spacing = 0.0;
    ScreenColour textColour = 0;
    std::vector<DesignPoint> outline;
    std::vector<PathPoint> path;
};

const QString kTexts[] = {
    QStringLiteral("张伟 总经理"),
    QStringLiteral("电话: 010-8888 6666"),
    QStringLiteral("Corvessa Design"),
    QStringLiteral("北京市朝阳区建国路88号"),
    QStringLiteral("E-mail: info@example.com"),
    QStringLiteral("名片 `设计 studio"),
};

// A quadratic bend between two points, sampled as the polygon object does.
void AppendBentEdge(std::vector<DesignPoint>& outline, DesignPoint from, DesignPoint to,
                    double bend) {
    const DesignPoint control{(from.x + to.x) / 2 + bend, (from.y + to.y) / 2 - bend};
    for (int i = 1; i <= kCurveSamples; ++i) {
        const double t = static_cast<double>(i) / kCurveSamples;
        const double u = 1 - t;
        outline.push_back({u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                           u * u * from.y + 2 * u * t * control.y + t * t * to.y});
    }
}

std::vector<Operation> MakeCard() {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> x(0.0, kPageWidth - 200.0);
    std::uniform_real_distribution<double> y(30.0, kPageHeight - 120.0);
    std::uniform_real_distribution<double> size(20.0, 180.0);
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    std::vector<Operation> card;
    for (int i = 0; i < kObjectCount; ++i) {
        Operation op;
        const double left = x(random);
        const double top = y(random);
        const double width = size(random);
        const double height = size(random);
        op.box = DesignRect(left, top, left + width, top + height);
        op.line->lineStyle = pick(random) % 5;
        op.line->thickness = 762 + pick(random) % 4 * 2000;
        op.line->displayColour = static_cast<ScreenColour>(pick(random) % 4 * 0x3F3F3F);
        op.fill->fillIndex = pick(random) % 7;
        op.fill->displayColour = static_cast<ScreenColour>(0x2060A0 + pick(random) % 3 * 0x202020);
        op.filled = pick(random) % 3 != 0;
        switch (i % 5) {
        case 0:
        case 1: {
            op.kind = Kind::Text;
            op.text = kTexts[pick(random) % 6];
            op.font.lfHeight = -(12 + pick(random) % 4 * 6);
            op.font.lfWeight = pick(random) % 2 == 0 ? 400 : 700;
            SetFaceName(op.font, QStringLiteral("黑体"));
            op.direction = pick(random) % 8 == 0 ? 0 : 3;
            op.spacing = pick(random) % 3;
            op.textColour = op.line->displayColour;
            // Boxes wide enough for the area test; exact sizes do not matter.
            op.box = DesignRect(left, top - 30.0, left + 300.0, top);
            break;
        }
        case 2:
            op.kind = pick(random) % 2 == 0 ? Kind::Rectangle : Kind::Ellipse;
            break;
        case 3: {
            op.kind = Kind::Polygon;
            const DesignPoint a{0, 0};
            const DesignPoint b{width, height / 3};
            const DesignPoint c{width / 3, height};
            op.outline.push_back(a);
            AppendBentEdge(op.outline, a, b, 20.0);
            AppendBentEdge(op.outline, b, c, -25.0);
            AppendBentEdge(op.outline, c, a, 15.0);
            break;
        }
        default:
            op.kind = Kind::Path;
            op.path = {{0, 0, kSegmentMove},
                       {width, 0, kSegmentLine},
                       {width, height / 2, kSegmentBezier},
                       {width / 2, height, kSegmentBezier},
                       {0, height, kSegmentBezier},
                       {-20, height / 2, kSegmentBezier},
                       {-20, height / 4, kSegmentBezier},
                       {0, 0, kSegmentCloseBezier}};
            break;
        }
        card.push_back(std::move(op));
    }
    return card;
}

// Everything the view would paint in the visible design rectangle.
bool Touches(const Operation& op, const DesignRect& visible) {
    const DesignRect box = op.box.Normalised();
    return box.x2 + 40 >= visible.x1 && box.x1 - 40 <= visible.x2 && box.y2 + 40 >= visible.y1 &&
           box.y1 - 40 <= visible.y2;
}

void DrawThroughContext(const std::vector<Operation>& card, CContext& context,
                        const DesignRect& visible) {
    for (const Operation& op : card) {
        if (!Touches(op, visible)) {
            continue;
        }
        switch (op.kind) {
        case Kind::Text:
            context.SelectFont(op.font, op.direction);
            context.GetTextExtent(op.text);
            context.GetDC().SetTextColour(op.textColour);
            context.SpacedTextOut(op.text, op.box.x1, op.box.y2, op.direction, op.spacing);
            break;
        case Kind::Rectangle:
        case Kind::Ellipse:
            if (op.filled) {
                context.SelectBrush(op.fill->displayColour, op.fill->fillIndex);
            } else {
                context.SelectHollowBrush();
            }
            context.SelectLineStyle(*op.line);
            if (op.kind == Kind::Rectangle) {
                context.Rectangle(op.box);
            } else {
                context.Ellipse(op.box);
            }
            break;
        case Kind::Polygon:
            context.SelectLineStyle(*op.line);
            context.PolygonAt(op.outline, op.box.x1, op.box.y1,
                              op.filled ? op.fill.get() : nullptr);
            break;
        case Kind::Path:
            context.SelectLineStyle(*op.line);
            context.PathAt(op.path, op.box.x1, op.box.y1, op.filled ? op.fill.get() : nullptr);
            break;
        }
    }
}

QColor Colour(ScreenColour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

QPointF Mapped(const DesignTransform& transform, double x, double y) {
    return {transform.scale * (x - transform.origin.x) + transform.pixelOffsetX,
            transform.scale * (y - transform.origin.y) + transform.pixelOffsetY};
}

// The same shapes drawn directly: a new pen, brush and font per object.
void DrawWithPainter(const std::vector<Operation>& card, QPainter& painter,
                     const DesignTransform& transform, const DesignRect& visible) {
    for (const Operation& op : card) {
        if (!Touches(op, visible)) {
            continue;
        }
        QPen pen(Colour(op.line->displayColour),
                 std::max(1.0, std::round(op.line->thickness / 2000.0) * transform.scale));
        if (op.line->lineStyle != 0) {
            pen.setDashPattern({4.0, 4.0});
        }
        painter.setPen(pen);
        QBrush brush(Qt::NoBrush);
        if (op.filled) {
            brush = QBrush(Colour(op.fill->displayColour),
                           op.fill->fillIndex == 0 ? Qt::SolidPattern : Qt::CrossPattern);
        }
        painter.setBrush(brush);
        const QPointF corner = Mapped(transform, op.box.x1, op.box.y1);
        switch (op.kind) {
        case Kind::Text: {
            QFont font(QStringLiteral("黑体"));
            font.setPixelSize(std::max(1, static_cast<int>(-op.font.lfHeight * transform.scale)));
            painter.setFont(font);
            painter.setPen(Colour(op.textColour));
            const QPointF anchor = Mapped(transform, op.box.x1, op.box.y2);
            if (op.direction == 0) {
                painter.save();
                painter.translate(anchor);
                painter.rotate(-90);
                painter.drawText(QPointF(0, 0), op.text);
                painter.restore();
            } else {
                painter.drawText(anchor, op.text);
            }
            break;
        }
        case Kind::Rectangle:
            painter.drawRect(QRectF(corner, Mapped(transform, op.box.x2, op.box.y2)));
            break;
        case Kind::Ellipse:
            painter.drawEllipse(QRectF(corner, Mapped(transform, op.box.x2, op.box.y2)));
            break;
        case Kind::Polygon: {
            QPolygonF polygon;
            for (const DesignPoint& p : op.outline) {
                polygon << Mapped(transform, p.x + op.box.x1, p.y + op.box.y1);
            }
            if (op.filled) {
                painter.drawPolygon(polygon, Qt::WindingFill);
            } else {
                painter.drawPolyline(polygon);
            }
            break;
        }
        case Kind::Path: {
            QPainterPath path;
            for (std::size_t i = 0; i < op.path.size(); ++i) {
                const PathPoint& p = op.path[i];
                const QPointF at = Mapped(transform, p.x + op.box.x1, p.y + op.box.y1);
                if (p.type == kSegmentMove) {
                    path.moveTo(at);
                } else if (p.type == kSegmentBezier && i + 2 < op.path.size()) {
                    path.cubicTo(at,
                                 Mapped(transform, op.path[i + 1].x + op.box.x1,
                                        op.path[i + 1].y + op.box.y1),
                                 Mapped(transform, op.path[i + 2].x + op.box.x1,
                                        op.path[i + 2].y + op.box.y1));
                    i += 2;
                } else {
                    path.lineTo(at);
                }
            }
            path.setFillRule(Qt::WindingFill);
            painter.drawPath(path);
            break;
        }
        }
    }
}

// One repaint of the window area (in window pixels) at 2x supersampling.
struct Repaint {
    QRect area;
    DesignTransform transform;
    DesignRect visible;
};

Repaint MakeRepaint(const QRect& area) {
    Repaint repaint;
    repaint.area = area;
    repaint.transform.SetZoom(kWindowHeight / kPageHeight * kSupersampling);
    repaint.transform.SetOrigin(-10.0, -10.0);
    repaint.transform.SetPixelOffset(-kSupersampling * area.left(), -kSupersampling * area.top());
    const DesignPoint a =
        repaint.transform.ToDesign(kSupersampling * area.left(), kSupersampling * area.top());
    const DesignPoint b = repaint.transform.ToDesign(kSupersampling * (area.right() + 1),
                                                     kSupersampling * (area.bottom() + 1));
    repaint.visible = DesignRect(a, b);
    repaint.visible.Inflate(10, 10, 10, 10);
    return repaint;
}

void RunRepaint(benchmark::State& state, const QRect& area) {
    const std::vector<Operation> card = MakeCard();
    const Repaint repaint = MakeRepaint(area);
    QImage image(area.size() * kSupersampling, QImage::Format_RGB32);
    double contextSeconds = 0.0;
    double painterSeconds = 0.0;
    for (auto _ : state) {
        image.fill(Qt::white);
        const auto start = std::chrono::steady_clock::now();
        {
            DeviceContext device(image);
            CContext context(device, repaint.transform);
            DrawThroughContext(card, context, repaint.visible);
        }
        const auto middle = std::chrono::steady_clock::now();
        image.fill(Qt::white);
        const auto painterStart = std::chrono::steady_clock::now();
        {
            QPainter painter(&image);
            DrawWithPainter(card, painter, repaint.transform, repaint.visible);
        }
        const auto end = std::chrono::steady_clock::now();
        contextSeconds += std::chrono::duration<double>(middle - start).count();
        painterSeconds += std::chrono::duration<double>(end - painterStart).count();
        benchmark::DoNotOptimize(image.constBits());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["context_ms"] = contextSeconds / iterations * 1000.0;
    state.counters["painter_ms"] = painterSeconds / iterations * 1000.0;
    state.counters["ratio"] = contextSeconds / painterSeconds;
}

void FullRepaint(benchmark::State& state) {
    RunRepaint(state, QRect(0, 0, kWindowWidth, kWindowHeight));
}

void AreaRepaint(benchmark::State& state) {
    RunRepaint(state, QRect(700, 450, kAreaSide, kAreaSide));
}

BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(AreaRepaint)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    LoadFontMap(CORVESSA_FONT_MAP_FILE);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
