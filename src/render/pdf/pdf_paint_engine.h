// A paint engine that writes what QPainter draws as PDF page operators, in
// device pixels under a page matrix that the page sets up. Colours given in
// CMYK are written as exactly those inks; other colours are converted once
// through the shared colour service's CMYK profile.
#pragma once

#include "base/graphics/ink_paint_engine.h"
#include "render/pdf/pdf_content.h"

#include <QGlyphRun>
#include <QList>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <vector>

class PdfResources;
class QTextLayout;

// What lies beneath a picture, in inks at the picture's pixels: the plates
// of `pixels` (cyan, magenta, yellow and black bytes a pixel, rows
// top-down), where `pageToPicture` maps the page's device pixels onto them.
using PdfBackdrop =
    std::function<std::vector<std::uint8_t>(const QTransform& pageToPicture, QSize pixels)>;

class PdfPaintEngine : public QPaintEngine, public InkPaintEngine {
public:
    explicit PdfPaintEngine(PdfResources& resources);

    // Where the operators of the page being drawn go; none between pages.
    void SetContent(PdfContent* content) { content_ = content; }
    // While set, a picture with transparency is written opaque: composited
    // onto what the backdrop gives for its place.
    void SetBackdrop(PdfBackdrop backdrop) { backdrop_ = std::move(backdrop); }

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& changes) override;
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawLines(const QLine* lines, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawRects(const QRect* rects, int count) override;
    void drawEllipse(const QRectF& rect) override;
    void drawEllipse(const QRect& rect) override;
    void drawPoints(const QPointF* points, int count) override;
    void drawPoints(const QPoint* points, int count) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& position, const QTextItem& item) override;

    void DrawGlyphRun(const QGlyphRun& run, const QTransform& transform,
                      const QColor& colour) override;
    // The glyph runs of a laid-out text, placed by `transform`, in line
    // order.
    void DrawLayout(const QTextLayout& layout, const QTransform& transform, const QColor& colour);
    // Qt hands a layout's runs over in an order that changes from one
    // process to the next; ordered by their first glyph on the line, the
    // same text writes the same bytes.
    static QList<QGlyphRun> RunsInLineOrder(const QTextLayout& layout);
    void DrawCmykJpeg(const QByteArray& jpeg, QSize pixels, const QRectF& target,
                      const QTransform& transform) override;
    void DrawPicture(const QImage& picture, const QRectF& source, const QRectF& target,
                     const QTransform& transform) override;

private:
    // Paints `path`, already in device pixels, with the current pen and,
    // when `fill`, the current brush.
    void PaintPath(const QPainterPath& path, bool fill);
    void ApplyClip();
    void PlaceImage(const QByteArray& name, const QRectF& target, const QTransform& transform);
    // The picture composited onto the backdrop at its place, as an opaque
    // picture of the resources.
    QByteArray Flattened(const QImage& picture, const QRectF& target, const QTransform& transform);

    PdfResources& resources_;
    PdfContent* content_ = nullptr;
    PdfBackdrop backdrop_;
    double dpi_ = 72.0;
    QPen pen_;
    QBrush brush_;
    // What an opaque background puts under a hatch's lines.
    Qt::BGMode backgroundMode_ = Qt::TransparentMode;
    QColor background_;
    QTransform transform_;
    bool clipEnabled_ = false;
    QPainterPath clip_;
    // Whether the content holds an open clip level of this engine.
    bool clipOpen_ = false;
};
