#pragma once

#include <QRect>

class COrvikDoc;
class QImage;
struct DesignTransform;

// Paints the part `area` (pixels of `picture`) of the view's picture of a
// card: background, the grey outside the page and between the card faces,
// the grid, the objects that meet the area bottom first, the hover and
// selection frames, the current tool and the design frame. `picture` holds
// the window at `factor` times its resolution; `window` is the view's
// transform at the window's own resolution. Nothing outside `area` changes,
// and the pixels inside are those a paint of the whole picture would give:
// for a part, the objects are drawn whole onto `scratch`, a picture of the
// same size whose pixels outside the area are of no account, because the
// painter rounds an outline cut at a clip's edge differently from the same
// outline drawn whole.
void PaintViewArea(QImage& picture, QImage& scratch, COrvikDoc& card,
                   const DesignTransform& window, int factor, const QRect& area);
