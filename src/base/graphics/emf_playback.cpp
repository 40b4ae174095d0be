// The player's state records: mapping, modes, colours, saved states, the
// world transform and clipping.
#include "base/graphics/emf_playback.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace emf {

namespace {

// Map modes other than kMapText.
constexpr std::uint32_t kMapLoMetric = 2;
constexpr std::uint32_t kMapHiMetric = 3;
constexpr std::uint32_t kMapLoEnglish = 4;
constexpr std::uint32_t kMapHiEnglish = 5;
constexpr std::uint32_t kMapTwips = 6;
constexpr std::uint32_t kMapIsotropic = 7;
constexpr std::uint32_t kMapAnisotropic = 8;

// World transform changes.
constexpr std::uint32_t kTransformIdentity = 1;
constexpr std::uint32_t kTransformLeftMultiply = 2;
constexpr std::uint32_t kTransformRightMultiply = 3;
constexpr std::uint32_t kTransformSet = 4;

// Reads six floats in QTransform's argument order: m11, m12, m21, m22, dx, dy; bytes missing from
// the record read as 0.
QTransform TransformAt(const RecordReader& record, std::size_t offset) {
    return QTransform(record.F32(offset), record.F32(offset + 4), record.F32(offset + 8),
                      record.F32(offset + 12), record.F32(offset + 16), record.F32(offset + 20));
}

} // namespace

// Normalized, so a rectangle recorded with right left of left or bottom above top still has
// positive width and height.
QRectF RectAt(const RecordReader& record, std::size_t offset) {
    const QPointF topLeft(record.I32(offset), record.I32(offset + 4));
    const QPointF bottomRight(record.I32(offset + 8), record.I32(offset + 12));
    return QRectF(topLeft, bottomRight).normalized();
}

// Every handle slot starts empty and supersampling below 1 is raised to 1; the starting pen is
// black and cosmetic, the brush solid.
Player::Player(QPainter& painter, QTransform deviceToTarget, QRectF target,
               double pixelsPerMillimetre, std::size_t handleCount, int supersampling)
    : painter_(painter), deviceToTarget_(deviceToTarget), target_(target),
      pixelsPerMillimetre_(pixelsPerMillimetre), supersampling_(std::max(1, supersampling)),
      objects_(handleCount) {
    state_.pen.pen = QPen(Qt::black, 0);
    state_.brush = BrushObject{0, ScreenColour(0xFFFFFF), 0};
}

void Player::Play(std::uint32_t type, const RecordReader& record) {
    // The || chain stops at the first group that accepts the type; a type none of them accepts
    // passes through all and is dropped.
    PlayStateRecord(type, record) || PlayClipRecord(type, record) ||
        PlayObjectRecord(type, record) || PlayShapeRecord(type, record) ||
        PlayArcRecord(type, record) || PlayPathRecord(type) || PlayTextRecord(type, record) ||
        PlayBitmapRecord(type, record);
}

bool Player::PlayStateRecord(std::uint32_t type, const RecordReader& record) {
    switch (type) {
    case kSetWindowExtEx:
        state_.windowExtent = QSizeF(record.I32(8), record.I32(12));
        return true;
    case kSetWindowOrgEx:
        state_.windowOrigin = QPointF(record.I32(8), record.I32(12));
        return true;
    case kSetViewportExtEx:
        state_.viewportExtent = QSizeF(record.I32(8), record.I32(12));
        return true;
    case kSetViewportOrgEx:
        state_.viewportOrigin = QPointF(record.I32(8), record.I32(12));
        return true;
    case kScaleViewportExtEx:
    case kScaleWindowExtEx: {
        // Numerator and denominator sit at 8 and 12 for x, and at 16 and 20 for y.
        const std::int32_t xDenominator = record.I32(12);
        const std::int32_t yDenominator = record.I32(20);
        if (xDenominator == 0 || yDenominator == 0) {
            return true;
        }
        QSizeF& extent = type == kScaleViewportExtEx ? state_.viewportExtent : state_.windowExtent;
        // Scaling is done in floating point: width 100 with 3 over 2 becomes 150. A zero
        // denominator skips the change but still counts the record as handled.
        extent = QSizeF(extent.width() * record.I32(8) / xDenominator,
                        extent.height() * record.I32(16) / yDenominator);
        return true;
    }
    case kSetMapMode:
        state_.mapMode = record.U32(8);
        return true;
    case kSetBkMode:
        state_.backgroundMode = record.U32(8);
        return true;
    case kSetPolyFillMode:
        state_.fillMode = record.U32(8);
        return true;
    case kSetTextAlign:
        state_.textAlign = record.U32(8);
        return true;
    case kSetTextColor:
        // The top byte of the field is dropped so only the three colour bytes reach ScreenColour.
        state_.textColour = ScreenColour(record.U32(8) & 0xFFFFFF);
        return true;
    case kSetBkColor:
        state_.backgroundColour = ScreenColour(record.U32(8) & 0xFFFFFF);
        return true;
    case kSaveDc:
        // The whole state, clip included, is copied onto the stack.
        saved_.push_back(state_);
        return true;
    case kRestoreDc:
        RestoreState(record.I32(8));
        return true;
    case kSetWorldTransform:
        state_.world = TransformAt(record, 8);
        return true;
    case kModifyWorldTransform: {
        const QTransform change = TransformAt(record, 8);
        // The mode follows the six floats, at 32. With Qt's row-vector order, a * b applies a
        // first, so left multiply maps points by the change before the old world transform;
        // unknown modes leave it unchanged.
        switch (record.U32(32)) {
        case kTransformIdentity:
            state_.world = QTransform();
            break;
        case kTransformLeftMultiply:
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
        return true;
    }
    default:
        return false;
    }
}

// Negative levels count back from the top of the stack, positive ones from the bottom starting at
// 1. With three saved states, -1 restores the newest and keeps the two below it, 1 restores the
// oldest and empties the stack, and 0 or a level beyond the depth does nothing.
void Player::RestoreState(std::int32_t level) {
    const auto depth = static_cast<std::int64_t>(saved_.size());
    const std::int64_t keep = level < 0 ? depth + level : level - 1;
    if (keep >= 0 && keep < depth) {
        state_ = saved_[static_cast<std::size_t>(keep)];
        saved_.resize(static_cast<std::size_t>(keep));
        // The painter's clip is not part of the saved state, so it is rebuilt from the restored
        // one.
        ApplyClip();
    }
}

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
        // At 4 device pixels per millimetre this gives an x scale of 0.4 and a y scale of -0.4.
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
        // A zero window extent leaves both scales at 1 rather than dividing by zero.
        if (window.width() != 0 && window.height() != 0) {
            scaleX = viewport.width() / window.width();
            scaleY = viewport.height() / window.height();
        }
        if (state_.mapMode == kMapIsotropic) {
            // The smaller magnitude is used on both axes and each sign is kept: scales 2 and -3
            // become 2 and -2.
            const double common = std::min(std::abs(scaleX), std::abs(scaleY));
            scaleX = std::copysign(common, scaleX);
            scaleY = std::copysign(common, scaleY);
        }
        break;
    }
    // Text mode and unknown modes map one logical unit to one device pixel, with only the origins
    // applied.
    default:
        break;
    }
    // The window origin is moved to 0, the result scaled, then moved to the viewport origin.
    return QTransform::fromTranslate(-state_.windowOrigin.x(), -state_.windowOrigin.y()) *
           QTransform::fromScale(scaleX, scaleY) *
           QTransform::fromTranslate(state_.viewportOrigin.x(), state_.viewportOrigin.y());
}

bool Player::PlayClipRecord(std::uint32_t type, const RecordReader& record) {
    switch (type) {
    case kIntersectClipRect:
    case kExcludeClipRect: {
        QPainterPath box;
        // The rectangle is in logical units, so it goes through the full current transform into
        // the painter's device space, where clips are kept.
        box.addRect(RectAt(record, 8));
        CombineClip(CurrentTransform().map(box),
                    type == kIntersectClipRect ? kRegionAnd : kRegionDiff);
        return true;
    }
    case kSelectClipPath:
        // The open path is used up whether or not the mode is known; with no open path nothing
        // changes.
        if (path_) {
            QPainterPath shape = *path_;
            path_.reset();
            shape.setFillRule(state_.fillMode == kFillWinding ? Qt::WindingFill : Qt::OddEvenFill);
            CombineClip(CurrentTransform().map(shape), record.U32(8));
        }
        return true;
    case kExtSelectClipRgn:
        SelectClipRegion(record);
        return true;
    default:
        return false;
    }
}

void Player::ApplyClip() {
    // Clips are stored in device coordinates, so the painter transform is reset to identity before
    // the clip is set.
    painter_.setTransform(QTransform());
    QPainterPath area;
    area.addRect(target_);
    if (state_.clip) {
        area = area.intersected(*state_.clip);
    }
    // This replaces the painter's clip, and the target rectangle is always intersected in so no
    // drawing reaches outside it.
    painter_.setClipPath(area);
}

void Player::CombineClip(const QPainterPath& shapeInDevice, std::uint32_t mode) {
    QPainterPath current;
    // With no clip yet, the whole target counts as the current region.
    if (state_.clip) {
        current = *state_.clip;
    } else {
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
        // Exclusive or is built as the union minus the intersection.
        state_.clip = current.united(shapeInDevice).subtracted(current.intersected(shapeInDevice));
        break;
    case kRegionDiff:
        state_.clip = current.subtracted(shapeInDevice);
        break;
    case kRegionCopy:
        state_.clip = shapeInDevice;
        break;
    default:
        // An unknown mode changes nothing and skips reapplying the clip.
        return;
    }
    ApplyClip();
}

void Player::SelectClipRegion(const RecordReader& record) {
    const std::uint32_t dataSize = record.U32(8);
    const std::uint32_t mode = record.U32(12);
    // A record with no region data only resets the clip, and only in copy mode; other modes are
    // ignored.
    if (dataSize == 0) {
        if (mode == kRegionCopy) {
            state_.clip.reset();
            ApplyClip();
        }
        return;
    }
    constexpr std::size_t headerAt = 16;
    constexpr std::size_t headerSize = 32;
    // The region header is 32 bytes at 16, with the rectangle count at its offset 8; the
    // rectangles follow it at 16 bytes each.
    const std::uint32_t rectangles = record.U32(headerAt + 8);
    // Capping the count by a sixteenth of the record size keeps count * 16 within the record
    // before Has confirms the rectangles fit.
    if (!record.Has(headerAt, dataSize) || rectangles > record.Size() / 16 ||
        !record.Has(headerAt + headerSize, std::size_t{rectangles} * 16)) {
        return;
    }
    // Region rectangles are in the device units of the recording.
    QPainterPath region;
    for (std::uint32_t i = 0; i < rectangles; ++i) {
        region.addRect(RectAt(record, headerAt + headerSize + std::size_t{i} * 16));
    }
    // Unlike clip rectangles in logical units, these skip the world and page transforms;
    // simplified merges overlapping rectangles into one outline before combining.
    CombineClip(deviceToTarget_.map(region.simplified()), mode);
}

} // namespace emf
