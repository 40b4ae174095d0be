// The player's arc records: open arcs, chords and pies cut from the ellipse
// in a box by two radials, and arcs given by a centre, a radius and angles.
#include "base/graphics/emf_playback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace emf {

namespace {

constexpr double kFullTurn = 360;

// The angle, in the painter's degrees (counter-clockwise on a y-down
// device), at which the radial from the centre of `box` through `point`
// meets the ellipse, as a parameter of the ellipse.
double EllipseAngle(const QRectF& box, QPointF point) {
    const QPointF fromCentre = point - box.center();
    // Both sides scaled by the two radii, so that a flat box needs no
    // division.
    return std::atan2(-fromCentre.y() * box.width(), fromCentre.x() * box.height()) * 180 /
           std::numbers::pi;
}

// The sweep from `start` to `end` in the given direction; equal angles go
// all the way round.
double Sweep(double start, double end, bool counterClockwise) {
    double sweep = std::fmod(counterClockwise ? end - start : start - end, kFullTurn);
    if (sweep <= 0) {
        sweep += kFullTurn;
    }
    return counterClockwise ? sweep : -sweep;
}

} // namespace

bool Player::PlayArcRecord(std::uint32_t type, const RecordReader& record) {
    switch (type) {
    case kArc:
    case kArcTo:
    case kChord:
    case kPie:
        BoxArc(type, record);
        return true;
    case kAngleArc:
        AngleArc(record);
        return true;
    case kSetArcDirection:
        state_.arcDirection = record.U32(8);
        return true;
    default:
        return false;
    }
}

// Directions hold on the recording's device: a mapping that turns the y
// axis over reverses them on the logical plane.
bool Player::LogicalPlaneTurnedOver() const {
    return LogicalToDevice().determinant() < 0;
}

void Player::BoxArc(std::uint32_t type, const RecordReader& record) {
    const QRectF box = RectAt(record, 8);
    const double start = EllipseAngle(box, QPointF(record.I32(24), record.I32(28)));
    const double end = EllipseAngle(box, QPointF(record.I32(32), record.I32(36)));
    const bool counterClockwise =
        (state_.arcDirection == kArcCounterClockwise) != LogicalPlaneTurnedOver();
    const double sweep = Sweep(start, end, counterClockwise);
    if (type == kArcTo) {
        QPainterPath own;
        QPainterPath& figure = ContinuedFigure(own);
        figure.arcTo(box, start, sweep);
        state_.position = figure.currentPosition();
        FinishContinuedFigure(figure);
        return;
    }
    QPainterPath shape;
    if (type == kPie) {
        shape.moveTo(box.center());
    } else {
        shape.arcMoveTo(box, start);
    }
    shape.arcTo(box, start, sweep);
    if (type != kArc) {
        shape.closeSubpath();
    }
    Emit(shape, true, type != kArc);
}

// A line from the current position to the arc's start, then the arc, whose
// angles count counter-clockwise on the device.
void Player::AngleArc(const RecordReader& record) {
    const QPointF centre(record.I32(8), record.I32(12));
    const double radius = record.U32(16);
    double start = record.F32(20);
    double sweep = record.F32(24);
    if (!std::isfinite(start) || !std::isfinite(sweep)) {
        return;
    }
    start = std::fmod(start, kFullTurn);
    // Sweeps beyond a turn go round again over the same circle.
    sweep = std::clamp(sweep, -kFullTurn, kFullTurn);
    if (LogicalPlaneTurnedOver()) {
        start = -start;
        sweep = -sweep;
    }
    QPainterPath own;
    QPainterPath& figure = ContinuedFigure(own);
    figure.arcTo(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), start,
                 sweep);
    state_.position = figure.currentPosition();
    FinishContinuedFigure(figure);
}

} // namespace emf
