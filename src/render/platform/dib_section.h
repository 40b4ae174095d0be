// A 24-bit device-independent image: blue, green, red per pixel, rows padded
// to four bytes, with direct access to the rows in either order.
#pragma once

#include <QImage>

#include <cstdint>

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

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
    int pixelsPerMetreX_ = 0;
    int pixelsPerMetreY_ = 0;
};
