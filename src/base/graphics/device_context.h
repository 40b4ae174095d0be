// A drawing target with the state and primitives that the drawing code is
// written against: selected pen, brush and font, modes, saved states, paths,
// text with explicit advances and bitmap copies. Coordinates are integer
// device pixels, y downwards.
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"
#include "base/graphics/brush.h"
#include "base/graphics/device_caps.h"
#include "base/graphics/device_font.h"
#include "base/graphics/pen.h"
#include "base/graphics/typed_path.h"

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <optional>
#include <span>
#include <vector>

class DibSection;
class EnhancedMetafile;
class InkPaintEngine;
class QPaintDevice;

enum class PolyFillMode { Alternate, Winding };
enum class DrawMode { CopyPen, NotXorPen };
enum class BackgroundMode { Transparent, Opaque };
// Which line of the text's cell the anchor point lies on; the anchor is
// always at the left of the text.
enum class TextAnchor { Top, Baseline, Bottom };

class DeviceContext {
public:
    // Draws on a widget (inside its paint event), an image, a printer page or
    // a vector recording until destroyed.
    explicit DeviceContext(QPaintDevice& target);
    explicit DeviceContext(DibSection& target);
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Returns the new depth (1 for the first save).
    int SaveDC();
    // Returns to a saved depth; a negative level counts back from the latest
    // save. False for a level that was never saved.
    bool RestoreDC(int level);

    void SelectPen(const Pen& pen);
    void SelectBrush(const Brush& brush);
    void SelectFont(const DeviceFont& font);
    // A target that prints inks takes the text in `inks` when given.
    void SetTextColour(ScreenColour colour, std::optional<CmykColour> inks = std::nullopt);
    void SetBackgroundColour(ScreenColour colour);
    void SetBackgroundMode(BackgroundMode mode);
    void SetDrawMode(DrawMode mode);
    void SetPolyFillMode(PolyFillMode mode);
    // Where the hatch pattern's cell starts.
    void SetBrushOrigin(QPoint origin);
    void SetTextAnchor(TextAnchor anchor);
    TextAnchor GetTextAnchor() const { return state_.textAnchor; }

    void MoveTo(QPoint point);
    // Draws from the current position to `point`, which becomes current.
    void LineTo(QPoint point);
    void Polyline(std::span<const QPoint> points);
    void Polygon(std::span<const QPoint> points);
    // Both cover the pixels left..right-1 and top..bottom-1: the outline runs
    // through the outermost of them, wide pens centred on it.
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);

    // Characters advance by their own widths.
    void TextOut(int x, int y, const QString& text);
    // One advance per UTF-16 unit; missing advances use the font's own.
    void ExtTextOut(int x, int y, const QString& text, std::span<const int> advances);

    // Text clipped to `clip`, which the text may start inside or outside of.
    void ExtTextOutClipped(int x, int y, const QRect& clip, const QString& text);

    AbcWidths GetCharAbcWidths(char16_t character) const;
    QSize GetTextExtent(const QString& text) const;

    // Between BeginPath and EndPath lines and text build the path instead of
    // drawing; the path is then drawn or read, and drawing discards it.
    void BeginPath();
    void EndPath();
    void PolyDraw(std::span<const TypedPoint> points);
    void StrokePath();
    void FillPath();
    void StrokeAndFillPath();
    const TypedPath& GetPath() const { return path_; }

    // Both draw a source with an alpha plane over what lies beneath; a
    // target without transparency of its own keeps the blend.
    void BitBlt(int x, int y, int width, int height, const DibSection& source, int sourceX,
                int sourceY);
    // Negative extents on either side mirror the picture; reductions are
    // smoothed.
    void StretchBlt(int x, int y, int width, int height, const DibSection& source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight);

    // A target that prints inks embeds the JPEG's bytes as they are
    // (negative extents mirror) and returns true; other targets return
    // false and the caller draws the decoded picture.
    bool PlaceCmykJpeg(int x, int y, int width, int height, const QByteArray& jpeg, QSize pixels);

    // The picture on this device is drawn at `factor` times the size shown
    // and then reduced; a metafile's hairlines are one shown pixel wide.
    void SetSupersampling(int factor) { supersampling_ = factor; }
    // Plays the metafile's frame onto `target`, mapped first through `world`;
    // false when the bytes cannot be played.
    bool PlayEnhMetaFile(const EnhancedMetafile& metafile, const QRectF& target,
                         const QTransform& world = QTransform());

    DeviceCaps GetDeviceCaps() const { return caps_; }

private:
    struct State {
        Pen pen{PenKind::Solid, 1, ScreenColour()};
        Brush brush = Brush::Solid(ScreenColour(0xFFFFFF));
        QBrush qtBrush;
        DeviceFont font{LOGFONTW{}};
        ScreenColour textColour;
        std::optional<CmykColour> textInks;
        ScreenColour backgroundColour{0xFFFFFF};
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        DrawMode drawMode = DrawMode::CopyPen;
        PolyFillMode fillMode = PolyFillMode::Alternate;
        QPoint brushOrigin;
        TextAnchor textAnchor = TextAnchor::Top;
        QPoint position;
    };

    void RefreshBrush();
    void PrepareShapes(bool withBrush);
    void DrawBox(int left, int top, int right, int bottom, bool ellipse);
    void DrawPath(bool stroke, bool fill);
    // The text's glyph outlines or its drawing, positioned at the anchor.
    void PlaceText(int x, int y, const QString& text, std::span<const int> advances);

    QColor TextQColor() const;

    QPainter painter_;
    // Set when the target prints inks: pens, brushes and text then carry
    // the design's CMYK values.
    InkPaintEngine* inks_ = nullptr;
    DeviceCaps caps_;
    State state_;
    std::vector<State> saved_;
    bool recording_ = false;
    TypedPath path_;
    int supersampling_ = 1;
};
