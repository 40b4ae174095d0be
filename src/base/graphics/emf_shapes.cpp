// The player's shape and path records: lines, polygons, curves, boxes and
// the path bracket, stroked with the current pen and filled with the
// current brush.
#include "base/graphics/emf_playback.h"

#include "base/graphics/brush.h"
#include "base/graphics/qt_colour.h"

#include <QBrush>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace emf {

namespace {

// Point types of PolyDraw records.
constexpr std::uint8_t kPointCloseFigure = 0x01;
constexpr std::uint8_t kPointLineTo = 0x02;
constexpr std::uint8_t kPointBezierTo = 0x04;
constexpr std::uint8_t kPointMoveTo = 0x06;

// The centre of the shown pixel that holds `value`, when each shown pixel
// is `grid` device pixels wide.
double PixelCentre(double value, int grid) {
    return grid * std::floor(value / grid) + grid / 2.0;
}

// The most dashes one stroke is cut into; a stroke that would have more is
// drawn solid, its dashes being finer than anything a card shows.
constexpr double kMostDashes = 20000;

// How far the transform stretches along its longer axis.
double LongestStretch(const QTransform& transform) {
    return std::max(std::hypot(transform.m11(), transform.m12()),
                    std::hypot(transform.m21(), transform.m22()));
}

// The length of the shape's control polygon on the target, which no curve
// of it exceeds.
double LengthOnTarget(const QPainterPath& shape, const QTransform& transform) {
    double length = 0;
    QPointF last;
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element element = shape.elementAt(i);
        const QPointF point = transform.map(QPointF(element.x, element.y));
        if (!element.isMoveTo()) {
            length += std::hypot(point.x() - last.x(), point.y() - last.y());
        }
        last = point;
    }
    return length;
}

} // namespace

bool Player::PlayShapeRecord(std::uint32_t type, const RecordReader& record) {
    switch (type) {
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezierTo:
    case kPolylineTo:
        PolyRecord(type, record, false);
        return true;
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezierTo16:
    case kPolylineTo16:
        PolyRecord(type, record, true);
        return true;
    case kPolyPolyline:
    case kPolyPolygon:
        PolyPolyRecord(record, type == kPolyPolygon, false);
        return true;
    case kPolyPolyline16:
    case kPolyPolygon16:
        PolyPolyRecord(record, type == kPolyPolygon16, true);
        return true;
    case kMoveToEx:
        state_.position = QPointF(record.I32(8), record.I32(12));
        if (path_) {
            path_->moveTo(state_.position);
        }
        return true;
    case kLineTo:
        LineTo(QPointF(record.I32(8), record.I32(12)));
        return true;
    case kPolyDraw:
    case kPolyDraw16:
        PolyDrawRecord(record, type == kPolyDraw16);
        return true;
    case kRectangle:
    case kEllipse:
    case kRoundRect: {
        const QRectF box = RectAt(record, 8);
        QPainterPath shape;
        if (type == kRectangle) {
            shape.addRect(box);
        } else if (type == kEllipse) {
            shape.addEllipse(box);
        } else {
            shape.addRoundedRect(box, record.I32(24) / 2.0, record.I32(28) / 2.0);
        }
        Emit(shape, true, true);
        return true;
    }
    default:
        return false;
    }
}

bool Player::PlayPathRecord(std::uint32_t type) {
    switch (type) {
    case kBeginPath:
        path_ = QPainterPath();
        return true;
    case kEndPath:
        if (path_) {
            state_.position = path_->currentPosition();
        }
        return true;
    case kCloseFigure:
        if (path_) {
            path_->closeSubpath();
        }
        return true;
    case kAbortPath:
        path_.reset();
        return true;
    case kFillPath:
    case kStrokePath:
    case kStrokeAndFillPath:
        if (path_) {
            QPainterPath shape = *path_;
            path_.reset();
            shape.setFillRule(state_.fillMode == kFillWinding ? Qt::WindingFill : Qt::OddEvenFill);
            DrawShape(shape, type != kFillPath, type != kStrokePath);
        }
        return true;
    default:
        return false;
    }
}

void Player::LineTo(QPointF point) {
    QPainterPath own;
    QPainterPath& figure = ContinuedFigure(own);
    figure.lineTo(point);
    state_.position = point;
    FinishContinuedFigure(figure);
}

QPainterPath& Player::ContinuedFigure(QPainterPath& own) {
    QPainterPath& figure = path_ ? *path_ : own;
    if (figure.elementCount() == 0) {
        figure.moveTo(state_.position);
    }
    return figure;
}

void Player::FinishContinuedFigure(const QPainterPath& figure) {
    if (!path_) {
        DrawShape(figure, true, false);
    }
}


// A pen much wider than the target covers it as a narrower one does, but its
// outline, and that of each of its dashes, costs time and memory in
// proportion to its width: it is drawn twice as wide as the target, its
// dashes as long as they were. Dashes too many to draw give a solid stroke.
QPen Player::LimitedPen(const QPen& pen, const QPainterPath& shape,
                        const QTransform& transform) const {
    const double scale = LongestStretch(transform);
    const double widest = 2 * std::max(target_.width(), target_.height());
    const double width = pen.widthF() * scale;
    QPen limited = pen;
    if (width > widest && scale > 0) {
        // QPen::setWidthF refuses widths from 32768 on; a new pen takes any.
        limited = QPen(pen.brush(), widest / scale, pen.style(), pen.capStyle(), pen.joinStyle());
        limited.setMiterLimit(pen.miterLimit());
        if (pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen) {
            QList<qreal> pattern = pen.dashPattern();
            for (qreal& length : pattern) {
                length *= width / widest;
            }
            limited.setDashPattern(pattern);
        }
    }
    if (limited.style() != Qt::SolidLine && limited.style() != Qt::NoPen) {
        const QList<qreal> pattern = limited.dashPattern();
        const double period =
            std::accumulate(pattern.begin(), pattern.end(), 0.0) * limited.widthF() * scale;
        if (!(LengthOnTarget(shape, transform) / period <= kMostDashes)) {
            limited.setStyle(Qt::SolidLine);
        }
    }
    return limited;
}

void Player::PrepareShape(const QPainterPath& shape, bool stroke, bool fill) {
    const QTransform transform = CurrentTransform();
    painter_.setTransform(transform);
    painter_.setPen(stroke ? LimitedPen(state_.pen.pen, shape, transform) : QPen(Qt::NoPen));
    if (!fill || state_.brush.style == kBrushNull) {
        painter_.setBrush(Qt::NoBrush);
        return;
    }
    if (state_.brush.style == kBrushHatched) {
        const auto hatch = static_cast<HatchStyle>(std::min<std::uint32_t>(state_.brush.hatch, 5));
        QBrush brush =
            Brush::Hatch(hatch, state_.brush.colour)
                .QtBrush(state_.backgroundMode == kBackgroundOpaque, state_.backgroundColour);
        // The hatch cell stays 8 device pixels whatever the mapping.
        brush.setTransform(transform.inverted());
        painter_.setBrush(brush);
        return;
    }
    painter_.setBrush(QBrush(ToQColor(state_.brush.colour)));
}

void Player::DrawShape(const QPainterPath& shape, bool stroke, bool fill) {
    const bool hairline = stroke && PenIsHairline();
    PrepareShape(shape, stroke && !hairline, fill);
    if (!hairline || fill) {
        painter_.drawPath(shape);
    }
    if (hairline) {
        StrokeHairline(shape);
    }
}

// Cosmetic pens, and pens of no width, are one pixel wide whatever the
// mapping.
bool Player::PenIsHairline() const {
    const QPen& pen = state_.pen.pen;
    return pen.style() != Qt::NoPen && (!state_.pen.geometric || pen.widthF() <= 0);
}

// A hairline covers whole shown pixels in its full colour: its points move
// to the centres of shown pixels and it is stroked one shown pixel wide
// without smoothing, so that neither smoothing nor the reduction of a
// supersampled picture spreads it over two pixels at half intensity.
void Player::StrokeHairline(const QPainterPath& shape) {
    QPainterPath onDevice = CurrentTransform().map(shape);
    for (int i = 0; i < onDevice.elementCount(); ++i) {
        const QPainterPath::Element point = onDevice.elementAt(i);
        onDevice.setElementPositionAt(i, PixelCentre(point.x, supersampling_),
                                      PixelCentre(point.y, supersampling_));
    }
    QPen pen = state_.pen.pen;
    pen.setWidth(supersampling_);
    pen.setCosmetic(true);
    // Square ends reach to the end points' own pixels.
    pen.setCapStyle(Qt::SquareCap);
    painter_.setTransform(QTransform());
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    const bool smoothed = painter_.testRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.drawPath(onDevice);
    painter_.setRenderHint(QPainter::Antialiasing, smoothed);
}

void Player::Emit(const QPainterPath& shape, bool stroke, bool fill) {
    if (path_) {
        path_->addPath(shape);
        return;
    }
    QPainterPath filled = shape;
    filled.setFillRule(state_.fillMode == kFillWinding ? Qt::WindingFill : Qt::OddEvenFill);
    DrawShape(filled, stroke, fill);
}

std::vector<QPointF> Player::ReadPoints(const RecordReader& record, std::size_t offset,
                                        std::size_t count, bool small) const {
    const std::size_t size = small ? 4 : 8;
    if (count > record.Size() / size || !record.Has(offset, count * size)) {
        return {};
    }
    std::vector<QPointF> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = offset + i * size;
        points.emplace_back(small ? record.I16(at) : record.I32(at),
                            small ? record.I16(at + 2) : record.I32(at + 4));
    }
    return points;
}

void Player::PolyRecord(std::uint32_t type, const RecordReader& record, bool small) {
    const std::vector<QPointF> points = ReadPoints(record, 28, record.U32(24), small);
    if (points.empty()) {
        return;
    }
    const std::uint32_t kind = small ? type - (kPolyBezier16 - kPolyBezier) : type;
    const bool bezier = kind == kPolyBezier || kind == kPolyBezierTo;
    const bool continues = kind == kPolyBezierTo || kind == kPolylineTo;
    // The "to" forms go on from the current position, inside an open path
    // as part of its figure.
    QPainterPath own;
    QPainterPath& shape = continues ? ContinuedFigure(own) : own;
    std::size_t first = 0;
    if (!continues) {
        shape.moveTo(points.front());
        first = 1;
    }
    if (bezier) {
        for (std::size_t i = first; i + 2 < points.size(); i += 3) {
            shape.cubicTo(points[i], points[i + 1], points[i + 2]);
        }
    } else {
        for (std::size_t i = first; i < points.size(); ++i) {
            shape.lineTo(points[i]);
        }
    }
    if (continues) {
        state_.position = points.back();
        FinishContinuedFigure(shape);
        return;
    }
    if (kind == kPolygon) {
        shape.closeSubpath();
    }
    Emit(shape, true, kind == kPolygon);
}

void Player::PolyPolyRecord(const RecordReader& record, bool closed, bool small) {
    const std::uint32_t polygons = record.U32(24);
    const std::uint32_t total = record.U32(28);
    if (polygons > record.Size() / 4 || !record.Has(32, std::size_t{polygons} * 4)) {
        return;
    }
    const std::vector<QPointF> points =
        ReadPoints(record, 32 + std::size_t{polygons} * 4, total, small);
    QPainterPath shape;
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        const std::uint32_t count = record.U32(32 + std::size_t{i} * 4);
        if (count > points.size() - next) {
            return;
        }
        if (count == 0) {
            continue;
        }
        shape.moveTo(points[next]);
        for (std::size_t k = 1; k < count; ++k) {
            shape.lineTo(points[next + k]);
        }
        if (closed) {
            shape.closeSubpath();
        }
        next += count;
    }
    Emit(shape, true, closed);
}

// Points of several types: moves, lines and curves of three points, each
// possibly closing its figure. A record with a type out of place draws
// nothing.
void Player::PolyDrawRecord(const RecordReader& record, bool small) {
    const std::vector<QPointF> points = ReadPoints(record, 28, record.U32(24), small);
    const std::span<const std::uint8_t> types =
        record.Bytes(28 + points.size() * (small ? 4 : 8), points.size());
    if (points.empty() || types.size() != points.size()) {
        return;
    }
    auto kind = [&](std::size_t i) { return types[i] & ~kPointCloseFigure; };
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (kind(i) == kPointBezierTo) {
            if (types.size() - i < 3 || kind(i + 1) != kPointBezierTo ||
                kind(i + 2) != kPointBezierTo) {
                return;
            }
            i += 2;
        } else if (kind(i) != kPointMoveTo && kind(i) != kPointLineTo) {
            return;
        }
    }
    QPainterPath own;
    QPainterPath& figure = ContinuedFigure(own);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (kind(i) == kPointMoveTo) {
            figure.moveTo(points[i]);
            continue;
        }
        if (kind(i) == kPointLineTo) {
            figure.lineTo(points[i]);
        } else {
            figure.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
        }
        if ((types[i] & kPointCloseFigure) != 0) {
            figure.closeSubpath();
        }
    }
    state_.position = points.back();
    FinishContinuedFigure(figure);
}

} // namespace emf
