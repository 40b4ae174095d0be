// The state of one metafile playback and the player that changes it record
// by record. Record groups are played in their own files: state, mapping and
// clipping (emf_playback.cpp), objects (emf_objects.cpp), shapes and paths
// (emf_shapes.cpp), arcs (emf_arcs.cpp), text (emf_text.cpp) and bitmaps
// (emf_bitmaps.cpp).
#pragma once

#include "base/colour/screen_colour.h"
#include "base/graphics/emf_records.h"
#include "base/graphics/logfont.h"

#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace emf {

// Brush styles.
inline constexpr std::uint32_t kBrushNull = 1;
inline constexpr std::uint32_t kBrushHatched = 2;

// Region combination modes.
inline constexpr std::uint32_t kRegionAnd = 1;
inline constexpr std::uint32_t kRegionOr = 2;
inline constexpr std::uint32_t kRegionXor = 3;
inline constexpr std::uint32_t kRegionDiff = 4;
inline constexpr std::uint32_t kRegionCopy = 5;

inline constexpr std::uint32_t kMapText = 1;
inline constexpr std::uint32_t kBackgroundOpaque = 2;
inline constexpr std::uint32_t kFillWinding = 2;
inline constexpr std::uint32_t kArcCounterClockwise = 1;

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
    std::uint32_t arcDirection = kArcCounterClockwise;
    QPointF windowOrigin;
    QSizeF windowExtent{1, 1};
    QPointF viewportOrigin;
    QSizeF viewportExtent{1, 1};
    QTransform world;
    QPointF position;
    // In the painter's device coordinates; none: only the target clips.
    std::optional<QPainterPath> clip;
};

// Four signed 32-bit values at `offset`: left, top, right, bottom.
QRectF RectAt(const RecordReader& record, std::size_t offset);

class Player {
public:
    // `supersampling`: device pixels per pixel shown (see PlayEnhancedMetafile).
    Player(QPainter& painter, QTransform deviceToTarget, QRectF target, double pixelsPerMillimetre,
           std::size_t handleCount, int supersampling);

    // Records of unknown types are skipped.
    void Play(std::uint32_t type, const RecordReader& record);

private:
    // Each group plays the records it knows and returns false for others.
    bool PlayStateRecord(std::uint32_t type, const RecordReader& record);
    bool PlayClipRecord(std::uint32_t type, const RecordReader& record);
    bool PlayObjectRecord(std::uint32_t type, const RecordReader& record);
    bool PlayShapeRecord(std::uint32_t type, const RecordReader& record);
    bool PlayArcRecord(std::uint32_t type, const RecordReader& record);
    bool PlayPathRecord(std::uint32_t type);
    bool PlayTextRecord(std::uint32_t type, const RecordReader& record);
    bool PlayBitmapRecord(std::uint32_t type, const RecordReader& record);

    QTransform PageTransform() const;
    // Logical units to the recording's device pixels, and on to the painter.
    QTransform LogicalToDevice() const { return state_.world * PageTransform(); }
    QTransform CurrentTransform() const { return LogicalToDevice() * deviceToTarget_; }
    void RestoreState(std::int32_t level);
    void ApplyClip();
    void CombineClip(const QPainterPath& shapeInDevice, std::uint32_t mode);
    void SelectClipRegion(const RecordReader& record);

    QPen LimitedPen(const QPen& pen, const QPainterPath& shape, const QTransform& transform) const;
    void PrepareShape(const QPainterPath& shape, bool stroke, bool fill);
    void DrawShape(const QPainterPath& shape, bool stroke, bool fill);
    bool PenIsHairline() const;
    void StrokeHairline(const QPainterPath& shape);
    // Adds to the open path when one is being recorded, else draws.
    void Emit(const QPainterPath& shape, bool stroke, bool fill);
    std::vector<QPointF> ReadPoints(const RecordReader& record, std::size_t offset,
                                    std::size_t count, bool small) const;
    void PolyRecord(std::uint32_t type, const RecordReader& record, bool small);
    void PolyPolyRecord(const RecordReader& record, bool closed, bool small);
    void PolyDrawRecord(const RecordReader& record, bool small);
    bool LogicalPlaneTurnedOver() const;
    void BoxArc(std::uint32_t type, const RecordReader& record);
    void AngleArc(const RecordReader& record);
    void LineTo(QPointF point);
    // Records that go on from the current position add to the open path,
    // or else to `own`, started there and stroked when they end.
    QPainterPath& ContinuedFigure(QPainterPath& own);
    void FinishContinuedFigure(const QPainterPath& figure);

    void CreatePen(const RecordReader& record);
    void CreateExtPen(const RecordReader& record);
    void CreateBrush(const RecordReader& record);
    void CreateFont(const RecordReader& record);
    void SelectObject(std::uint32_t index);
    void SelectStockObject(std::uint32_t index);
    void DeleteObject(std::uint32_t index);

    void TextOut(const RecordReader& record);

    void Bitmap(const RecordReader& record, const BitmapPlacement& placement);
    void BitsToDevice(const RecordReader& record);

    QPainter& painter_;
    QTransform deviceToTarget_;
    QRectF target_;
    double pixelsPerMillimetre_;
    int supersampling_;
    std::vector<GdiObject> objects_;
    PlayState state_;
    std::vector<PlayState> saved_;
    std::optional<QPainterPath> path_;
};

} // namespace emf
