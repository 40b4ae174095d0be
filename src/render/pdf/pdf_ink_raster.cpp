/*
 * Renders a drawing into four ink plates by painting it twice through a paint engine that turns
 * every colour into ink amounts. The first pass puts cyan, magenta and yellow into the red, green
 * and blue channels of an RGB image; the second puts black into all three. RasteriseInks runs each
 * pass on a fresh image filled black, which stands for no ink. It hands the caller's draw function
 * a PdfPaintDevice backed by the engine, then copies the channels into interleaved CMYK bytes. The
 * engine forwards QPainter calls to its own painter on the pass image, composing each transform
 * with pageToRaster and mapping pens, brushes, pictures, glyph runs and CMYK JPEGs to the pass's
 * channels.
 */
#include "render/pdf/pdf_ink_raster.h"

#include "base/graphics/ink_paint_engine.h"
#include "model/pictures/jpeg_codec.h"
#include "render/pdf/ink_conversion.h"
#include "render/pdf/pdf_paint_device.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace {

// A pass paints some plates as the channels of an RGB image: cyan, magenta
// and yellow as red, green and blue, then black in all three. Each channel
// blends on its own, so that edges come out as the inks would.
enum class Pass { kColours, kBlack };

// For example, inks (40, 0, 100, 20) give rgb(40, 0, 100) in the colour pass and rgb(20, 20, 20)
// in the black pass.
QRgb PassColour(CmykColour inks, Pass pass, int alpha) {
    return pass == Pass::kColours
               ? qRgba(CyanOf(inks), MagentaOf(inks), YellowOf(inks), alpha)
               : qRgba(BlackOf(inks), BlackOf(inks), BlackOf(inks), alpha);
}

// A picture's inks as the pass's channels, with its alpha.
QImage PassPicture(const QImage& picture, Pass pass) {
    // PictureInks is given an opaque RGB888 copy, so inks come from colour alone, and the alpha of
    // the ARGB copy is reattached pixel by pixel.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const std::vector<std::uint8_t> inks =
        PictureInks(argb.convertToFormat(QImage::Format_RGB888));
    QImage out(argb.size(), QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // The ink buffer is read as four bytes per pixel, in rows of the picture's width, in
            // C, M, Y, K order.
            const std::uint8_t* pixel =
                inks.data() + (static_cast<std::size_t>(y) * argb.width() + x) * 4;
            target[x] = PassColour(MakeCmyk(pixel[0], pixel[1], pixel[2], pixel[3]), pass,
                                   qAlpha(source[x]));
        }
    }
    return out;
}

// Forwards what QPainter draws to a painter on the pass's image, with every
// colour turned into the pass's inks.
class InkRasterEngine : public QPaintEngine, public InkPaintEngine {
public:
    InkRasterEngine(QImage& image, Pass pass, const QTransform& pageToRaster)
        : QPaintEngine(QPaintEngine::AllFeatures), image_(image), pass_(pass),
          pageToRaster_(pageToRaster) {}

    // The device Qt passes is ignored: all painting goes to the pass image through the engine's
    // own painter.
    bool begin(QPaintDevice*) override {
        painter_.begin(&image_);
        // Antialiasing stays on, here and whenever hints change, so that edges blend in each ink
        // channel.
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setTransform(pageToRaster_);
        setActive(true);
        return true;
    }
    bool end() override {
        painter_.end();
        setActive(false);
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& changes) override {
        const DirtyFlags flags = changes.state();
        // The drawing's transform is applied first and pageToRaster after it, which maps page
        // device pixels onto the raster.
        if (flags & DirtyTransform) {
            painter_.setTransform(changes.transform() * pageToRaster_);
        }
        if (flags & DirtyPen) {
            // Only the pen's brush colour is mapped, so text drawn with the pen through
            // drawTextItem also comes out in the pass's inks.
            QPen pen = changes.pen();
            pen.setBrush(Mapped(pen.brush()));
            painter_.setPen(pen);
        }
        if (flags & DirtyBrush) {
            painter_.setBrush(Mapped(changes.brush()));
        }
        if (flags & DirtyBrushOrigin) {
            painter_.setBrushOrigin(changes.brushOrigin());
        }
        if (flags & DirtyBackground) {
            painter_.setBackground(Mapped(changes.backgroundBrush()));
        }
        if (flags & DirtyBackgroundMode) {
            painter_.setBackgroundMode(changes.backgroundMode());
        }
        if (flags & DirtyFont) {
            painter_.setFont(changes.font());
        }
        if (flags & DirtyClipPath) {
            painter_.setClipPath(changes.clipPath(), changes.clipOperation());
        }
        if (flags & DirtyClipRegion) {
            painter_.setClipRegion(changes.clipRegion(), changes.clipOperation());
        }
        if (flags & DirtyClipEnabled) {
            painter_.setClipping(changes.isClipEnabled());
        }
        if (flags & DirtyHints) {
            painter_.setRenderHints(changes.renderHints() | QPainter::Antialiasing);
        }
        if (flags & DirtyCompositionMode) {
            painter_.setCompositionMode(changes.compositionMode());
        }
        if (flags & DirtyOpacity) {
            painter_.setOpacity(changes.opacity());
        }
    }

    void drawPath(const QPainterPath& path) override { painter_.drawPath(path); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (mode == PolylineMode) {
            painter_.drawPolyline(points, count);
        } else {
            painter_.drawPolygon(points, count,
                                 mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        }
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        // Pixmaps go through the image path so that they are converted to inks too.
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        painter_.drawImage(target, PassPicture(image, pass_), source);
    }
    void drawTextItem(const QPointF& position, const QTextItem& item) override {
        painter_.drawTextItem(position, item);
    }

    void DrawGlyphRun(const QGlyphRun& run, const QTransform& transform,
                      const QColor& colour) override {
        // save and restore keep this glyph-run transform and pen from replacing the state that
        // updateState set.
        painter_.save();
        painter_.setTransform(transform * pageToRaster_);
        painter_.setPen(QColor::fromRgba(PassColour(InksOf(colour), pass_, colour.alpha())));
        painter_.drawGlyphRun(QPointF(0, 0), run);
        painter_.restore();
    }
    void DrawCmykJpeg(const QByteArray& jpeg, QSize, const QRectF& target,
                      const QTransform& transform) override {
        // Missing or non-CMYK data is skipped without drawing anything.
        const std::optional<DecodedJpeg> decoded = DecodeJpeg(jpeg);
        if (!decoded || decoded->cmyk.empty() || !decoded->image) {
            return;
        }
        const int width = decoded->image->Width();
        const int height = decoded->image->Height();
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            // Rows bottom-up, samples inverted.
            const std::uint8_t* row =
                decoded->cmyk.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
            auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;
                // Inverting gives ink amounts: a stored 0 becomes 255, full ink. Alpha is 255
                // because a JPEG is opaque.
                out[x] = PassColour(MakeCmyk(255 - pixel[0], 255 - pixel[1], 255 - pixel[2],
                                             255 - pixel[3]),
                                    pass_, 255);
            }
        }
        DrawPassImage(picture, picture.rect(), target, transform);
    }
    void DrawPicture(const QImage& picture, const QRectF& source, const QRectF& target,
                     const QTransform& transform) override {
        DrawPassImage(PassPicture(picture, pass_), source, target, transform);
    }

private:
    // NoBrush is left alone so that unfilled shapes stay unfilled; otherwise the brush's colour is
    // replaced with its pass colour, alpha kept.
    QBrush Mapped(QBrush brush) const {
        if (brush.style() != Qt::NoBrush) {
            const QColor colour = brush.color();
            brush.setColor(QColor::fromRgba(PassColour(InksOf(colour), pass_, colour.alpha())));
        }
        return brush;
    }

    // Negative extents of the target mirror the picture.
    void DrawPassImage(const QImage& image, const QRectF& source, const QRectF& target,
                       const QTransform& transform) {
        painter_.save();
        // Maps the image's centred rectangle onto the target: a sign flip mirrors it about the
        // target's centre before the drawing's transform and pageToRaster apply. For a target at x
        // = 10 with width −30, the centre is x = −5, and image x from −15 to 15 lands from 10 to
        // −20, mirrored.
        painter_.setTransform(QTransform(target.width() < 0 ? -1 : 1, 0, 0,
                                         target.height() < 0 ? -1 : 1, target.center().x(),
                                         target.center().y()) *
                              transform * pageToRaster_);
        const QSizeF size(std::abs(target.width()), std::abs(target.height()));
        // The image is drawn centred on the origin with the absolute size, so the mirror in the
        // transform does the flipping.
        painter_.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), image,
                           source);
        painter_.restore();
    }

    QImage& image_;
    const Pass pass_;
    const QTransform pageToRaster_;
    QPainter painter_;
};

} // namespace

std::vector<std::uint8_t> RasteriseInks(QSizeF pageMm, const QTransform& pageToRaster,
                                        QSize pixels,
                                        const std::function<void(QPaintDevice&)>& draw) {
    // One byte per ink per pixel; the passes fill bytes 0–2 and byte 3 of each pixel in turn.
    std::vector<std::uint8_t> plates(static_cast<std::size_t>(pixels.width()) * pixels.height() *
                                     4);
    for (const Pass pass : {Pass::kColours, Pass::kBlack}) {
        QImage image(pixels, QImage::Format_RGB32);
        // Black is zero in every channel, that is no ink, so paper left unpainted comes out with
        // no ink in every plate.
        image.fill(Qt::black);
        {
            // The block ends the engine and device before the pixels are read, so painting on the
            // image is over by then.
            InkRasterEngine engine(image, pass, pageToRaster);
            PdfPaintDevice device(engine, pageMm);
            draw(device);
        }
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            std::uint8_t* out = plates.data() + static_cast<std::size_t>(y) * pixels.width() * 4;
            for (int x = 0; x < pixels.width(); ++x) {
                std::uint8_t* pixel = out + static_cast<std::size_t>(x) * 4;
                if (pass == Pass::kColours) {
                    pixel[0] = static_cast<std::uint8_t>(qRed(row[x]));
                    pixel[1] = static_cast<std::uint8_t>(qGreen(row[x]));
                    pixel[2] = static_cast<std::uint8_t>(qBlue(row[x]));
                } else {
                    // The black pass writes black equally into all three channels, so red alone
                    // gives the black plate.
                    pixel[3] = static_cast<std::uint8_t>(qRed(row[x]));
                }
            }
        }
    }
    return plates;
}
