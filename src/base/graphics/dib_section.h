// A 24-bit device-independent image: blue, green, red per pixel, rows padded
// to four bytes, with direct access to the rows in either order. A picture
// with transparency also carries an alpha plane beside its colour rows.
#pragma once

#include <QImage>

#include <cstdint>
#include <utility>

class DibSection {
public:
    // Sizes below one pixel give an empty image.
    DibSection(int width, int height, int pixelsPerMetreX = 0, int pixelsPerMetreY = 0);
    explicit DibSection(QImage image);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool IsNull() const { return image_.isNull(); }
    int BytesPerRow() const { return static_cast<int>(image_.bytesPerLine()); }
    // The resolution the image declares; 0 when it declares none.
    int PixelsPerMetreX() const { return pixelsPerMetreX_; }
    int PixelsPerMetreY() const { return pixelsPerMetreY_; }

    // Row 0 is the top row.
    std::uint8_t* TopDownRow(int row) { return image_.scanLine(row); }
    const std::uint8_t* TopDownRow(int row) const { return image_.constScanLine(row); }
    // Row 0 is the bottom row, as stored in a bottom-up bitmap.
    std::uint8_t* BottomUpRow(int row) { return image_.scanLine(Height() - 1 - row); }
    const std::uint8_t* BottomUpRow(int row) const {
        return image_.constScanLine(Height() - 1 - row);
    }

    // The colour rows hold each pixel's own colour, not mixed with anything;
    // the alpha plane says how much of it covers what lies beneath (255
    // fully). Without a plane every pixel is opaque.
    bool HasAlpha() const { return !alpha_.isNull(); }
    // Adds a plane with every pixel opaque; nothing when there is one.
    void AddAlpha();
    void RemoveAlpha() { alpha_ = QImage(); }
    // Removes the plane when every pixel in it is opaque.
    void RemoveOpaqueAlpha();
    // One byte a pixel, row 0 the top row; only while HasAlpha().
    std::uint8_t* TopDownAlphaRow(int row) { return alpha_.scanLine(row); }
    const std::uint8_t* TopDownAlphaRow(int row) const { return alpha_.constScanLine(row); }

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    // The picture as drawn: the colour rows, with the alpha plane when
    // there is one (premultiplied, as painters blend it). Made once and
    // kept until the rows or the plane are written through a row pointer
    // taken afterwards (Qt's cache keys of the two), so that a picture
    // drawn on every card of a batch is blended once. Drawing happens on
    // one thread.
    QImage ImageWithAlpha() const;

private:
    QImage image_;
    QImage alpha_;
    mutable QImage drawn_;
    mutable std::pair<qint64, qint64> drawnFrom_{0, 0};
    int pixelsPerMetreX_ = 0;
    int pixelsPerMetreY_ = 0;
};
