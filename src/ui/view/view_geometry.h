#pragma once

#include "model/document/design_geometry.h"

#include <QSize>

struct CardDetails;
struct CardGrid;

// Zoom limits in window pixels per design unit.
inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 10000.0;

// Twice the zoom, at most kMaxZoom; half the zoom, at least kMinZoom.
double ZoomedIn(double zoom);
double ZoomedOut(double zoom);

// The room around the page that scrolling allows on every side: a tenth of
// its larger side, in whole units.
int PageMargin(const CardDetails& details);

// The largest zoom at which the page with its margins fits in the window,
// within kMinZoom and kMaxZoom.
double FitZoom(const CardDetails& details, QSize clientPixels);

// The window's extent in whole design units at a zoom.
QSize ClientDesignSize(QSize clientPixels, double zoom);

// The origin nearest to `wanted` that keeps the page with its margins in the
// window; when the page with margins is smaller than the window, the left and
// top margins win.
DesignPoint ClampedOrigin(DesignPoint wanted, const CardDetails& details, QSize clientPixels,
                          double zoom);

// The origin that puts `target`'s centre in the middle of the window.
DesignPoint CentringOrigin(DesignPoint target, QSize clientPixels, double zoom);

// The move of an arrow key press with `repeat` repeats, for a selection whose
// first object has its first corner at `corner`: one grid step when snapping
// is on, else 10 units, landing on the grid; (0, 0) for other keys.
DesignPoint NudgeMove(int qtKey, int repeat, DesignPoint corner, const CardGrid& grid);
