/*
 * Implements CContext, which turns design coordinates into device calls. It owns or borrows a
 * DeviceContext, saves the device state on construction and restores it on destruction, and caches
 * pens, brushes and font pairs so that repeated selections reuse device objects. Each font is a
 * pair: a display face sized by the zoom and a measuring face sized by the measuring factor. Text
 * is measured with the measuring face and drawn with the display face. Monochrome output turns
 * every pen, brush and text colour into black ink. SpacedTextOut strips overbar marks, fits each
 * character's advance to an ideal width, draws the text and then the overbars.
 */
#include "render/context/context.h"

#include "base/graphics/typed_path.h"
#include "render/context/tracker_handles.h"

#include <QChar>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A backquote marks the character after it for an overbar and is itself never drawn.
constexpr char16_t kOverbarMark = u'`';
constexpr char16_t kSpace = u' ';
constexpr ScreenColour kOverbarColour{0x007F7FFF};
constexpr ScreenColour kJunctionColour{0x000000FF};
constexpr int kJunctionRadiusLimit = 4000;
constexpr double kJunctionRadius = 10.0;
constexpr int kVerticalEscapement = 900;
constexpr std::uint8_t kTrueTypeOnly = 7;
constexpr std::uint8_t kAntialiased = 4;
constexpr int kNullPenStyle = 5;
// Hatch indices 1 to 6 map to device hatch styles 0 to 5; any other index gives a solid brush.
constexpr int kHatchStyles = 6;
// Fitting stops after five passes, or sooner once the fitted total is within 5 device units of the
// ideal total.
constexpr int kMaxFittingPasses = 5;
constexpr double kFittingLimit = 5.0;
// Stored line thickness is in ten-thousandths of a millimetre.
constexpr double kThicknessPerMillimetre = 10000.0;
// Monochrome output prints in black ink alone.
constexpr CmykColour kBlackInk = MakeCmyk(0, 0, 0, 255);

// Keeps conversions of wild sizes to int defined.
constexpr double kSizeLimit = 1 << 24;

int TruncToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, -kSizeLimit, kSizeLimit));
}

// Removes every mark, so measured extents match text that has had its marks stripped.
QString WithoutMarks(const QString& text) {
    QString plain = text;
    plain.remove(QChar(kOverbarMark));
    return plain;
}

// Dash patterns in design units, scaled to the zoom.
std::vector<int> DashPattern(int style, double scale) {
    std::vector<int> pattern;
    // Style 0 and any unlisted style give an empty pattern, which MakePen turns into a solid pen;
    // styles 2 and 8 share the same short dash.
    switch (style) {
    case 1:
        pattern = {8, 8};
        break;
    case 2:
    case 8:
        pattern = {4, 4};
        break;
    case 3:
        pattern = {8, 4, 4, 4};
        break;
    case 4:
        pattern = {8, 4, 4, 4, 4, 4};
        break;
    default:
        break;
    }
    for (int& length : pattern) {
        // Example: style 3 at scale 0.5 gives {4, 2, 2, 2}; a very small scale can truncate
        // lengths to 0.
        length = TruncToInt(length * scale);
    }
    return pattern;
}

// Maps a polygon segment type to a path code; an unknown segment becomes a line-to, and the
// closing types also carry the close-figure flag.
std::uint8_t PathCode(int segment) {
    switch (segment) {
    case kSegmentMove:
        return kPathMoveTo;
    case kSegmentBezier:
        return kPathBezierTo;
    case kSegmentCloseLine:
        return kPathLineTo | kPathCloseFigure;
    case kSegmentCloseBezier:
        return kPathBezierTo | kPathCloseFigure;
    default:
        return kPathLineTo;
    }
}

// Compares face names ignoring case and stops at the first zero reached in both; if there is no
// zero, the whole array is compared.
int CompareFaceNames(const LOGFONTW& left, const LOGFONTW& right) {
    for (std::size_t i = 0; i < left.lfFaceName.size(); ++i) {
        const char16_t a = QChar(left.lfFaceName[i]).toCaseFolded().unicode();
        const char16_t b = QChar(right.lfFaceName[i]).toCaseFolded().unicode();
        if (a != b) {
            return a < b ? -1 : 1;
        }
        if (a == 0) {
            return 0;
        }
    }
    return 0;
}

} // namespace

// Fonts are ordered by the listed numeric fields first and by face name last, so two faces
// differing only in case give the same key. Fields not listed, such as lfOutPrecision and
// lfQuality, take no part in the order.
bool FontKeyLess::operator()(const LOGFONTW& left, const LOGFONTW& right) const {
    const auto fields = [](const LOGFONTW& font) {
        return std::tie(font.lfEscapement, font.lfOrientation, font.lfHeight, font.lfWidth,
                        font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut,
                        font.lfCharSet, font.lfPitchAndFamily);
    };
    if (fields(left) != fields(right)) {
        return fields(left) < fields(right);
    }
    return CompareFaceNames(left, right) < 0;
}

// With no device given, drawing goes to a private 1 × 1 white image. This suits work that only
// measures or records paths. ownImage_ is built before ownDevice_, which draws into it.
CContext::CContext(const DesignTransform& transform)
    : transform_(transform), ownImage_(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
    ownImage_->fill(Qt::white);
    ownDevice_ = std::make_unique<DeviceContext>(*ownImage_);
    device_ = ownDevice_.get();
    // The destructor restores this state, which undoes every selection made through the context.
    savedState_ = device_->SaveDC();
}

CContext::CContext(DeviceContext& device, const DesignTransform& transform)
    : transform_(transform), device_(&device), savedState_(device.SaveDC()) {}

CContext::~CContext() {
    device_->RestoreDC(savedState_);
}

Pen CContext::MakePen(int style, int widthPixels, ScreenColour colour) const {
    // A null pen skips the dash lookup.
    if (style == kNullPenStyle) {
        return Pen(PenKind::Null, widthPixels, colour);
    }
    const std::vector<int> pattern = DashPattern(style, transform_.scale);
    if (pattern.empty()) {
        return Pen(PenKind::Solid, widthPixels, colour);
    }
    return Pen(widthPixels, colour, pattern);
}

int CContext::SelectPen(int style, int widthPixels, ScreenColour colour,
                        std::optional<CmykColour> inks) {
    // Monochrome replaces the colour with 0 and the inks with pure black before the key is built,
    // so all monochrome pens of one width and style share a single cache entry.
    if (monochrome != 0) {
        colour = ScreenColour();
        inks = kBlackInk;
    }
    // The inks are part of the key, so two pens with the same screen colour but different inks are
    // cached separately.
    const PenKey key{widthPixels, colour, style, inks};
    auto found = pens_.find(key);
    if (found == pens_.end()) {
        Pen pen = MakePen(style, widthPixels, colour);
        if (inks) {
            pen.WithInks(*inks);
        }
        found = pens_.emplace(key, std::move(pen)).first;
    }
    device_->SelectPen(found->second);
    return 1;
}

void CContext::SelectLineStyle(const ListOfStyles& style) {
    // The thickness is converted to whole design units, then scaled to pixels with a minimum of
    // one; for example, 5000 is half a millimetre.
    const double designWidth =
        std::round(style.thickness * kDesignUnitsPerMillimetre / kThicknessPerMillimetre);
    SelectPen(style.lineStyle, std::max(1, TruncToInt(transform_.scale * designWidth)),
              style.displayColour, style.colour);
}

int CContext::SelectBrush(ScreenColour colour, int hatch, std::optional<CmykColour> inks) {
    if (monochrome != 0) {
        colour = ScreenColour();
        inks = kBlackInk;
    }
    const BrushKey key{colour, hatch, inks};
    auto found = brushes_.find(key);
    if (found == brushes_.end()) {
        // Example: fillIndex 3 gives hatch style 2, while 0 or 7 gives a solid brush.
        const bool hatched = hatch >= 1 && hatch <= kHatchStyles;
        Brush brush = hatched ? Brush::Hatch(static_cast<HatchStyle>(hatch - 1), colour)
                              : Brush::Solid(colour);
        if (inks) {
            brush.WithInks(*inks);
        }
        found = brushes_.emplace(key, std::move(brush)).first;
    }
    device_->SelectBrush(found->second);
    return 1;
}

void CContext::SelectFillStyle(const ListOfFillStyles& fill) {
    SelectBrush(fill.displayColour, fill.fillIndex, fill.colour);
}

void CContext::SetTextColour(ScreenColour colour, std::optional<CmykColour> inks) {
    if (monochrome != 0) {
        device_->SetTextColour(ScreenColour(), kBlackInk);
    } else {
        device_->SetTextColour(colour, inks);
    }
}

void CContext::SelectHollowBrush() {
    device_->SelectBrush(Brush::Hollow());
}

int CContext::SelectFont(const LOGFONTW& storedFont, int direction) {
    // sign carries the stored height's sign through the scaling, so both faces keep the same
    // height convention; a height of 0 counts as negative. Example: lfHeight −12 at measuring
    // factor 20 and scale 2 gives a measuring height of −240 and a display height of −24, never
    // less than 1 in size.
    const int sign = storedFont.lfHeight > 0 ? 1 : -1;
    const int measuringHeight =
        sign * std::max(1, sign * TruncToInt(storedFont.lfHeight * measuringFactor_));
    const int measuringWidth = TruncToInt(storedFont.lfWidth * measuringFactor_);
    const int displayHeight =
        sign * std::max(1, TruncToInt(transform_.scale * std::abs(storedFont.lfHeight)));
    const int displayWidth =
        storedFont.lfWidth != 0 ? TruncToInt(transform_.scale * storedFont.lfWidth) : 0;

    LOGFONTW key = storedFont;
    key.lfHeight = displayHeight;
    key.lfWidth = displayWidth;
    // Mapped directions 0 and 1 get an escapement of 900, a quarter turn in LOGFONT's tenths of a
    // degree.
    key.lfEscapement = MapDirection(direction) < 2 ? kVerticalEscapement : 0;
    key.lfOutPrecision = kTrueTypeOnly;
    key.lfQuality = kAntialiased;

    // The key holds display sizes only. The measuring face is made once, when the key is first
    // seen, so a later change of measuring factor leaves a cached pair as it was.
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        LOGFONTW measuring = key;
        measuring.lfHeight = measuringHeight;
        measuring.lfWidth = measuringWidth;
        found = fonts_.emplace(key, FontPair{DeviceFont(key), DeviceFont(measuring), {}, {}}).first;
    }
    // currentFont_ points into the map; std::map keeps element addresses stable on insertion, so
    // the pointer stays valid as more fonts are added.
    currentFont_ = &found->second;
    return 1;
}

// Advances are cached per face and per character on first request. With no font selected, the
// device's current font is asked each time.
int CContext::CharAdvance(char16_t character, bool measuring) {
    if (currentFont_ == nullptr) {
        return device_->GetCharAbcWidths(character).Advance();
    }
    auto& advances = measuring ? currentFont_->measuringAdvances : currentFont_->displayAdvances;
    const auto found = advances.find(character);
    if (found != advances.end()) {
        return found->second;
    }
    const DeviceFont& font = measuring ? currentFont_->measuring : currentFont_->display;
    const int advance = font.CharAbcWidths(character).Advance();
    advances.emplace(character, advance);
    return advance;
}

void CContext::UseMeasuringFont(bool measuring) {
    if (currentFont_ == nullptr) {
        return;
    }
    device_->SelectFont(measuring ? currentFont_->measuring : currentFont_->display);
}

const DeviceFont* CContext::DisplayFont() const {
    return currentFont_ != nullptr ? &currentFont_->display : nullptr;
}

const DeviceFont* CContext::MeasuringFont() const {
    return currentFont_ != nullptr ? &currentFont_->measuring : nullptr;
}

QSize CContext::GetPixelExtent(const QString& text) {
    // This sets the bottom anchor on the device as a side effect. The extent is that of the text
    // without its marks, in pixels of the face currently selected.
    device_->SetTextAnchor(TextAnchor::Bottom);
    return device_->GetTextExtent(WithoutMarks(text));
}

DesignPoint CContext::GetTextExtent(const QString& text) {
    UseMeasuringFont(true);
    const QSize pixels = GetPixelExtent(text);
    // Example: at factor 20, a measuring extent 240 pixels wide gives 12 design units.
    return {pixels.width() / measuringFactor_, pixels.height() / measuringFactor_};
}

void CContext::TextOut(double x, double y, const QString& text) {
    // The text is drawn as given, with the display face, at the mapped position.
    UseMeasuringFont(false);
    const QPoint at = ToDevice(x, y);
    device_->TextOut(at.x(), at.y(), text);
}

void CContext::SpacedTextOut(const QString& text, double x, double y, int direction,
                             double spacing) {
    // The drawn characters and which of them carry an overbar; texts of any
    // length are laid out whole.
    QString output;
    std::vector<bool> overbar;
    output.reserve(text.size());
    overbar.reserve(static_cast<std::size_t>(text.size()));
    // markNext applies only to the next drawn character, so two marks in a row still mark just one
    // character, and a trailing mark marks nothing.
    bool markNext = false;
    for (const QChar unit : text) {
        if (unit.unicode() == kOverbarMark) {
            markNext = true;
            continue;
        }
        output.append(unit);
        overbar.push_back(markNext);
        markNext = false;
    }
    const std::size_t count = overbar.size();

    QPoint anchor = ToDevice(x, y);
    const int mapped = MapDirection(direction);

    // Widths at print resolution, scaled to this zoom.
    const int factor = std::max(1, static_cast<int>(measuringFactor_));
    // ideal divides each measuring advance by the truncated factor (at least 1) to get design
    // units, then scales them to pixels. Example: advance 200 at factor 20 and scale 3 gives 30.
    std::vector<double> ideal(count);
    std::vector<int> actual(count);
    UseMeasuringFont(true);
    // Negative advances count as 0.
    for (std::size_t i = 0; i < count; ++i) {
        const int advance =
            std::max(0, CharAdvance(output[static_cast<qsizetype>(i)].unicode(), true));
        ideal[i] = advance * transform_.scale / factor;
    }
    UseMeasuringFont(false);
    // actual is each character's advance in the display face, the width the device itself would
    // give it.
    for (std::size_t i = 0; i < count; ++i) {
        actual[i] =
            device_->GetCharAbcWidths(output[static_cast<qsizetype>(i)].unicode()).Advance();
    }

    // Fitting: each character keeps close to its display width while the
    // running total follows the ideal one, the tolerance widening per pass.
    const int letterSpacing = TruncToInt(spacing * transform_.scale);
    // letterSpacing is added only to the advances passed to the device; it never enters total.
    std::vector<int> advances(count);
    // Spaces may stretch 20 per cent from the first pass. Other characters start with no slack and
    // get 10 per cent from the second pass. After that, both tolerances grow by a factor of 1.2
    // per pass.
    double spaceTolerance = 0.2;
    double otherTolerance = 0.0;
    // The total in 64 bits: a file's letter spacing may be wild.
    std::int64_t total = 0;
    for (int pass = 1;; ++pass) {
        double idealTotal = 0.0;
        total = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double tolerance = output[static_cast<qsizetype>(i)].unicode() == kSpace
                                         ? spaceTolerance
                                         : otherTolerance;
            // The width is the ideal advance plus the error built up so far, which keeps the
            // running total on the ideal one. Example: with an ideal of 10.4 per character and
            // actual widths of 10, the widths come out as 10, 10 and 11.
            int width = TruncToInt(idealTotal - static_cast<double>(total) + ideal[i]);
            if (actual[i] > 0) {
                if (width / actual[i] < 1.0 - tolerance) {
                    width = TruncToInt(actual[i] - tolerance);
                }
                if (width / actual[i] > 1.0 + tolerance) {
                    width = TruncToInt(actual[i] + tolerance);
                }
            }
            idealTotal += ideal[i];
            total += width;
            advances[i] = width + letterSpacing;
        }
        if (otherTolerance < 0.1) {
            otherTolerance = 0.1;
        } else {
            spaceTolerance *= 1.2;
            otherTolerance *= 1.2;
        }
        // total is reset at the start of each pass, so after the loop it holds the last pass's
        // fitted total.
        if (std::abs(idealTotal - static_cast<double>(total)) <= kFittingLimit ||
            pass >= kMaxFittingPasses) {
            break;
        }
    }

    const TextAnchor previousAnchor = device_->GetTextAnchor();
    device_->SetTextAnchor(TextAnchor::Bottom);
    device_->SetDrawMode(DrawMode::CopyPen);
    device_->SetBackgroundMode(BackgroundMode::Transparent);
    // Mapped direction 1 moves the anchor down by the fitted total, and direction 2 moves it left
    // by the total.
    if (mapped == 1) {
        anchor.ry() = TruncToInt(static_cast<double>(anchor.y()) + static_cast<double>(total));
    } else if (mapped == 2) {
        anchor.rx() = TruncToInt(static_cast<double>(anchor.x()) - static_cast<double>(total));
    }
    device_->ExtTextOut(anchor.x(), anchor.y(), output, advances);
    device_->SetTextAnchor(previousAnchor);
    // Without any overbar, the drawing ends here.
    if (std::find(overbar.begin(), overbar.end(), true) == overbar.end()) {
        return;
    }

    // The bar sits one capital-A height from the baseline, measured in design units and scaled to
    // pixels. The call leaves the measuring face selected.
    const int barOffset = TruncToInt(GetTextExtent(QStringLiteral("A")).y * transform_.scale);
    // Style 0 gives an empty dash pattern, so this is a solid pen one pixel wide.
    SelectPen(0, 1, kOverbarColour);
    double along = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double advance = advances[i];
        if (overbar[i]) {
            // Mapped directions 2 and up run along x with the bar above the text; 0 and 1 run up
            // the y axis with the bar at x − barOffset.
            if (mapped >= 2) {
                device_->MoveTo({TruncToInt(anchor.x() + along), anchor.y() - barOffset});
                device_->LineTo({TruncToInt(anchor.x() + along + advance), anchor.y() - barOffset});
            } else {
                device_->MoveTo({anchor.x() - barOffset, TruncToInt(anchor.y() - along)});
                device_->LineTo({anchor.x() - barOffset, TruncToInt(anchor.y() - along - advance)});
            }
        }
        along += advance;
    }
    device_->SetTextAnchor(previousAnchor);
}

void CContext::MoveTo(double x, double y) {
    device_->MoveTo(ToDevice(x, y));
}

void CContext::LineTo(double x, double y) {
    device_->LineTo(ToDevice(x, y));
}

void CContext::Rectangle(const DesignRect& rect) {
    const DeviceRect box = ToDevice(rect);
    device_->Rectangle(box.x1, box.y1, box.x2, box.y2);
}

void CContext::Ellipse(const DesignRect& rect) {
    const DeviceRect box = ToDevice(rect);
    device_->Ellipse(box.x1, box.y1, box.x2, box.y2);
}

void CContext::PolygonAt(std::span<const DesignPoint> points, double dx, double dy,
                         const ListOfFillStyles* fill) {
    std::vector<QPoint> mapped;
    mapped.reserve(points.size());
    for (const DesignPoint& point : points) {
        mapped.push_back(ToDevice(point.x + dx, point.y + dy));
    }
    // With two points, or with no fill, an open polyline is drawn; with a fill, an empty point
    // list draws nothing.
    if (fill == nullptr || mapped.size() == 2) {
        device_->Polyline(mapped);
        return;
    }
    if (mapped.empty()) {
        return;
    }
    SelectFillStyle(*fill);
    // Setting the brush origin to the first vertex ties hatch patterns to the shape, so they move
    // with it.
    device_->SetBrushOrigin(mapped.front());
    device_->SetPolyFillMode(PolyFillMode::Winding);
    device_->Polygon(mapped);
}

void CContext::PathAt(std::span<const PathPoint> points, double dx, double dy,
                      const ListOfFillStyles* fill) {
    if (points.empty()) {
        return;
    }
    // Two points are drawn as a straight line whatever their segment types, and without any fill.
    if (points.size() == 2) {
        const std::vector<QPoint> line{ToDevice(points[0].x + dx, points[0].y + dy),
                                       ToDevice(points[1].x + dx, points[1].y + dy)};
        device_->Polyline(line);
        return;
    }
    TypedPath path;
    path.reserve(points.size());
    for (const PathPoint& point : points) {
        path.push_back({ToDevice(point.x + dx, point.y + dy), PathCode(point.type)});
    }
    // Without a fill the path is only stroked, so the selected brush plays no part.
    if (fill != nullptr) {
        SelectFillStyle(*fill);
    }
    device_->SetBrushOrigin(path.front().point);
    device_->SetPolyFillMode(PolyFillMode::Winding);
    device_->BeginPath();
    device_->PolyDraw(path);
    device_->EndPath();
    if (fill != nullptr) {
        device_->StrokeAndFillPath();
    } else {
        device_->StrokePath();
    }
}

void CContext::DrawJunction(double x, double y) {
    SelectHollowBrush();
    SelectPen(0, 0, kJunctionColour);
    device_->SetDrawMode(DrawMode::CopyPen);
    // The radius is 10 design units scaled to pixels, capped at 4000; the hollow brush leaves the
    // circle unfilled.
    const int radius =
        std::min(kJunctionRadiusLimit, TruncToInt(kJunctionRadius * transform_.scale));
    const QPoint centre = ToDevice(x, y);
    device_->Ellipse(centre.x() - radius, centre.y() - radius, centre.x() + radius,
                     centre.y() + radius);
}

void CContext::DrawTracker(const DesignRect& rect, FrameLine line) {
    const DeviceRect mapped = ToDevice(rect);
    // The frame lies one pixel outside the mapped rectangle on every side, whatever the corner
    // order of rect.
    const int left = std::min(mapped.x1, mapped.x2) - 1;
    const int top = std::min(mapped.y1, mapped.y2) - 1;
    const int right = std::max(mapped.x1, mapped.x2) + 1;
    const int bottom = std::max(mapped.y1, mapped.y2) + 1;

    // The frame leaves the caller's selections as they were.
    const int saved = device_->SaveDC();
    // Saving the state first lets RestoreDC at the end return the caller's pen, brush and modes.
    device_->SetDrawMode(DrawMode::CopyPen);
    device_->SetBackgroundMode(BackgroundMode::Transparent);
    device_->SelectBrush(Brush::Hollow());
    device_->SelectPen(line == FrameLine::kSolid ? Pen(PenKind::Solid, 1, ScreenColour())
                                                 : Pen(1, ScreenColour(), {1, 1}));
    device_->Rectangle(left, top, right + 1, bottom + 1);

    // Handles sit outside the frame, touching it at the corners and the
    // middles of the sides.
    const int size = kTrackerHandleSize;
    // The middle handles are centred on the frame: (left + right − size) / 2.
    const int middleX = (left + right - size) / 2;
    const int middleY = (top + bottom - size) / 2;
    // The eight squares run clockwise from the top left. The corner squares touch the frame's
    // corners from outside, and the edge squares are centred on each side.
    const QPoint corners[] = {
        {left - size, top - size}, {middleX, top - size},   {right + 1, top - size},
        {right + 1, middleY},      {right + 1, bottom + 1}, {middleX, bottom + 1},
        {left - size, bottom + 1}, {left - size, middleY},
    };
    // A null pen with a solid black brush draws the handles as filled squares with no outline.
    device_->SelectPen(Pen(PenKind::Null, 0, ScreenColour()));
    device_->SelectBrush(Brush::Solid(ScreenColour()));
    for (const QPoint& corner : corners) {
        device_->Rectangle(corner.x(), corner.y(), corner.x() + size, corner.y() + size);
    }
    device_->RestoreDC(saved);
}
