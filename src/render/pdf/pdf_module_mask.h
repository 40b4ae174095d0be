// A fill made only of rectangles on one square grid, such as the modules of
// a QR code, as a one-bit picture of the grid: far smaller written than the
// rectangles' outlines, and painted with the same inks onto the same edges.
#pragma once

#include <QByteArray>
#include <QRectF>

#include <optional>

class QPainterPath;

struct ModuleMask {
    QRectF bounds; // in the path's coordinates
    int columns = 0;
    int rows = 0;
    // Rows top-down, each padded to whole bytes, the first module in the
    // high bit; a set bit is a filled module.
    QByteArray bits;
};

// None when the path is anything else, or holds too few rectangles for a
// picture to be the smaller.
std::optional<ModuleMask> ModuleMaskOf(const QPainterPath& path);
