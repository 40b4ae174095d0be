#pragma once

#include "model/document/design_geometry.h"

#include <QPoint>

// A rectangle in device pixels given by two mapped corners, in the order in
// which they were given.
struct DeviceRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// The mapping from design units to device pixels, copied by value between the
// view, the drawing context, export and printing. Each card keeps one so that
// it remembers its own zoom and scroll position.
struct DesignTransform {
    double scale = 1.0;       // device pixels per design unit (the zoom)
    double xMultiplier = 1.0; // applied to design x before the origin is subtracted
    double yMultiplier = 1.0; // applied to design y before the origin is subtracted
    DesignPoint origin{-1.0, -1.0};
    int orientation = 0; // bits 0-1 quarter turns, bit 2 mirror
    int pixelOffsetX = 0;
    int pixelOffsetY = 0;

    // Coordinates become pixels by adding 0.5 and truncating toward zero.
    QPoint ToDevice(double x, double y) const;
    QPoint ToDevice(DesignPoint point) const { return ToDevice(point.x, point.y); }
    // Both corners mapped; not normalised.
    DeviceRect ToDevice(const DesignRect& rect) const;
    // Pixel offset, multipliers and orientation are not applied.
    DesignPoint ToDesign(int px, int py) const;
    // Callers truncate where they need whole pixels.
    double ToDeviceLength(double designLength) const { return designLength * scale; }
    double ToDesignLength(double pixels) const { return pixels / scale; }

    void SetZoom(double zoom) { scale = zoom; }
    double GetZoom() const { return scale; }
    void SetOrigin(double x, double y) { origin = {x, y}; }
    DesignPoint GetOrigin() const { return origin; }
    void SetPixelOffset(int x, int y) {
        pixelOffsetX = x;
        pixelOffsetY = y;
    }

    // Text direction (0 up, 1 down, 2 left, 3 right) as seen through the
    // orientation.
    int MapDirection(int direction) const;

    // Symbol placement: moves the origin to the placement so that a turned or
    // mirrored symbol keeps its corner; returns the origin to restore.
    DesignPoint BeginPlacement(DesignPoint position, DesignPoint extent, int placementOrientation);
    void EndPlacement(DesignPoint previousOrigin);
    void SetAxisScale(int placementOrientation, double sx, double sy);
};
