// Paths as typed points: the codes that path recording and outline reading
// exchange, in device pixels.
#pragma once

#include <QPainterPath>
#include <QPoint>

#include <cstdint>
#include <vector>

// Point codes; CloseFigure is a flag added to a line or bezier point that
// ends a figure.
enum PathPointCode : std::uint8_t {
    kPathCloseFigure = 1,
    kPathLineTo = 2,
    kPathBezierTo = 4,
    kPathMoveTo = 6,
};

struct TypedPoint {
    QPoint point;
    std::uint8_t code = kPathMoveTo;

    bool operator==(const TypedPoint&) const = default;
};

using TypedPath = std::vector<TypedPoint>;

// Bezier points come in threes (two control points and the end point); an
// incomplete bezier run is drawn as lines.
QPainterPath ToPainterPath(const TypedPath& path);
// Every subpath becomes one closed figure when `closeFigures` is set (glyph
// outlines), otherwise only subpaths that return to their start are marked
// closed. Coordinates become pixels by adding 0.5 and truncating.
TypedPath FromPainterPath(const QPainterPath& path, bool closeFigures);
