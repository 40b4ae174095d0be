#pragma once

#include "base/streams/xml_value_types.h"

#include <utility>

// Geometry is held in design units: 5 to the millimetre (the constant comes
// with the file formats), 127 to the inch, with y growing downwards.
inline constexpr double kDesignUnitsPerInch = 127.0;

// A point in design units.
struct DesignPoint {
    double x = 0.0;
    double y = 0.0;

    // Component-wise: a point doubles as the offset between two points.
    constexpr DesignPoint& operator+=(DesignPoint other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr DesignPoint& operator-=(DesignPoint other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr DesignPoint& operator*=(double factor) {
        x *= factor;
        y *= factor;
        return *this;
    }
    friend constexpr DesignPoint operator+(DesignPoint a, DesignPoint b) { return a += b; }
    friend constexpr DesignPoint operator-(DesignPoint a, DesignPoint b) { return a -= b; }
    friend constexpr DesignPoint operator-(DesignPoint a) { return {-a.x, -a.y}; }
    friend constexpr DesignPoint operator*(DesignPoint a, double factor) { return a *= factor; }
    friend constexpr DesignPoint operator*(double factor, DesignPoint a) { return a *= factor; }

    friend bool operator==(const DesignPoint&, const DesignPoint&) = default;
};

// A rectangle given by two corners. It is not normalised unless asked: an
// object keeps the corner order in which it was drawn, and that order decides
// which way it faces.
struct DesignRect {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;

    constexpr DesignRect() = default;
    constexpr DesignRect(double left, double top, double right, double bottom)
        : x1(left), y1(top), x2(right), y2(bottom) {}
    constexpr DesignRect(DesignPoint a, DesignPoint b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}

    // Orders the corners so that x1 <= x2 and y1 <= y2.
    constexpr void Normalise() {
        if (x1 > x2) {
            std::swap(x1, x2);
        }
        if (y1 > y2) {
            std::swap(y1, y2);
        }
    }
    constexpr DesignRect Normalised() const {
        DesignRect copy = *this;
        copy.Normalise();
        return copy;
    }

    // Signed extents: negative when the corners are in reverse order.
    constexpr double Width() const { return x2 - x1; }
    constexpr double Height() const { return y2 - y1; }

    constexpr void Inflate(double left, double top, double right, double bottom) {
        x1 -= left;
        y1 -= top;
        x2 += right;
        y2 += bottom;
    }
    constexpr void Offset(double dx, double dy) {
        x1 += dx;
        x2 += dx;
        y1 += dy;
        y2 += dy;
    }

    // Bounds included, whatever the corner order.
    constexpr bool ContainsPoint(DesignPoint p) const {
        const DesignRect n = Normalised();
        return n.x1 <= p.x && p.x <= n.x2 && n.y1 <= p.y && p.y <= n.y2;
    }

    friend bool operator==(const DesignRect&, const DesignRect&) = default;
};
