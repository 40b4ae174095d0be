#include "render/pdf/pdf_module_mask.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Below this many rectangles their outlines are small enough.
constexpr int kFewestRectangles = 16;
constexpr int kMostModules = 2048;
// Corners lie this close, in modules, to the grid's lines: a module of
// 10 device pixels or more with its corners on whole pixels passes.
constexpr double kGridTolerance = 0.06;

struct Corners {
    double x1;
    double y1;
    double x2;
    double y2;
};

// The path's figures as axis-aligned rectangles; none when a figure is
// anything else.
std::optional<std::vector<Corners>> RectanglesOf(const QPainterPath& path) {
    std::vector<Corners> rectangles;
    std::vector<QPointF> figure;
    const auto close = [&rectangles, &figure] {
        if (figure.empty()) {
            return true;
        }
        if (figure.size() == 5 && figure.front() == figure.back()) {
            figure.pop_back();
        }
        if (figure.size() != 4) {
            return false;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            const QPointF& a = figure[i];
            const QPointF& b = figure[(i + 1) % 4];
            if (a.x() != b.x() && a.y() != b.y()) {
                return false;
            }
        }
        const auto [left, right] = std::minmax({figure[0].x(), figure[2].x()});
        const auto [top, bottom] = std::minmax({figure[0].y(), figure[2].y()});
        if (left == right || top == bottom) {
            return false;
        }
        rectangles.push_back({left, top, right, bottom});
        figure.clear();
        return true;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isCurveTo() || element.type == QPainterPath::CurveToDataElement) {
            return std::nullopt;
        }
        if (element.isMoveTo() && !close()) {
            return std::nullopt;
        }
        figure.emplace_back(element.x, element.y);
    }
    if (!close()) {
        return std::nullopt;
    }
    return rectangles;
}

} // namespace

std::optional<ModuleMask> ModuleMaskOf(const QPainterPath& path) {
    const std::optional<std::vector<Corners>> rectangles = RectanglesOf(path);
    if (!rectangles || static_cast<int>(rectangles->size()) < kFewestRectangles) {
        return std::nullopt;
    }
    double module = std::numeric_limits<double>::max();
    double left = module;
    double top = module;
    double right = -module;
    double bottom = -module;
    for (const Corners& corners : *rectangles) {
        module = std::min({module, corners.x2 - corners.x1, corners.y2 - corners.y1});
        left = std::min(left, corners.x1);
        top = std::min(top, corners.y1);
        right = std::max(right, corners.x2);
        bottom = std::max(bottom, corners.y2);
    }
    // Corners may have been rounded to whole device pixels: the module is
    // the mean of the rectangles' short sides near the shortest, and the
    // grid's lines are spread evenly over the whole extent.
    double sides = 0.0;
    int counted = 0;
    for (const Corners& corners : *rectangles) {
        const double side = std::min(corners.x2 - corners.x1, corners.y2 - corners.y1);
        if (side < 1.5 * module) {
            sides += side;
            ++counted;
        }
    }
    module = sides / counted;
    const double across = right - left;
    const double down = bottom - top;
    const int columns = static_cast<int>(std::lround(across / module));
    const int rows = static_cast<int>(std::lround(down / module));
    if (columns < 1 || rows < 1 || columns > kMostModules || rows > kMostModules) {
        return std::nullopt;
    }
    // The grid line a coordinate lies on; none when it lies between lines.
    const auto line = [](double coordinate, double origin, double step) -> std::optional<int> {
        const double lines = (coordinate - origin) / step;
        const double nearest = std::round(lines);
        if (std::abs(lines - nearest) > kGridTolerance) {
            return std::nullopt;
        }
        return static_cast<int>(nearest);
    };
    const double stepX = across / columns;
    const double stepY = down / rows;
    ModuleMask mask;
    mask.bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
    mask.columns = columns;
    mask.rows = rows;
    const int rowBytes = (mask.columns + 7) / 8;
    mask.bits = QByteArray(static_cast<qsizetype>(rowBytes) * mask.rows, '\0');
    for (const Corners& corners : *rectangles) {
        const std::optional<int> x1 = line(corners.x1, left, stepX);
        const std::optional<int> x2 = line(corners.x2, left, stepX);
        const std::optional<int> y1 = line(corners.y1, top, stepY);
        const std::optional<int> y2 = line(corners.y2, top, stepY);
        if (!x1 || !x2 || !y1 || !y2) {
            return std::nullopt;
        }
        for (int row = *y1; row < *y2; ++row) {
            for (int column = *x1; column < *x2; ++column) {
                char& byte = mask.bits[static_cast<qsizetype>(row) * rowBytes + column / 8];
                const char bit = static_cast<char>(0x80 >> (column % 8));
                // Overlapping figures would fill differently under the
                // even-odd rule: the outlines are kept for them.
                if ((byte & bit) != 0) {
                    return std::nullopt;
                }
                byte = static_cast<char>(byte | bit);
            }
        }
    }
    return mask;
}
