/*
 * Paints one rectangle of the view's picture of a card in three passes. First it lays the
 * background and the grey bands through a CContext while a PictureClip confines every painter to
 * the rectangle. Next it sets grid points pixel by pixel. Last, with no clip, it draws the
 * objects, frames, tool and design frame. Coordinates come from the view's DesignTransform, with
 * its scale multiplied by the supersampling factor. When the rectangle is not the whole picture,
 * all three passes go to a scratch picture, and only the rectangle is copied back.
 */
#include "ui/view/view_painter.h"

#include "base/graphics/device_context.h"
#include "model/document/card_document.h"
#include "model/document/design_transform.h"
#include "objects/kinds/grid_snap.h"
#include "render/context/context.h"
#include "render/context/design_frame.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <vector>

namespace {

// The entry of the card's drawing colours that holds the background; white is used when the card
// has no such entry.
constexpr int kBackgroundColourId = 9;
constexpr ScreenColour kDefaultBackground = MakeScreenColour(0xFF, 0xFF, 0xFF);
constexpr ScreenColour kOutsideGrey = MakeScreenColour(0xC0, 0xC0, 0xC0);
constexpr int kSolidPen = 0;
constexpr int kSolidBrush = 0;
// The faces of a card sheet overlap by this much; between them lies the gap.
constexpr double kFaceInset = 500.0;
// The background rectangle reaches this far past the visible area on every side, so its filled
// inside covers each pixel of the area.
constexpr double kBackgroundGrowth = 2.0;
// How far beyond the area an object's box may lie and still paint into it:
// the visibility margin, and room for pens, handles and selection frames.
constexpr double kObjectReach = 10.0;
// A pixel reach, turned into design units by dividing by the transform's scale: at scale 4 it adds
// 2 units.
constexpr double kFramePixels = 8.0;
// Grid points show only when they are more than this many picture pixels apart.
constexpr double kGridPixelsShown = 10.0;

// Limits every painter on the picture to the area while it lives.
class PictureClip {
public:
    // Sets the system clip on the picture's own paint engine, so it holds for every painter opened
    // on the picture while this object lives. The destructor clears it with an empty region.
    // Declare it before the DeviceContext so the clip outlives the painter.
    PictureClip(QImage& picture, const QRect& area) : engine(picture.paintEngine()) {
        engine->setSystemClip(QRegion(area));
    }
    ~PictureClip() { engine->setSystemClip(QRegion()); }
    PictureClip(const PictureClip&) = delete;
    PictureClip& operator=(const PictureClip&) = delete;

private:
    QPaintEngine* engine;
};

// Falls back to white when the card's colours lack the background entry.
ScreenColour BackgroundOf(const COrvikDoc& card) {
    const auto found = card.options.drawingColours.find(kBackgroundColourId);
    return found == card.options.drawingColours.end() ? kDefaultBackground : found->second;
}

// The pen is given the brush's colour, so the rectangle's outline does not stand out from its
// fill.
void Fill(CContext& context, ScreenColour colour, const DesignRect& rect) {
    context.SelectPen(kSolidPen, 1, colour);
    context.SelectBrush(colour, kSolidBrush);
    context.Rectangle(rect);
}

// Fills the grown visible area with the card's background, then paints grey over each part of the
// area outside the page. That means right of the page width, below the page height, left of 0 and
// above 0. These strips may overlap, but they are the same grey, so their order does not matter.
// The band between the card faces is painted last.
void PaintBackground(CContext& context, const COrvikDoc& card, const DesignRect& visible) {
    DesignRect grown = visible;
    grown.Inflate(kBackgroundGrowth, kBackgroundGrowth, kBackgroundGrowth, kBackgroundGrowth);
    Fill(context, BackgroundOf(card), grown);
    const double pw = card.details.pageWidth;
    const double ph = card.details.pageHeight;
    if (pw < visible.x2) {
        Fill(context, kOutsideGrey, DesignRect(pw, 0, visible.x2, visible.y2));
    }
    if (ph < visible.y2) {
        Fill(context, kOutsideGrey, DesignRect(visible.x1, ph, visible.x2, visible.y2));
    }
    if (visible.x1 < 0) {
        Fill(context, kOutsideGrey, DesignRect(visible.x1, visible.y1, 0, visible.y2));
    }
    if (visible.y1 < 0) {
        Fill(context, kOutsideGrey, DesignRect(visible.x1, visible.y1, visible.x2, 0));
    }
    Fill(context, kOutsideGrey, DesignRect(pw - kFaceInset, 0, kFaceInset, ph));
}

// One black pixel per grid point on the page when the points lie far enough
// apart to be told from each other.
void PaintGrid(QImage& picture, const COrvikDoc& card, const DesignTransform& transform,
               const DesignRect& visible, const QRect& area) {
    // The step is a tenth of the grid spacing. For example, spacing 50 gives step 5. At scale 2
    // the points would be exactly 10 pixels apart, so they stay hidden; at scale 3 they are 15
    // pixels apart and are drawn.
    const double step = card.grid.spacing / 10.0;
    if (!card.options.showGrid || step <= 0.0 || step * transform.scale <= kGridPixelsShown) {
        return;
    }
    // Snapping is forced on here, whatever the card's own setting, so every loop value lands on a
    // grid point even though the loop starts from an arbitrary visible edge.
    const CardGrid forced{card.grid.spacing, true};
    // One step more on each side so that points that snap into the area
    // from just outside it are not missed.
    const double right = std::min(visible.x2 + step, double(card.details.pageWidth));
    const double bottom = std::min(visible.y2 + step, double(card.details.pageHeight));
    // Starting at no less than 0 and stopping before the page size keeps the points on the page.
    for (double x = std::max(visible.x1 - step, 0.0); x < right; x += step) {
        for (double y = std::max(visible.y1 - step, 0.0); y < bottom; y += step) {
            // setPixel ignores the painter clip, so the containment test is what keeps this pass
            // inside the area.
            const QPoint pixel = transform.ToDevice(SnapToGrid(x, forced), SnapToGrid(y, forced));
            if (area.contains(pixel)) {
                picture.setPixel(pixel, qRgb(0, 0, 0));
            }
        }
    }
}

// Draws each object whose box meets `reach`, in the card's object order, in selected mode when it
// is selected. It then draws the dotted frame of a hovered object that is not selected, and the
// selection frames. After those come the current tool, drawn in selected mode, and the design
// frame, which is drawn last so it lies over everything.
void PaintObjects(CContext& context, COrvikDoc& card, DesignRect reach) {
    DeviceContext& device = context.GetDC();
    for (const auto& object : card.Objects()) {
        if (object->TouchesBox(reach)) {
            // Each object starts from the same device state, so that it
            // looks the same whichever objects were drawn before it.
            const int level = device.SaveDC();
            object->Draw(context, card.IsSelected(object.get()) ? ObjectDrawMode::kSelected
                                                                : ObjectDrawMode::kNormal);
            device.RestoreDC(level);
        }
    }
    CDrawingObject* hover = card.PointedObject();
    if (hover != nullptr && !card.IsSelected(hover)) {
        hover->DrawSelectionFrame(context, FrameLine::kDotted);
    }
    const std::vector<CDrawingObject*>& selection = card.Selection();
    // Only the last selected object gets a solid frame. With three selected, the first two are
    // dotted and the third is solid.
    for (std::size_t i = 0; i < selection.size(); ++i) {
        selection[i]->DrawSelectionFrame(context, i + 1 == selection.size() ? FrameLine::kSolid
                                                                            : FrameLine::kDotted);
    }
    if (CDrawingObject* tool = card.CurrentTool()) {
        tool->Draw(context, ObjectDrawMode::kSelected);
    }
    DrawDesignFrame(card, context);
}

} // namespace

// Returns without painting when `area` misses the picture. The picture's own rectangle is compared
// with the clipped area to decide between painting in place and painting on scratch.
void PaintViewArea(QImage& picture, QImage& scratch, COrvikDoc& card, const DesignTransform& window,
                   int factor, const QRect& area) {
    const QRect clipped = area.intersected(picture.rect());
    if (clipped.isEmpty()) {
        return;
    }
    const bool whole = clipped == picture.rect();
    QImage& target = whole ? picture : scratch;
    DesignTransform transform = window;
    // `window` maps design units to window pixels. Multiplying by the factor maps them to pixels
    // of the larger picture.
    transform.scale *= factor;
    const DesignPoint topLeft = transform.ToDesign(clipped.left(), clipped.top());
    // QRect's right() and bottom() are the last pixel, not one past it. So the corner beyond is
    // right()+1: an area 100 pixels wide from x 0 has right() 99, and 100 is used.
    const DesignPoint bottomRight = transform.ToDesign(clipped.right() + 1, clipped.bottom() + 1);
    const DesignRect visible(topLeft, bottomRight);
    {
        // The clip lives only in this block, so the objects drawn later are not cut at the area's
        // edge.
        const PictureClip clip(target, clipped);
        DeviceContext device(target);
        CContext context(device, transform);
        PaintBackground(context, card, visible);
    }
    // The grid goes after the background and before the objects, so objects cover it.
    PaintGrid(target, card, transform, visible, clipped);
    {
        DeviceContext device(target);
        CContext context(device, transform);
        DesignRect reach = visible;
        // The margin is 10 design units plus 8 pixels expressed in design units, so frames and
        // handles just outside the area are still drawn.
        const double margin = kObjectReach + kFramePixels / transform.scale;
        reach.Inflate(margin, margin, margin, margin);
        PaintObjects(context, card, reach);
    }
    if (!whole) {
        QPainter painter(&picture);
        // Source mode replaces the picture's pixels with scratch's rather than blending them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(clipped.topLeft(), scratch, clipped);
    }
}
