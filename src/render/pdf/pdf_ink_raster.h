// A part of a print page rendered in process inks: what the objects draw
// there, as the PDF engine would write it, onto cyan, magenta, yellow and
// black plates at a picture's resolution. A transparent picture is made
// opaque by compositing it onto these plates.
#pragma once

#include <QSize>
#include <QSizeF>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <vector>

class QPaintDevice;

// Calls `draw` (more than once) to paint onto a device of the page's size
// in its device pixels; `pageToRaster` maps those onto the raster of
// `pixels`. The plates as cyan, magenta, yellow and black bytes a pixel,
// rows top-down; paper is no ink.
std::vector<std::uint8_t> RasteriseInks(QSizeF pageMm, const QTransform& pageToRaster,
                                        QSize pixels,
                                        const std::function<void(QPaintDevice&)>& draw);
