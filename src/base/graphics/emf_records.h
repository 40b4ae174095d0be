// Layout of enhanced-metafile records: the type numbers the player knows and
// a bounds-checked reader over one record's bytes.
#pragma once

#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace emf {

enum RecordType : std::uint32_t {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kEndOfFile = 14,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kMoveToEx = 27,
    kExcludeClipRect = 29,
    kIntersectClipRect = 30,
    kScaleViewportExtEx = 31,
    kScaleWindowExtEx = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kAngleArc = 41,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kChord = 46,
    kPie = 47,
    kLineTo = 54,
    kArcTo = 55,
    kPolyDraw = 56,
    kSetArcDirection = 57,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kSelectClipPath = 67,
    kAbortPath = 68,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchBlt = 77,
    kSetDiBitsToDevice = 80,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kPolyDraw16 = 92,
    kExtCreatePen = 95,
};

// Header fields, at their offsets from the start of the file.
inline constexpr std::size_t kHeaderBoundsOffset = 8;
inline constexpr std::size_t kHeaderFrameOffset = 24;
inline constexpr std::size_t kHeaderSignatureOffset = 40;
inline constexpr std::size_t kHeaderHandlesOffset = 56;
inline constexpr std::size_t kHeaderDeviceOffset = 72;
inline constexpr std::size_t kHeaderMillimetresOffset = 80;
inline constexpr std::size_t kHeaderMinimumSize = 88;
inline constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"

// Stock objects are selected by index with the top bit set.
inline constexpr std::uint32_t kStockObjectFlag = 0x80000000;

// Reads little-endian values inside one record. Every read is checked
// against the record's length; Has() lets callers check whole arrays first.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    bool Has(std::size_t offset, std::size_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    // Reads past the end give 0.
    template <typename T> T Read(std::size_t offset) const {
        if (!Has(offset, sizeof(T))) {
            return T{};
        }
        if constexpr (std::is_same_v<T, float>) {
            const std::uint32_t raw = qFromLittleEndian<std::uint32_t>(bytes_.data() + offset);
            float value = 0;
            std::memcpy(&value, &raw, sizeof value);
            return value;
        } else {
            return qFromLittleEndian<T>(bytes_.data() + offset);
        }
    }
    std::int32_t I32(std::size_t offset) const { return Read<std::int32_t>(offset); }
    std::uint32_t U32(std::size_t offset) const { return Read<std::uint32_t>(offset); }
    std::int16_t I16(std::size_t offset) const { return Read<std::int16_t>(offset); }
    float F32(std::size_t offset) const { return Read<float>(offset); }
    // `length` bytes at `offset`; empty when they lie outside the record.
    std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t length) const {
        return Has(offset, length) ? bytes_.subspan(offset, length)
                                   : std::span<const std::uint8_t>{};
    }

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace emf
