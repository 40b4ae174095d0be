#pragma once

#include "document/design_geometry.h"

// The mapping from design units to device pixels, copied by value between the
// view, the drawing context, export and printing. Each card keeps one so that
// it remembers its own zoom and scroll position; the conversions live with the
// drawing context.
struct DesignTransform {
    double scale = 1.0;       // device pixels per design unit (the zoom)
    double xMultiplier = 1.0; // applied to design x before the origin is subtracted
    double yMultiplier = 1.0; // applied to design y before the origin is subtracted
    DesignPoint origin{-1.0, -1.0};
    int orientation = 0; // bits 0-1 quarter turns, bit 2 mirror
    int pixelOffsetX = 0;
    int pixelOffsetY = 0;
};
