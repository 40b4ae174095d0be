/*
 * Converts between QPainterPath and flat lists of typed pixel points, whose codes mark move, line
 * and bezier points plus a close flag on the point that ends a figure. ToPainterPath reads beziers
 * in threes and closes a subpath after a flagged point. FromPainterPath rounds each element to a
 * pixel and flags figure ends as it goes.
 */
#include "base/graphics/typed_path.h"

#include <cstddef>

namespace {

int ToPixel(double coordinate) {
    // Adds 0.5 and truncates toward zero: 2.5 gives 3, and 2.4 gives 2.
    return static_cast<int>(coordinate + 0.5);
}

QPoint ToPixelPoint(const QPointF& point) {
    return QPoint(ToPixel(point.x()), ToPixel(point.y()));
}

} // namespace

QPainterPath ToPainterPath(const TypedPath& path) {
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    std::size_t i = 0;
    while (i < path.size()) {
        const TypedPoint& current = path[i];
        // Masking off the close flag leaves the bare kind.
        const std::uint8_t kind = current.code & ~kPathCloseFigure;
        std::uint8_t lastCode = current.code;
        if (kind == kPathMoveTo) {
            result.moveTo(current.point);
            ++i;
            continue;
        }
        // Example: the points B B L become three lines, since a bezier run shorter than three
        // falls back to lineTo point by point.
        if (kind == kPathBezierTo && i + 2 < path.size() &&
            (path[i + 1].code & ~kPathCloseFigure) == kPathBezierTo &&
            (path[i + 2].code & ~kPathCloseFigure) == kPathBezierTo) {
            result.cubicTo(current.point, path[i + 1].point, path[i + 2].point);
            // The close flag is taken from the curve's last point.
            lastCode = path[i + 2].code;
            i += 3;
        } else {
            result.lineTo(current.point);
            ++i;
        }
        if (lastCode & kPathCloseFigure) {
            result.closeSubpath();
        }
    }
    return result;
}

TypedPath FromPainterPath(const QPainterPath& path, bool closeFigures) {
    TypedPath result;
    result.reserve(static_cast<std::size_t>(path.elementCount()));
    std::size_t figureStart = 0;
    const auto finishFigure = [&] {
        // A figure made of only its move point gets no flag.
        if (result.size() <= figureStart + 1) {
            return;
        }
        TypedPoint& last = result.back();
        // The comparison is on rounded pixels, so an end that rounds to the start's pixel counts
        // as returning.
        if (closeFigures || last.point == result[figureStart].point) {
            last.code |= kPathCloseFigure;
        }
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPoint point = ToPixelPoint(element);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            finishFigure();
            figureStart = result.size();
            result.push_back({point, kPathMoveTo});
            break;
        case QPainterPath::LineToElement:
            result.push_back({point, kPathLineTo});
            break;
        case QPainterPath::CurveToElement:
        // A curve arrives as one CurveTo element and two data elements, giving the three bezier
        // points that ToPainterPath expects.
        case QPainterPath::CurveToDataElement:
            result.push_back({point, kPathBezierTo});
            break;
        }
    }
    finishFigure();
    return result;
}
