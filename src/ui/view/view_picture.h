#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

class COrvikDoc;
struct DesignTransform;

// The view's kept picture of its window: drawn at twice the window's
// resolution and reduced smoothly, unless that picture would exceed
// kMaxSupersampledPixels, when it is drawn at the window's own. Only the
// areas invalidated since the last refresh are painted again.
class ViewPicture {
public:
    static constexpr int kSupersampling = 2;
    static constexpr long long kMaxSupersampledPixels = 4194304;

    // A new window size invalidates everything.
    void Resize(QSize windowSize);
    void Invalidate(const QRect& windowArea);
    void InvalidateAll();
    bool NeedsRefresh() const { return !dirty.isEmpty(); }

    // Paints what was invalidated; the window's picture is then current.
    void Refresh(COrvikDoc& card, const DesignTransform& transform);
    const QImage& Window() const { return factor == 1 ? large : window; }
    int Factor() const { return factor; }

private:
    void RefreshArea(COrvikDoc& card, const DesignTransform& transform, const QRect& area);

    QSize size;
    int factor = kSupersampling;
    QImage large;
    // Where the objects of an area are drawn whole before the area is
    // copied into `large`.
    QImage scratch;
    QImage window;
    QRegion dirty;
};
