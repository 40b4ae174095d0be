/*
 * Plain functions for the view's geometry: zoom steps, the page margin, the zoom that fits the
 * page, clamping and centring the origin, and the move made by an arrow-key nudge. They take card
 * details, client sizes and zooms as arguments and keep no state of their own.
 */
#include "ui/view/view_geometry.h"

#include "model/document/card_details.h"
#include "model/document/card_document.h"
#include "objects/kinds/grid_snap.h"

#include <Qt>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnsnappedStep = 10.0;
constexpr double kLeastMove = 0.001;

} // namespace

double ZoomedIn(double zoom) {
    // Each step doubles or halves the zoom, held within kMinZoom and kMaxZoom.
    return std::min(zoom * 2.0, kMaxZoom);
}

double ZoomedOut(double zoom) {
    return std::max(zoom / 2.0, kMinZoom);
}

int PageMargin(const CardDetails& details) {
    // A tenth of the page's longer side, by integer division: a 2100 by 2970 page gets 297.
    return std::max(details.pageWidth, details.pageHeight) / 10;
}

double FitZoom(const CardDetails& details, QSize clientPixels) {
    const double margin = PageMargin(details);
    // That page in an 800 by 600 client gives 800/2694 ≈ 0.297 across and 600/3564 ≈ 0.168 down,
    // so the zoom is 0.168 before clamping.
    const double across = clientPixels.width() / (details.pageWidth + 2.0 * margin);
    const double down = clientPixels.height() / (details.pageHeight + 2.0 * margin);
    return std::clamp(std::min(across, down), kMinZoom, kMaxZoom);
}

QSize ClientDesignSize(QSize clientPixels, double zoom) {
    return QSize(static_cast<int>(clientPixels.width() / zoom),
                 static_cast<int>(clientPixels.height() / zoom));
}

DesignPoint ClampedOrigin(DesignPoint wanted, const CardDetails& details, QSize clientPixels,
                          double zoom) {
    const QSize client = ClientDesignSize(clientPixels, zoom);
    const double margin = PageMargin(details);
    DesignPoint origin = wanted;
    // The upper bounds come first and the lower ones last, so when the client is wider than page
    // plus margins the origin ends at -margin, leaving the page at the top left.
    origin.x = std::min(origin.x, details.pageWidth + margin - client.width());
    origin.y = std::min(origin.y, details.pageHeight + margin - client.height());
    origin.x = std::max(origin.x, -margin);
    origin.y = std::max(origin.y, -margin);
    return origin;
}

DesignPoint CentringOrigin(DesignPoint target, QSize clientPixels, double zoom) {
    return DesignPoint{target.x - clientPixels.width() / 2.0 / zoom,
                       target.y - clientPixels.height() / 2.0 / zoom};
}

DesignPoint NudgeMove(int qtKey, int repeat, DesignPoint corner, const CardGrid& grid) {
    // With snapping the step is a tenth of the grid spacing, otherwise 10 units; repeat multiplies
    // it for a held key.
    const double step = (grid.snap ? grid.spacing / 10.0 : kUnsnappedStep) * repeat;
    DesignPoint delta;
    switch (qtKey) {
    case Qt::Key_Up:
        delta.y = -step;
        break;
    case Qt::Key_Down:
        delta.y = step;
        break;
    case Qt::Key_Left:
        delta.x = -step;
        break;
    case Qt::Key_Right:
        delta.x = step;
        break;
    default:
        return {};
    }
    // A zero spacing or a zero repeat moves nothing.
    if (step == 0.0) {
        return {};
    }
    // The target is snapped, so the move returned can differ from the step.
    DesignPoint target = SnapToGrid(corner + delta, grid);
    if (std::abs(target.x - corner.x) < kLeastMove && std::abs(target.y - corner.y) < kLeastMove) {
        // Snapping took the step back to where it started: go one further.
        target = SnapToGrid(corner + 2 * delta, grid);
    }
    return target - corner;
}
