/*
 * Plays an enhanced metafile's records onto a QPainter, fitted to a target rectangle.
 * PlayEnhancedMetafile checks the header, derives a mapping from the recording device's pixels to
 * the target, and walks the records by their size fields. It hands each record to a Player. The
 * Player keeps GDI-like state in a PlayState: pen, brush, font, colours, mapping, world transform,
 * position and clip. It stacks that state on SaveDC/RestoreDC, keeps created objects in a table
 * indexed by handle, and applies world × page × device-to-target for each drawing call. Between
 * BeginPath and a fill, stroke or clip-path record, shapes go into an open path instead of being
 * drawn.
 */
#include "render/platform/emf_player.h"

#include "render/platform/brush.h"
#include "render/platform/device_font.h"
#include "render/platform/dib_decoding.h"
#include "render/platform/emf_records.h"
#include "render/platform/logfont.h"
#include "render/platform/qt_colour.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

using namespace emf;

namespace {

// Map modes.
constexpr std::uint32_t kMapText = 1;
constexpr std::uint32_t kMapLoMetric = 2;
constexpr std::uint32_t kMapHiMetric = 3;
constexpr std::uint32_t kMapLoEnglish = 4;
constexpr std::uint32_t kMapHiEnglish = 5;
constexpr std::uint32_t kMapTwips = 6;
constexpr std::uint32_t kMapIsotropic = 7;
constexpr std::uint32_t kMapAnisotropic = 8;

// Pen styles.
constexpr std::uint32_t kPenStyleMask = 0x0F;
constexpr std::uint32_t kPenDash = 1;
constexpr std::uint32_t kPenDot = 2;
constexpr std::uint32_t kPenDashDot = 3;
constexpr std::uint32_t kPenDashDotDot = 4;
constexpr std::uint32_t kPenNull = 5;
constexpr std::uint32_t kPenUserStyle = 7;
constexpr std::uint32_t kPenCapMask = 0x0F00;
constexpr std::uint32_t kPenCapSquare = 0x0100;
constexpr std::uint32_t kPenCapFlat = 0x0200;
constexpr std::uint32_t kPenJoinMask = 0xF000;
constexpr std::uint32_t kPenJoinBevel = 0x1000;
constexpr std::uint32_t kPenJoinMiter = 0x2000;
constexpr std::uint32_t kPenGeometric = 0x00010000;

// Brush styles.
constexpr std::uint32_t kBrushNull = 1;
constexpr std::uint32_t kBrushHatched = 2;

// Text alignment and output options.
constexpr std::uint32_t kAlignUpdatePosition = 1;
constexpr std::uint32_t kAlignHorizontalMask = 6;
constexpr std::uint32_t kAlignRight = 2;
constexpr std::uint32_t kAlignCentre = 6;
constexpr std::uint32_t kAlignVerticalMask = 24;
constexpr std::uint32_t kAlignBottom = 8;
constexpr std::uint32_t kAlignBaseline = 24;
constexpr std::uint32_t kTextOpaque = 2;
constexpr std::uint32_t kTextClipped = 4;
constexpr std::uint32_t kTextPairedAdvances = 0x2000;

// Region combination modes.
constexpr std::uint32_t kRegionAnd = 1;
constexpr std::uint32_t kRegionOr = 2;
constexpr std::uint32_t kRegionXor = 3;
constexpr std::uint32_t kRegionDiff = 4;
constexpr std::uint32_t kRegionCopy = 5;

// World transform changes.
constexpr std::uint32_t kTransformIdentity = 1;
constexpr std::uint32_t kTransformLeftMultiply = 2;
constexpr std::uint32_t kTransformRightMultiply = 3;
constexpr std::uint32_t kTransformSet = 4;

// Raster operations that fill with the brush or a constant.
constexpr std::uint32_t kRopPatternCopy = 0x00F00021;
constexpr std::uint32_t kRopBlackness = 0x00000042;
constexpr std::uint32_t kRopWhiteness = 0x00FF0062;

// Polygon fill modes.
constexpr std::uint32_t kFillWinding = 2;
constexpr std::uint32_t kBackgroundOpaque = 2;

constexpr std::size_t kLogFontSize = 92;

// geometric marks a pen whose width scales with the mapping. Other pens are drawn one device pixel
// wide.
struct PenObject {
    QPen pen;
    bool geometric = false;
};
struct BrushObject {
    std::uint32_t style = 0;
    ScreenColour colour;
    std::uint32_t hatch = 0;
};
struct FontObject {
    LOGFONTW description;
};
using GdiObject = std::variant<std::monostate, PenObject, BrushObject, FontObject>;

// Where a bitmap record puts its picture, and where its bitmap lies.
struct BitmapPlacement {
    QRectF destination;
    QRectF source;
    std::uint32_t rop = 0;
    std::size_t infoOffsetField = 0;
    bool sourceFromBottom = false;
};

// Everything SaveDC keeps.
struct PlayState {
    PenObject pen;
    BrushObject brush;
    FontObject font;
    ScreenColour textColour;
    ScreenColour backgroundColour{0xFFFFFF};
    std::uint32_t backgroundMode = kBackgroundOpaque;
    std::uint32_t fillMode = 1;
    std::uint32_t textAlign = 0;
    std::uint32_t mapMode = kMapText;
    QPointF windowOrigin;
    QSizeF windowExtent{1, 1};
    QPointF viewportOrigin;
    QSizeF viewportExtent{1, 1};
    QTransform world;
    QPointF position;
    // In the painter's device coordinates; none: only the target clips.
    std::optional<QPainterPath> clip;
};

class Player {
public:
    // The object table has one slot per handle in the header. Create records for indices beyond it
    // are ignored.
    Player(QPainter& painter, QTransform deviceToTarget, QRectF target, double pixelsPerMillimetre,
           std::size_t handleCount)
        : painter_(painter), deviceToTarget_(deviceToTarget), target_(target),
          pixelsPerMillimetre_(pixelsPerMillimetre), objects_(handleCount) {
        // The starting pen is black and zero-width, so one device pixel wide. The starting brush
        // is solid white.
        state_.pen.pen = QPen(Qt::black, 0);
        state_.brush = BrushObject{0, ScreenColour(0xFFFFFF), 0};
    }

    void Play(std::uint32_t type, const RecordReader& record);

private:
    QTransform PageTransform() const;
    // QTransform composes left to right: a logical point goes through the world transform, then
    // the page mapping, then onto the target in device space.
    QTransform CurrentTransform() const { return state_.world * PageTransform() * deviceToTarget_; }
    void ApplyClip();
    void CombineClip(const QPainterPath& shapeInDevice, std::uint32_t mode);
    void PrepareShape(bool stroke, bool fill);
    void DrawShape(const QPainterPath& shape, bool stroke, bool fill);
    // Adds to the open path when one is being recorded, else draws.
    void Emit(const QPainterPath& shape, bool stroke, bool fill);

    std::vector<QPointF> ReadPoints(const RecordReader& record, std::size_t offset,
                                    std::size_t count, bool small) const;
    void PolyRecord(std::uint32_t type, const RecordReader& record, bool small);
    void PolyPolyRecord(const RecordReader& record, bool closed, bool small);
    void CreatePen(const RecordReader& record);
    void CreateExtPen(const RecordReader& record);
    void CreateBrush(const RecordReader& record);
    void CreateFont(const RecordReader& record);
    void SelectObject(std::uint32_t index);
    void SelectStockObject(std::uint32_t index);
    void TextOut(const RecordReader& record);
    void Bitmap(const RecordReader& record, const BitmapPlacement& placement);
    void SelectClipRegion(const RecordReader& record);

    QPainter& painter_;
    QTransform deviceToTarget_;
    QRectF target_;
    double pixelsPerMillimetre_;
    std::vector<GdiObject> objects_;
    PlayState state_;
    std::vector<PlayState> saved_;
    std::optional<QPainterPath> path_;
};

// normalized() keeps rectangles with swapped corners at a positive size.
QRectF RectAt(const RecordReader& record, std::size_t offset) {
    const QPointF topLeft(record.I32(offset), record.I32(offset + 4));
    const QPointF bottomRight(record.I32(offset + 8), record.I32(offset + 12));
    return QRectF(topLeft, bottomRight).normalized();
}

// Six floats, read in the order m11, m12, m21, m22, dx, dy.
QTransform TransformAt(const RecordReader& record, std::size_t offset) {
    return QTransform(record.F32(offset), record.F32(offset + 4), record.F32(offset + 8),
                      record.F32(offset + 12), record.F32(offset + 16), record.F32(offset + 20));
}

// Subtracts the window origin, scales, then adds the viewport origin. Text mode and unknown modes
// scale by 1. For example, LoMetric at 4 pixels per millimetre gives 0.4 and −0.4, so logical
// (100, 100) with zero origins lands at (40, −40).
QTransform Player::PageTransform() const {
    double scaleX = 1;
    double scaleY = 1;
    // Fixed modes: logical units of a known length; y grows upwards.
    auto fixed = [&](double millimetresPerUnit) {
        scaleX = millimetresPerUnit * pixelsPerMillimetre_;
        scaleY = -scaleX;
    };
    switch (state_.mapMode) {
    case kMapLoMetric:
        fixed(0.1);
        break;
    case kMapHiMetric:
        fixed(0.01);
        break;
    case kMapLoEnglish:
        fixed(0.254);
        break;
    case kMapHiEnglish:
        fixed(0.0254);
        break;
    case kMapTwips:
        fixed(25.4 / 1440);
        break;
    case kMapIsotropic:
    case kMapAnisotropic: {
        const QSizeF window = state_.windowExtent;
        const QSizeF viewport = state_.viewportExtent;
        // A zero window extent keeps the unit scale instead of dividing by zero.
        if (window.width() != 0 && window.height() != 0) {
            scaleX = viewport.width() / window.width();
            scaleY = viewport.height() / window.height();
        }
        // Isotropic keeps each axis's sign but uses the smaller magnitude. A window of 100 × 100
        // and a viewport of 400 × −200 give 4 and −2, which become 2 and −2.
        if (state_.mapMode == kMapIsotropic) {
            const double common = std::min(std::abs(scaleX), std::abs(scaleY));
            scaleX = std::copysign(common, scaleX);
            scaleY = std::copysign(common, scaleY);
        }
        break;
    }
    default:
        break;
    }
    return QTransform::fromTranslate(-state_.windowOrigin.x(), -state_.windowOrigin.y()) *
           QTransform::fromScale(scaleX, scaleY) *
           QTransform::fromTranslate(state_.viewportOrigin.x(), state_.viewportOrigin.y());
}

void Player::ApplyClip() {
    // Clip paths are kept in device coordinates, so they are set under an identity transform. The
    // target is always part of the intersection.
    painter_.setTransform(QTransform());
    QPainterPath area;
    area.addRect(target_);
    if (state_.clip) {
        area = area.intersected(*state_.clip);
    }
    painter_.setClipPath(area);
}

void Player::CombineClip(const QPainterPath& shapeInDevice, std::uint32_t mode) {
    QPainterPath current;
    if (state_.clip) {
        current = *state_.clip;
    } else {
        // Without a clip of its own, the current region is the whole target.
        current.addRect(target_);
    }
    switch (mode) {
    case kRegionAnd:
        state_.clip = current.intersected(shapeInDevice);
        break;
    case kRegionOr:
        state_.clip = current.united(shapeInDevice);
        break;
    case kRegionXor:
        // Xor is the union minus the overlap.
        state_.clip = current.united(shapeInDevice).subtracted(current.intersected(shapeInDevice));
        break;
    case kRegionDiff:
        state_.clip = current.subtracted(shapeInDevice);
        break;
    case kRegionCopy:
        state_.clip = shapeInDevice;
        break;
    default:
        // Unknown modes leave both the stored clip and the painter's clip unchanged.
        return;
    }
    ApplyClip();
}

void Player::PrepareShape(bool stroke, bool fill) {
    const QTransform transform = CurrentTransform();
    painter_.setTransform(transform);
    if (stroke) {
        QPen pen = state_.pen.pen;
        // Cosmetic pens are one device pixel whatever the mapping.
        pen.setCosmetic(!state_.pen.geometric || pen.widthF() <= 0);
        painter_.setPen(pen);
    } else {
        painter_.setPen(Qt::NoPen);
    }
    if (!fill || state_.brush.style == kBrushNull) {
        painter_.setBrush(Qt::NoBrush);
        return;
    }
    if (state_.brush.style == kBrushHatched) {
        // Hatch values above 5 are clamped to 5.
        const auto hatch = static_cast<HatchStyle>(std::min<std::uint32_t>(state_.brush.hatch, 5));
        QBrush brush =
            Brush::Hatch(hatch, state_.brush.colour)
                .QtBrush(state_.backgroundMode == kBackgroundOpaque, state_.backgroundColour);
        // The hatch cell stays 8 device pixels whatever the mapping.
        brush.setTransform(transform.inverted());
        painter_.setBrush(brush);
        return;
    }
    painter_.setBrush(QBrush(ToQColor(state_.brush.colour)));
}

void Player::DrawShape(const QPainterPath& shape, bool stroke, bool fill) {
    PrepareShape(stroke, fill);
    painter_.drawPath(shape);
}

void Player::Emit(const QPainterPath& shape, bool stroke, bool fill) {
    // Inside a path the shape is only collected. The fill rule is applied when the path is filled,
    // stroked or used as a clip.
    if (path_) {
        path_->addPath(shape);
        return;
    }
    QPainterPath filled = shape;
    filled.setFillRule(state_.fillMode == kFillWinding ? Qt::WindingFill : Qt::OddEvenFill);
    DrawShape(filled, stroke, fill);
}

std::vector<QPointF> Player::ReadPoints(const RecordReader& record, std::size_t offset,
                                        std::size_t count, bool small) const {
    const std::size_t size = small ? 4 : 8;
    // The count is checked against the record size before count × size is formed, so the product
    // cannot overflow. Short records give no points. Small points are two 16-bit values (4 bytes),
    // others two 32-bit values (8 bytes).
    if (count > record.Size() / size || !record.Has(offset, count * size)) {
        return {};
    }
    std::vector<QPointF> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = offset + i * size;
        points.emplace_back(small ? record.I16(at) : record.I32(at),
                            small ? record.I16(at + 2) : record.I32(at + 4));
    }
    return points;
}

void Player::PolyRecord(std::uint32_t type, const RecordReader& record, bool small) {
    // The point count sits at offset 24 and the points start at 28.
    const std::vector<QPointF> points = ReadPoints(record, 28, record.U32(24), small);
    if (points.empty()) {
        return;
    }
    // Maps a 16-bit type onto its 32-bit kind by the distance between kPolyBezier16 and
    // kPolyBezier, so the checks below use the 32-bit names only.
    const std::uint32_t kind = small ? type - (kPolyBezier16 - kPolyBezier) : type;
    const bool bezier = kind == kPolyBezier || kind == kPolyBezierTo;
    const bool continues = kind == kPolyBezierTo || kind == kPolylineTo;
    // The "to" forms go on from the current position, inside an open path
    // as part of its figure.
    QPainterPath own;
    // With a path open, the "to" forms extend the open path itself. All other forms build their
    // own shape.
    QPainterPath& shape = continues && path_ ? *path_ : own;
    std::size_t first = 0;
    if (!continues) {
        shape.moveTo(points.front());
        first = 1;
    } else if (shape.elementCount() == 0) {
        shape.moveTo(state_.position);
    }
    if (bezier) {
        // Curves take points in threes, and leftover points are dropped. Seven points give a move
        // to p0 and curves through (p1, p2, p3) and (p4, p5, p6). An eighth point would be
        // ignored.
        for (std::size_t i = first; i + 2 < points.size(); i += 3) {
            shape.cubicTo(points[i], points[i + 1], points[i + 2]);
        }
    } else {
        for (std::size_t i = first; i < points.size(); ++i) {
            shape.lineTo(points[i]);
        }
    }
    if (continues) {
        state_.position = points.back();
        if (path_) {
            return;
        }
    }
    // Only polygons are closed and filled. Polylines and Béziers are stroked only.
    if (kind == kPolygon) {
        shape.closeSubpath();
    }
    Emit(shape, true, kind == kPolygon);
}

void Player::PolyPolyRecord(const RecordReader& record, bool closed, bool small) {
    const std::uint32_t polygons = record.U32(24);
    const std::uint32_t total = record.U32(28);
    // The per-polygon counts start at 32, one 32-bit value each, and the points follow them.
    if (polygons > record.Size() / 4 || !record.Has(32, std::size_t{polygons} * 4)) {
        return;
    }
    const std::vector<QPointF> points =
        ReadPoints(record, 32 + std::size_t{polygons} * 4, total, small);
    QPainterPath shape;
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        const std::uint32_t count = record.U32(32 + std::size_t{i} * 4);
        // A count larger than the points left stops the record, and nothing of it is drawn. Empty
        // polygons are skipped.
        if (count > points.size() - next) {
            return;
        }
        if (count == 0) {
            continue;
        }
        shape.moveTo(points[next]);
        for (std::size_t k = 1; k < count; ++k) {
            shape.lineTo(points[next + k]);
        }
        if (closed) {
            shape.closeSubpath();
        }
        next += count;
    }
    Emit(shape, true, closed);
}

// The low nibble picks the dash style, and unknown values stay solid. Caps and joins default to
// round when their bits are unset.
QPen PenFromStyle(std::uint32_t style, double width, ScreenColour colour) {
    QPen pen(ToQColor(colour), width);
    switch (style & kPenStyleMask) {
    case kPenDash:
        pen.setStyle(Qt::DashLine);
        break;
    case kPenDot:
        pen.setStyle(Qt::DotLine);
        break;
    case kPenDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case kPenDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case kPenNull:
        pen.setStyle(Qt::NoPen);
        break;
    default:
        break;
    }
    switch (style & kPenCapMask) {
    case kPenCapSquare:
        pen.setCapStyle(Qt::SquareCap);
        break;
    case kPenCapFlat:
        pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        pen.setCapStyle(Qt::RoundCap);
        break;
    }
    switch (style & kPenJoinMask) {
    case kPenJoinBevel:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case kPenJoinMiter:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    }
    return pen;
}

void Player::CreatePen(const RecordReader& record) {
    const std::uint32_t index = record.U32(8);
    if (index >= objects_.size()) {
        return;
    }
    const std::uint32_t style = record.U32(12);
    const std::int32_t width = record.I32(16);
    // Old-style pens of more than one unit are scaled with the mapping.
    PenObject pen{PenFromStyle(style, width > 1 ? width : 0, ScreenColour(record.U32(24))),
                  width > 1};
    objects_[index] = pen;
}

void Player::CreateExtPen(const RecordReader& record) {
    const std::uint32_t index = record.U32(8);
    if (index >= objects_.size()) {
        return;
    }
    const std::uint32_t style = record.U32(28);
    const bool geometric = (style & kPenGeometric) != 0;
    const std::uint32_t width = record.U32(32);
    // A cosmetic extended pen gets width 0, and so one device pixel.
    QPen pen = PenFromStyle(style, geometric ? width : 0, ScreenColour(record.U32(40)));
    if ((style & kPenStyleMask) == kPenUserStyle) {
        const std::uint32_t entries = record.U32(48);
        // The dash entries are used only when all of them lie inside the record.
        if (entries > 0 && entries <= record.Size() / 4 && record.Has(52, entries * 4)) {
            // Qt measures dashes in pen widths.
            const double unit = std::max(1.0, static_cast<double>(geometric ? width : 1));
            QVector<qreal> pattern;
            for (std::uint32_t i = 0; i < entries; ++i) {
                // Entries of zero are raised to one unit. For example, a geometric pen of width 4
                // with entries 8 and 4 gives the pattern 2, 1.
                pattern.push_back(std::max(1U, record.U32(52 + i * 4)) / unit);
            }
            // Qt needs dash/gap pairs, so an odd list repeats its last entry. The list 6, 2, 4
            // becomes 6, 2, 4, 4.
            if (pattern.size() % 2 == 1) {
                pattern.push_back(pattern.back());
            }
            pen.setDashPattern(pattern);
        }
    }
    objects_[index] = PenObject{pen, geometric};
}

void Player::CreateBrush(const RecordReader& record) {
    const std::uint32_t index = record.U32(8);
    if (index < objects_.size()) {
        objects_[index] = BrushObject{record.U32(12), ScreenColour(record.U32(16)), record.U32(20)};
    }
}

void Player::CreateFont(const RecordReader& record) {
    const std::uint32_t index = record.U32(8);
    // Records shorter than the fixed font part are ignored.
    if (index >= objects_.size() || !record.Has(12, kLogFontSize)) {
        return;
    }
    FontObject font;
    LOGFONTW& d = font.description;
    d.lfHeight = record.I32(12);
    d.lfWidth = record.I32(16);
    d.lfEscapement = record.I32(20);
    d.lfOrientation = record.I32(24);
    d.lfWeight = record.I32(28);
    const std::span<const std::uint8_t> flags = record.Bytes(32, 8);
    d.lfItalic = flags[0];
    d.lfUnderline = flags[1];
    d.lfStrikeOut = flags[2];
    d.lfCharSet = flags[3];
    d.lfOutPrecision = flags[4];
    d.lfClipPrecision = flags[5];
    d.lfQuality = flags[6];
    d.lfPitchAndFamily = flags[7];
    for (int i = 0; i < kFaceNameCapacity - 1; ++i) {
        d.lfFaceName[static_cast<std::size_t>(i)] =
            static_cast<char16_t>(record.Read<std::uint16_t>(40 + static_cast<std::size_t>(i) * 2));
    }
    objects_[index] = font;
}

void Player::SelectStockObject(std::uint32_t index) {
    // Indices 0 to 4 are solid brushes from white to black, and 5 is the null brush. Indices 6 to
    // 8 are white, black and no pen. Indices 10 to 17 reset the font to a default description. Any
    // other index changes nothing.
    switch (index & ~kStockObjectFlag) {
    case 0:
        state_.brush = BrushObject{0, ScreenColour(0xFFFFFF), 0};
        break;
    case 1:
        state_.brush = BrushObject{0, ScreenColour(0xC0C0C0), 0};
        break;
    case 2:
        state_.brush = BrushObject{0, ScreenColour(0x808080), 0};
        break;
    case 3:
        state_.brush = BrushObject{0, ScreenColour(0x404040), 0};
        break;
    case 4:
        state_.brush = BrushObject{0, ScreenColour(0), 0};
        break;
    case 5:
        state_.brush = BrushObject{kBrushNull, ScreenColour(0), 0};
        break;
    case 6:
        state_.pen = PenObject{QPen(Qt::white, 0), false};
        break;
    case 7:
        state_.pen = PenObject{QPen(Qt::black, 0), false};
        break;
    case 8:
        state_.pen = PenObject{QPen(Qt::NoPen), false};
        break;
    default:
        if ((index & ~kStockObjectFlag) >= 10 && (index & ~kStockObjectFlag) <= 17) {
            state_.font = FontObject{};
        }
        break;
    }
}

void Player::SelectObject(std::uint32_t index) {
    // Stock objects are recognised by their flag before the table is used. An empty or deleted
    // slot leaves the state unchanged.
    if ((index & kStockObjectFlag) != 0) {
        SelectStockObject(index);
        return;
    }
    if (index >= objects_.size()) {
        return;
    }
    const GdiObject& object = objects_[index];
    if (const auto* pen = std::get_if<PenObject>(&object)) {
        state_.pen = *pen;
    } else if (const auto* brush = std::get_if<BrushObject>(&object)) {
        state_.brush = *brush;
    } else if (const auto* font = std::get_if<FontObject>(&object)) {
        state_.font = *font;
    }
}

void Player::TextOut(const RecordReader& record) {
    const std::size_t text = 36;
    QPointF reference(record.I32(text), record.I32(text + 4));
    const std::uint32_t count = record.U32(text + 8);
    const std::uint32_t stringOffset = record.U32(text + 12);
    const std::uint32_t options = record.U32(text + 16);
    const QRectF box = RectAt(record, text + 20);
    const std::uint32_t advancesOffset = record.U32(text + 36);
    // The count is checked against the record size first, so count × 2 cannot overflow. Records
    // without the whole string are skipped.
    if (count > record.Size() / 2 || !record.Has(stringOffset, std::size_t{count} * 2)) {
        return;
    }
    QString characters;
    characters.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        characters.append(QChar(record.Read<std::uint16_t>(stringOffset + i * 2)));
    }
    // With paired advances each entry is 8 bytes, and only the first value of each pair is read.
    const std::size_t stride = (options & kTextPairedAdvances) != 0 ? 8 : 4;
    std::vector<double> advances;
    // Record advances are used only when the whole array is present. Otherwise every character
    // takes its width from the font.
    if (advancesOffset != 0 && count <= record.Size() / stride &&
        record.Has(advancesOffset, count * stride)) {
        for (std::uint32_t i = 0; i < count; ++i) {
            advances.push_back(record.I32(advancesOffset + i * stride));
        }
    }

    if ((state_.textAlign & kAlignUpdatePosition) != 0) {
        // With update-position alignment, the text starts at the current position instead of the
        // record's reference point.
        reference = state_.position;
    }
    const QTransform transform = CurrentTransform();
    if ((options & kTextOpaque) != 0 && !box.isEmpty()) {
        painter_.setTransform(transform);
        painter_.fillRect(box, ToQColor(state_.backgroundColour));
    }

    // Text stays upright whichever way the mapping turns the axes: draw
    // in device space at the mapped reference point with the mapping's scale.
    const QPointF origin = transform.map(reference);
    // The lengths of the mapped unit axes drop any sign. A mapping of 0.4 and −0.4 gives 0.4 for
    // both, so the text stays upright while keeping its size.
    const double scaleX = std::hypot(transform.m11(), transform.m12());
    const double scaleY = std::hypot(transform.m21(), transform.m22());
    const DeviceFont deviceFont(state_.font.description);
    QFont font = deviceFont.Font();
    const QFontMetricsF metrics(font);
    double width = 0;
    std::vector<double> offsets;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        offsets.push_back(width);
        const auto index = static_cast<std::size_t>(i);
        width +=
            index < advances.size() ? advances[index] : metrics.horizontalAdvance(characters.at(i));
    }
    double left = 0;
    // The text block is shifted left by its width. A width of 120 that is centred starts at −60.
    switch (state_.textAlign & kAlignHorizontalMask) {
    case kAlignRight:
        left = -width;
        break;
    case kAlignCentre:
        left = -width / 2;
        break;
    default:
        break;
    }
    // Top alignment, the default, puts the baseline one ascent below the reference. Baseline
    // alignment puts it at 0, and bottom alignment one descent above.
    double baseline = metrics.ascent();
    switch (state_.textAlign & kAlignVerticalMask) {
    case kAlignBaseline:
        baseline = 0;
        break;
    case kAlignBottom:
        baseline = -metrics.descent();
        break;
    default:
        break;
    }
    if ((state_.textAlign & kAlignUpdatePosition) != 0) {
        state_.position = reference + QPointF(width, 0);
    }

    QTransform placement;
    placement.translate(origin.x(), origin.y());
    // Escapement is in tenths of a degree, negated for Qt's y-down rotation. A value of 900 turns
    // the text to run upwards.
    placement.rotate(-state_.font.description.lfEscapement / 10.0);
    placement.scale(scaleX, scaleY);
    painter_.setTransform(placement);
    // Saved after the placement is set, so the text clip is undone by restore() below.
    painter_.save();
    if ((options & kTextClipped) != 0 && !box.isEmpty()) {
        // The clip box is in logical coordinates, so it is set under the full transform before
        // going back to the placement.
        painter_.setTransform(transform);
        painter_.setClipRect(box, Qt::IntersectClip);
        painter_.setTransform(placement);
    }
    // The background goes behind the text only in opaque mode, and only when the box was not
    // already filled.
    if (state_.backgroundMode == kBackgroundOpaque && (options & kTextOpaque) == 0) {
        painter_.fillRect(QRectF(left, baseline - metrics.ascent(), width, metrics.height()),
                          ToQColor(state_.backgroundColour));
    }
    painter_.setFont(font);
    painter_.setPen(ToQColor(state_.textColour));
    // Each character is drawn at its own offset, so record advances are honoured.
    for (qsizetype i = 0; i < characters.size(); ++i) {
        painter_.drawText(QPointF(left + offsets[static_cast<std::size_t>(i)], baseline),
                          QString(characters.at(i)));
    }
    painter_.restore();
}

void Player::Bitmap(const RecordReader& record, const BitmapPlacement& placement) {
    const std::size_t field = placement.infoOffsetField;
    const std::uint32_t infoOffset = record.U32(field);
    const std::uint32_t infoSize = record.U32(field + 4);
    const std::uint32_t bitsOffset = record.U32(field + 8);
    const std::uint32_t bitsSize = record.U32(field + 12);
    painter_.setTransform(CurrentTransform());
    const QRectF destination = placement.destination.normalized();
    // With no bitmap info, blackness and whiteness fill the destination with a constant. Pattern
    // copy fills it with the current brush and no pen. Any other operation draws nothing.
    if (infoSize == 0) {
        // No source: the operation paints the brush or a constant.
        if (placement.rop == kRopBlackness || placement.rop == kRopWhiteness) {
            painter_.fillRect(destination, placement.rop == kRopBlackness ? Qt::black : Qt::white);
        } else if (placement.rop == kRopPatternCopy) {
            QPainterPath area;
            area.addRect(destination);
            DrawShape(area, false, true);
        }
        return;
    }
    const std::span<const std::uint8_t> info = record.Bytes(infoOffset, infoSize);
    DibHeader header;
    if (!ReadDibHeader(info, header)) {
        return;
    }
    QImage image = DecodeDib(info, record.Bytes(bitsOffset, bitsSize));
    if (image.isNull()) {
        return;
    }
    const QRectF whole(0, 0, image.width(), image.height());
    QRectF source = placement.source;
    // An empty source rectangle means the whole bitmap.
    if (source.isEmpty()) {
        source = whole;
    } else if (placement.sourceFromBottom && header.height > 0) {
        // The source corner counts from the bottom row of a bottom-up bitmap.
        source.moveTop(image.height() - source.top() - source.height());
    }
    // A source reaching past the bitmap is cut to it. If nothing remains, nothing is drawn.
    source = source.intersected(whole);
    if (source.isEmpty()) {
        return;
    }
    // Negative extents mirror the picture.
    image = image.mirrored(placement.destination.width() < 0, placement.destination.height() < 0);
    // The source rectangle is moved to match the mirrored image. In an image 100 wide, a source at
    // left 10 and width 30 becomes left 60.
    if (placement.destination.width() < 0) {
        source.moveLeft(image.width() - source.left() - source.width());
    }
    if (placement.destination.height() < 0) {
        source.moveTop(image.height() - source.top() - source.height());
    }
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.drawImage(destination, image, source);
}

void Player::SelectClipRegion(const RecordReader& record) {
    const std::uint32_t dataSize = record.U32(8);
    const std::uint32_t mode = record.U32(12);
    // With no region data, copy mode resets the clip to the target alone. Other modes do nothing.
    if (dataSize == 0) {
        if (mode == kRegionCopy) {
            state_.clip.reset();
            ApplyClip();
        }
        return;
    }
    constexpr std::size_t headerAt = 16;
    constexpr std::size_t headerSize = 32;
    // The region header is 32 bytes at offset 16, with the rectangle count at its eighth byte. The
    // rectangles follow the header.
    const std::uint32_t rectangles = record.U32(headerAt + 8);
    if (!record.Has(headerAt, dataSize) || rectangles > record.Size() / 16 ||
        !record.Has(headerAt + headerSize, std::size_t{rectangles} * 16)) {
        return;
    }
    // Region rectangles are in the device units of the recording.
    QPainterPath region;
    for (std::uint32_t i = 0; i < rectangles; ++i) {
        region.addRect(RectAt(record, headerAt + headerSize + std::size_t{i} * 16));
    }
    // simplified() merges overlapping rectangles. Only the device-to-target mapping applies here,
    // not the world or page transform.
    CombineClip(deviceToTarget_.map(region.simplified()), mode);
}

void Player::Play(std::uint32_t type, const RecordReader& record) {
    // Types that are not listed are skipped.
    switch (type) {
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezierTo:
    case kPolylineTo:
        PolyRecord(type, record, false);
        break;
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezierTo16:
    case kPolylineTo16:
        PolyRecord(type, record, true);
        break;
    case kPolyPolyline:
    case kPolyPolygon:
        PolyPolyRecord(record, type == kPolyPolygon, false);
        break;
    case kPolyPolyline16:
    case kPolyPolygon16:
        PolyPolyRecord(record, type == kPolyPolygon16, true);
        break;
    case kSetWindowExtEx:
        state_.windowExtent = QSizeF(record.I32(8), record.I32(12));
        break;
    case kSetWindowOrgEx:
        state_.windowOrigin = QPointF(record.I32(8), record.I32(12));
        break;
    case kSetViewportExtEx:
        state_.viewportExtent = QSizeF(record.I32(8), record.I32(12));
        break;
    case kSetViewportOrgEx:
        state_.viewportOrigin = QPointF(record.I32(8), record.I32(12));
        break;
    case kScaleViewportExtEx:
    case kScaleWindowExtEx: {
        const std::int32_t xDenominator = record.I32(12);
        const std::int32_t yDenominator = record.I32(20);
        // A zero denominator leaves the extent unchanged.
        if (xDenominator == 0 || yDenominator == 0) {
            break;
        }
        QSizeF& extent = type == kScaleViewportExtEx ? state_.viewportExtent : state_.windowExtent;
        // Each axis is multiplied by its numerator and divided by its denominator. An extent of
        // 1000 scaled by 1/2 becomes 500.
        extent = QSizeF(extent.width() * record.I32(8) / xDenominator,
                        extent.height() * record.I32(16) / yDenominator);
        break;
    }
    case kSetMapMode:
        state_.mapMode = record.U32(8);
        break;
    case kSetBkMode:
        state_.backgroundMode = record.U32(8);
        break;
    case kSetPolyFillMode:
        state_.fillMode = record.U32(8);
        break;
    case kSetTextAlign:
        state_.textAlign = record.U32(8);
        break;
    case kSetTextColor:
        // Only the low 24 bits are kept as the colour.
        state_.textColour = ScreenColour(record.U32(8) & 0xFFFFFF);
        break;
    case kSetBkColor:
        state_.backgroundColour = ScreenColour(record.U32(8) & 0xFFFFFF);
        break;
    case kMoveToEx:
        state_.position = QPointF(record.I32(8), record.I32(12));
        if (path_) {
            // Inside a path, a move starts a new figure.
            path_->moveTo(state_.position);
        }
        break;
    case kLineTo: {
        const QPointF point(record.I32(8), record.I32(12));
        if (path_) {
            // A line into an empty path starts at the current position.
            if (path_->elementCount() == 0) {
                path_->moveTo(state_.position);
            }
            path_->lineTo(point);
        } else {
            QPainterPath line(state_.position);
            line.lineTo(point);
            DrawShape(line, true, false);
        }
        state_.position = point;
        break;
    }
    case kIntersectClipRect:
    case kExcludeClipRect: {
        QPainterPath box;
        box.addRect(RectAt(record, 8));
        // Clip rectangles are logical, so they are mapped by the full transform into the device
        // space of the clip.
        CombineClip(CurrentTransform().map(box),
                    type == kIntersectClipRect ? kRegionAnd : kRegionDiff);
        break;
    }
    case kSaveDc:
        saved_.push_back(state_);
        break;
    case kRestoreDc: {
        const std::int32_t level = record.I32(8);
        const auto depth = static_cast<std::int64_t>(saved_.size());
        // A negative level counts back from the top, and a positive level is absolute. With three
        // states saved, −1 restores saved_[2], and level 1 restores saved_[0] and empties the
        // stack. Level 0 or any level out of range changes nothing.
        const std::int64_t keep = level < 0 ? depth + level : level - 1;
        if (keep >= 0 && keep < depth) {
            state_ = saved_[static_cast<std::size_t>(keep)];
            saved_.resize(static_cast<std::size_t>(keep));
            // The restored state may have a different clip, so the painter's clip is set again.
            ApplyClip();
        }
        break;
    }
    case kSetWorldTransform:
        state_.world = TransformAt(record, 8);
        break;
    case kModifyWorldTransform: {
        const QTransform change = TransformAt(record, 8);
        switch (record.U32(32)) {
        case kTransformIdentity:
            state_.world = QTransform();
            break;
        case kTransformLeftMultiply:
            // Left multiply puts the change first, so points pass through it before the old world
            // transform.
            state_.world = change * state_.world;
            break;
        case kTransformRightMultiply:
            state_.world = state_.world * change;
            break;
        case kTransformSet:
            state_.world = change;
            break;
        default:
            break;
        }
        break;
    }
    case kSelectObject:
        SelectObject(record.U32(8));
        break;
    case kDeleteObject:
        if (record.U32(8) < objects_.size()) {
            // Deleting only empties the table slot. A copy already selected into the state stays
            // in use.
            objects_[record.U32(8)] = std::monostate{};
        }
        break;
    case kCreatePen:
        CreatePen(record);
        break;
    case kExtCreatePen:
        CreateExtPen(record);
        break;
    case kCreateBrushIndirect:
        CreateBrush(record);
        break;
    case kExtCreateFontIndirectW:
        CreateFont(record);
        break;
    case kRectangle:
    case kEllipse:
    case kRoundRect: {
        const QRectF box = RectAt(record, 8);
        QPainterPath shape;
        if (type == kRectangle) {
            shape.addRect(box);
        } else if (type == kEllipse) {
            shape.addEllipse(box);
        } else {
            // The record gives corner ellipse sizes, so they are halved into radii.
            shape.addRoundedRect(box, record.I32(24) / 2.0, record.I32(28) / 2.0);
        }
        Emit(shape, true, true);
        break;
    }
    case kBeginPath:
        // A new BeginPath discards any unfinished path.
        path_ = QPainterPath();
        break;
    case kEndPath:
        if (path_) {
            // The path stays open for the fill, stroke or clip record that uses it. Only the
            // position moves to its end.
            state_.position = path_->currentPosition();
        }
        break;
    case kCloseFigure:
        if (path_) {
            path_->closeSubpath();
        }
        break;
    case kAbortPath:
        path_.reset();
        break;
    case kFillPath:
    case kStrokePath:
    case kStrokeAndFillPath:
        if (path_) {
            QPainterPath shape = *path_;
            path_.reset();
            shape.setFillRule(state_.fillMode == kFillWinding ? Qt::WindingFill : Qt::OddEvenFill);
            // FillPath fills only, StrokePath strokes only, and StrokeAndFillPath does both. Every
            // one of them closes the path.
            DrawShape(shape, type != kFillPath, type != kStrokePath);
        }
        break;
    case kSelectClipPath:
        if (path_) {
            QPainterPath shape = *path_;
            path_.reset();
            shape.setFillRule(state_.fillMode == kFillWinding ? Qt::WindingFill : Qt::OddEvenFill);
            // The combination mode comes from the record, and unknown modes leave the clip as it
            // was.
            CombineClip(CurrentTransform().map(shape), record.U32(8));
        }
        break;
    case kExtSelectClipRgn:
        SelectClipRegion(record);
        break;
    case kExtTextOutW:
        TextOut(record);
        break;
    case kStretchDiBits:
        // The destination position is at 24 and 28, with its extents at 72 and 76. The source
        // rectangle is at 32–44 and the operation at 68. The bitmap fields start at 48, and the
        // source y counts from the bottom.
        Bitmap(record, {QRectF(record.I32(24), record.I32(28), record.I32(72), record.I32(76)),
                        QRectF(record.I32(32), record.I32(36), record.I32(40), record.I32(44)),
                        record.U32(68), 48, true});
        break;
    case kBitBlt:
    case kStretchBlt: {
        const QRectF destination(record.I32(24), record.I32(28), record.I32(32), record.I32(36));
        const QSizeF sourceSize =
            type == kStretchBlt ? QSizeF(record.I32(100), record.I32(104)) : destination.size();
        Bitmap(record, {destination, QRectF(QPointF(record.I32(44), record.I32(48)), sourceSize),
                        record.U32(40), 84, false});
        break;
    }
    default:
        break;
    }
}

} // namespace

// Returns false without drawing when the header is unusable or has neither a usable frame nor
// usable bounds. Otherwise it draws what it can. It returns false if the records stop at a
// truncated or malformed one; what was already drawn stays.
bool PlayEnhancedMetafile(QPainter& painter, const QByteArray& bytes, const QRectF& target) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    const RecordReader header(data);
    if (data.size() < kHeaderMinimumSize || header.U32(0) != kHeader ||
        header.U32(kHeaderSignatureOffset) != kSignature) {
        return false;
    }
    const std::uint32_t headerSize = header.U32(4);
    // The header size must be aligned to 4 and lie inside the data, because records start right
    // after it.
    if (headerSize < kHeaderMinimumSize || headerSize % 4 != 0 || headerSize > data.size()) {
        return false;
    }
    const QRectF bounds = RectAt(header, kHeaderBoundsOffset);
    const QRectF frame = RectAt(header, kHeaderFrameOffset);
    const double devicePixels = header.I32(kHeaderDeviceOffset);
    const double deviceMillimetres = header.I32(kHeaderMillimetresOffset);

    // Reference-device pixels map to the frame (hundredths of a millimetre),
    // and the frame onto the target; without a usable frame the bounds serve.
    QTransform deviceToTarget;
    double pixelsPerMillimetre = 1;
    // At 4 pixels per millimetre, one device pixel is 25 hundredths of a millimetre. With a frame
    // 10000 wide on a target 200 wide, device x 40 becomes 1000 hundredths and then 20 target
    // units.
    if (devicePixels > 0 && deviceMillimetres > 0 && frame.width() > 0 && frame.height() > 0) {
        pixelsPerMillimetre = devicePixels / deviceMillimetres;
        const double hundredths = 100.0 / pixelsPerMillimetre;
        deviceToTarget = QTransform::fromScale(hundredths, hundredths) *
                         QTransform::fromTranslate(-frame.left(), -frame.top()) *
                         QTransform::fromScale(target.width() / frame.width(),
                                               target.height() / frame.height()) *
                         QTransform::fromTranslate(target.left(), target.top());
    } else if (bounds.width() > 0 && bounds.height() > 0) {
        // Without a usable frame, the bounds (in device units) are stretched onto the target.
        deviceToTarget = QTransform::fromTranslate(-bounds.left(), -bounds.top()) *
                         QTransform::fromScale(target.width() / bounds.width(),
                                               target.height() / bounds.height()) *
                         QTransform::fromTranslate(target.left(), target.top());
    } else {
        return false;
    }

    painter.save();
    const QTransform outer = painter.transform();
    // The Player works in device space under an identity transform, so the target is mapped
    // through the painter's current transform once.
    const QRectF targetOnDevice = outer.mapRect(target);
    Player player(painter, deviceToTarget * outer, targetOnDevice, pixelsPerMillimetre,
                  header.U32(kHeaderHandlesOffset) & 0xFFFF);
    painter.setTransform(QTransform());
    painter.setClipRect(targetOnDevice, Qt::IntersectClip);

    bool complete = true;
    for (std::size_t offset = headerSize; offset < data.size();) {
        // Fewer than 8 bytes left cannot hold a record header, so the file counts as incomplete.
        if (data.size() - offset < 8) {
            complete = false;
            break;
        }
        const RecordReader prefix(data.subspan(offset, 8));
        const std::uint32_t type = prefix.U32(0);
        const std::uint32_t size = prefix.U32(4);
        // Checking each size keeps the subspan inside the data. Sizes of at least 8 make the loop
        // always advance.
        if (size < 8 || size % 4 != 0 || size > data.size() - offset) {
            complete = false;
            break;
        }
        // End-of-file stops playback even with bytes left, and still counts as complete.
        if (type == kEndOfFile) {
            break;
        }
        player.Play(type, RecordReader(data.subspan(offset, size)));
        offset += size;
    }
    painter.restore();
    return complete;
}
