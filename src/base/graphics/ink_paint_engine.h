// What a paint engine that prints in process inks takes besides QPainter's
// calls: colours arrive as QColor in CMYK form with the design's exact ink
// bytes, and glyphs and pictures are handed over whole so that the target
// can write each glyph and each picture once and keep a CMYK JPEG as it is.
#pragma once

#include "base/colour/cmyk_colour.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSize>
#include <QTransform>

class QGlyphRun;
class QImage;

class InkPaintEngine {
public:
    virtual ~InkPaintEngine() = default;

    // The run's glyphs filled in `colour`; positions map through `transform`
    // to device pixels.
    virtual void DrawGlyphRun(const QGlyphRun& run, const QTransform& transform,
                              const QColor& colour) = 0;
    // A JPEG of four inks stored inverted (the Adobe convention), its bytes
    // kept unchanged, stretched over `target` (negative extents mirror).
    virtual void DrawCmykJpeg(const QByteArray& jpeg, QSize pixels, const QRectF& target,
                              const QTransform& transform) = 0;
    // The part `source` of the picture stretched over `target` (negative
    // extents mirror); the target may keep each distinct picture once,
    // converted to inks once.
    virtual void DrawPicture(const QImage& picture, const QRectF& source, const QRectF& target,
                             const QTransform& transform) = 0;
};

// The QColor that carries inks to an ink engine unchanged: 8-bit values
// survive QColor's 16-bit CMYK exactly.
inline QColor InkColour(CmykColour inks) {
    return QColor::fromCmyk(CyanOf(inks), MagentaOf(inks), YellowOf(inks), BlackOf(inks));
}
