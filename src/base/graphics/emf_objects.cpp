// The player's object records: pens, brushes and fonts made into the
// handle table, selected from it or from the stock objects, and deleted.
#include "base/graphics/emf_playback.h"

#include "base/graphics/logfont.h"
#include "base/graphics/qt_colour.h"

#include <QVector>

#include <algorithm>

namespace emf {

namespace {

// Pen styles.
constexpr std::uint32_t kPenStyleMask = 0x0F;
constexpr std::uint32_t kPenDash = 1;
constexpr std::uint32_t kPenDot = 2;
constexpr std::uint32_t kPenDashDot = 3;
constexpr std::uint32_t kPenDashDotDot = 4;
constexpr std::uint32_t kPenNull = 5;
constexpr std::uint32_t kPenUserStyle = 7;
// Line style, cap and join sit in separate nibbles, so one style word combines all three; for
// example 0x1201 gives a dashed line with flat caps and bevel joins.
constexpr std::uint32_t kPenCapMask = 0x0F00;
constexpr std::uint32_t kPenCapSquare = 0x0100;
constexpr std::uint32_t kPenCapFlat = 0x0200;
constexpr std::uint32_t kPenJoinMask = 0xF000;
constexpr std::uint32_t kPenJoinBevel = 0x1000;
constexpr std::uint32_t kPenJoinMiter = 0x2000;
// When set in an extended pen style, CreateExtPen keeps the recorded width and marks the pen
// geometric; otherwise the width becomes 0.
constexpr std::uint32_t kPenGeometric = 0x00010000;

// Bytes from offset 12 that a font record must hold before CreateFont reads any of its fields.
constexpr std::size_t kLogFontSize = 92;

// Style values not listed, including 0, keep the solid line QPen starts with, and unlisted caps
// and joins fall back to round. A width of 0 gives Qt's cosmetic pen, one device pixel wide
// whatever the transform.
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

} // namespace

// Fields after the 8-byte type and size prefix begin at offset 8, so the object index sits there
// in every record handled here. Returning false hands the record on to the next group in Play.
bool Player::PlayObjectRecord(std::uint32_t type, const RecordReader& record) {
    switch (type) {
    case kSelectObject:
        SelectObject(record.U32(8));
        return true;
    case kDeleteObject:
        DeleteObject(record.U32(8));
        return true;
    case kCreatePen:
        CreatePen(record);
        return true;
    case kExtCreatePen:
        CreateExtPen(record);
        return true;
    case kCreateBrushIndirect:
        CreateBrush(record);
        return true;
    case kExtCreateFontIndirectW:
        CreateFont(record);
        return true;
    default:
        return false;
    }
}

void Player::CreatePen(const RecordReader& record) {
    // Indexes at or past the handle count from the header are dropped, so the table never grows.
    const std::uint32_t index = record.U32(8);
    if (index >= objects_.size()) {
        return;
    }
    const std::uint32_t style = record.U32(12);
    // Example: a recorded width of 1, 0 or any negative value becomes a cosmetic pen with
    // geometric false, while a width of 5 stays 5 with geometric true.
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
    // The extended record has its own layout: style at 28, width at 32, colour at 40 and the dash
    // count at 48.
    const std::uint32_t style = record.U32(28);
    const bool geometric = (style & kPenGeometric) != 0;
    const std::uint32_t width = record.U32(32);
    QPen pen = PenFromStyle(style, geometric ? width : 0, ScreenColour(record.U32(40)));
    if ((style & kPenStyleMask) == kPenUserStyle) {
        const std::uint32_t entries = record.U32(48);
        // Bounding the count by a quarter of the record size keeps entries * 4 from wrapping in 32
        // bits before Has checks that the dashes fit after offset 52.
        if (entries > 0 && entries <= record.Size() / 4 && record.Has(52, entries * 4)) {
            // Qt measures dashes in pen widths.
            const double unit = std::max(1.0, static_cast<double>(geometric ? width : 1));
            QVector<qreal> pattern;
            for (std::uint32_t i = 0; i < entries; ++i) {
                // Each dash is at least one unit, so a recorded 0 cannot give an empty segment;
                // for a geometric pen of width 4, dashes 8 and 4 become 2 and 1, while a cosmetic
                // pen keeps them as recorded.
                pattern.push_back(std::max(1U, record.U32(52 + i * 4)) / unit);
            }
            // Qt takes dashes and gaps in pairs, so an odd list repeats its last entry: 6, 3, 2
            // becomes 6, 3, 2, 2.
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
        // Style, colour and hatch are stored as recorded, from offsets 12, 16 and 20; the style is
        // not checked here.
        objects_[index] = BrushObject{record.U32(12), ScreenColour(record.U32(16)), record.U32(20)};
    }
}

void Player::CreateFont(const RecordReader& record) {
    const std::uint32_t index = record.U32(8);
    // Without the whole block the record is ignored, which also keeps the 8-byte flag span below
    // from being empty when it is indexed.
    if (index >= objects_.size() || !record.Has(12, kLogFontSize)) {
        return;
    }
    FontObject font;
    LOGFONTW& d = font.description;
    d.lfHeight = ClampedFontUnits(record.I32(12));
    d.lfWidth = ClampedFontUnits(record.I32(16));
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
    // Copies one fewer UTF-16 unit than the face-name array holds, starting at offset 40; the last
    // element is left as FontObject's construction set it.
    for (int i = 0; i < kFaceNameCapacity - 1; ++i) {
        d.lfFaceName[static_cast<std::size_t>(i)] =
            static_cast<char16_t>(record.Read<std::uint16_t>(40 + static_cast<std::size_t>(i) * 2));
    }
    objects_[index] = font;
}

void Player::SelectStockObject(std::uint32_t index) {
    // The stock flag is masked off so only the low bits choose: 0 to 4 set solid brushes with
    // colour values from 0xFFFFFF down to 0, 5 a brush of null style, 6 to 8 white, black and
    // empty pens, 10 to 17 a default FontObject, and any other number, such as 9, changes nothing.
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
    // The flag is tested before the bounds check, since a flagged index always exceeds any handle
    // count the 16-bit header field allows.
    if ((index & kStockObjectFlag) != 0) {
        SelectStockObject(index);
        return;
    }
    if (index >= objects_.size()) {
        return;
    }
    // An empty slot, never created or since deleted, leaves the selection unchanged; the object is
    // copied into the state, so deleting its slot later does not change what is drawn.
    const GdiObject& object = objects_[index];
    if (const auto* pen = std::get_if<PenObject>(&object)) {
        state_.pen = *pen;
    } else if (const auto* brush = std::get_if<BrushObject>(&object)) {
        state_.brush = *brush;
    } else if (const auto* font = std::get_if<FontObject>(&object)) {
        state_.font = *font;
    }
}

void Player::DeleteObject(std::uint32_t index) {
    if (index < objects_.size()) {
        objects_[index] = std::monostate{};
    }
}

} // namespace emf
