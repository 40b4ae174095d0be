// The drawing context through which every drawing object paints itself: it
// maps design units to device pixels, caches pens, brushes and font pairs for
// one paint, and lays text out at its print-resolution proportions.
#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"
#include "base/graphics/brush.h"
#include "base/graphics/device_context.h"
#include "base/graphics/device_font.h"
#include "base/graphics/logfont.h"
#include "base/graphics/pen.h"
#include "model/document/design_geometry.h"
#include "model/document/design_transform.h"
#include "model/document/frame_line.h"
#include "model/document/list_of_fill_styles.h"
#include "model/document/list_of_styles.h"

#include <QPoint>
#include <QString>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>

class QImage;

// Segment codes of typed curve points.
enum PathSegment : int {
    kSegmentMove = 0,
    kSegmentLine = 1,
    kSegmentBezier = 2,
    kSegmentCloseLine = 3,
    kSegmentCloseBezier = 4,
};

// A point of a typed curve in design units with its segment code.
struct PathPoint {
    double x = 0.0;
    double y = 0.0;
    int type = kSegmentMove;
};

// Orders font keys by escapement, orientation, height, width, weight, italic,
// underline, strike-out, character set, pitch-and-family and face name
// without regard to case; precision and quality take no part.
struct FontKeyLess {
    bool operator()(const LOGFONTW& left, const LOGFONTW& right) const;
};

class CContext {
public:
    // The measuring factor a context starts with: measuring fonts are five
    // times the stored height in pixels (25 pixels to the millimetre).
    static constexpr double kDefaultMeasuringFactor = 5.0;

    // A context of its own for measuring and outline recording, with no
    // window to paint.
    explicit CContext(const DesignTransform& transform);
    // Draws on an existing device (an image, a printer page, a recording),
    // which must outlive the context; its state is restored at the end.
    CContext(DeviceContext& device, const DesignTransform& transform);
    CContext(const CContext&) = delete;
    CContext& operator=(const CContext&) = delete;
    virtual ~CContext();

    // When set, every pen and brush the context creates is black.
    int monochrome = 0;

    DeviceContext& GetDC() { return *device_; }
    const DesignTransform& GetTransform() const { return transform_; }

    // Transform operations, forwarded to the context's own transform.
    void SetZoom(double zoom) { transform_.SetZoom(zoom); }
    double GetZoom() const { return transform_.GetZoom(); }
    void SetOrigin(double x, double y) { transform_.SetOrigin(x, y); }
    DesignPoint GetOrigin() const { return transform_.GetOrigin(); }
    void SetPixelOffset(int x, int y) { transform_.SetPixelOffset(x, y); }
    DesignPoint BeginPlacement(DesignPoint position, DesignPoint extent, int orientation) {
        return transform_.BeginPlacement(position, extent, orientation);
    }
    void EndPlacement(DesignPoint previousOrigin) { transform_.EndPlacement(previousOrigin); }
    void SetAxisScale(int orientation, double sx, double sy) {
        transform_.SetAxisScale(orientation, sx, sy);
    }
    QPoint ToDevice(double x, double y) const { return transform_.ToDevice(x, y); }
    QPoint ToDevice(DesignPoint point) const { return transform_.ToDevice(point); }
    DeviceRect ToDevice(const DesignRect& rect) const { return transform_.ToDevice(rect); }
    DesignPoint ToDesign(int px, int py) const { return transform_.ToDesign(px, py); }
    double ToDeviceLength(double designLength) const {
        return transform_.ToDeviceLength(designLength);
    }
    double ToDesignLength(double pixels) const { return transform_.ToDesignLength(pixels); }
    int MapDirection(int direction) const { return transform_.MapDirection(direction); }

    // Only text-to-curves changes it, before selecting a font.
    void SetMeasuringFactor(double factor) { measuringFactor_ = factor; }

    // Styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 null,
    // 8 dotted. `inks` are the colour's CMYK values, which a target that
    // prints inks takes instead of the screen colour. Always 1.
    int SelectPen(int style, int widthPixels, ScreenColour colour,
                  std::optional<CmykColour> inks = std::nullopt);
    // The pen of a line style: whole design units wide (0.2 mm steps), at
    // least one pixel.
    void SelectLineStyle(const ListOfStyles& style);
    // Hatch 0 is solid, h from 1 to 6 hatch style h - 1 (horizontal,
    // vertical, forward diagonal, backward diagonal, cross, diagonal cross).
    // Always 1.
    int SelectBrush(ScreenColour colour, int hatch, std::optional<CmykColour> inks = std::nullopt);
    // The brush of a fill style, with its inks.
    void SelectFillStyle(const ListOfFillStyles& fill);
    void SelectHollowBrush();
    // The colour of the text drawn next, black when monochrome.
    void SetTextColour(ScreenColour colour, std::optional<CmykColour> inks = std::nullopt);

    // Makes the font pair for a stored font (height and width in design
    // units) and a text direction current; selects nothing into the device.
    // Always 1.
    int SelectFont(const LOGFONTW& storedFont, int direction);
    // Selects the measuring or display font of the current pair, if any.
    void UseMeasuringFont(bool measuring);
    // The current pair's fonts; null when no pair is current.
    const DeviceFont* DisplayFont() const;
    const DeviceFont* MeasuringFont() const;

    // Pixel size of the text, backticks removed, in the selected font; leaves
    // the text anchored at the bottom.
    QSize GetPixelExtent(const QString& text);
    // Size of the text in design units, measured with the measuring font.
    DesignPoint GetTextExtent(const QString& text);
    // The text unchanged at the mapped point, in the display font.
    void TextOut(double x, double y, const QString& text);
    // Text at print-resolution proportions with `spacing` design units of
    // extra advance per character; a backtick puts an overbar over the next
    // character. Directions: 0 up, 1 down, 2 left, 3 right.
    void SpacedTextOut(const QString& text, double x, double y, int direction, double spacing);

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Rectangle(const DesignRect& rect);
    void Ellipse(const DesignRect& rect);
    // Points shifted by (dx, dy); a polyline without fill (null) or with two
    // points, otherwise a closed polygon in the fill's brush, winding rule.
    void PolygonAt(std::span<const DesignPoint> points, double dx, double dy,
                   const ListOfFillStyles* fill);
    // Typed points shifted by (dx, dy); two points draw a polyline, more a
    // stroked path, filled under the winding rule when a fill is given.
    void PathAt(std::span<const PathPoint> points, double dx, double dy,
                const ListOfFillStyles* fill);
    // A red circle marking a junction.
    void DrawJunction(double x, double y);
    // A resize frame one pixel outside the rectangle with handles outside
    // it, in the given line.
    void DrawTracker(const DesignRect& rect, FrameLine line);

    std::size_t PenCacheSize() const { return pens_.size(); }
    std::size_t BrushCacheSize() const { return brushes_.size(); }
    std::size_t FontCacheSize() const { return fonts_.size(); }

private:
    struct FontPair {
        DeviceFont display;
        DeviceFont measuring;
        // Character advances already asked of each font in this paint.
        std::unordered_map<char16_t, int> displayAdvances;
        std::unordered_map<char16_t, int> measuringAdvances;
    };
    using PenKey = std::tuple<int, ScreenColour, int, std::optional<CmykColour>>;
    using BrushKey = std::tuple<ScreenColour, int, std::optional<CmykColour>>;

    Pen MakePen(int style, int widthPixels, ScreenColour colour) const;
    // A + B + C of a character in the current pair's measuring or display
    // font, or in the device's font when no pair is current.
    int CharAdvance(char16_t character, bool measuring);

    DesignTransform transform_;
    std::unique_ptr<QImage> ownImage_;
    std::unique_ptr<DeviceContext> ownDevice_;
    DeviceContext* device_ = nullptr;
    int savedState_ = 0;
    double measuringFactor_ = kDefaultMeasuringFactor;
    std::map<LOGFONTW, FontPair, FontKeyLess> fonts_;
    FontPair* currentFont_ = nullptr;
    std::map<PenKey, Pen> pens_;
    std::map<BrushKey, Brush> brushes_;
};
