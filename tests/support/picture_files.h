// Picture bytes made at run time for the picture tests.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

// A PNG of the given size and colour type through libpng; grey types take
// the grey value of `colour`. Bit depth 8 or 16; alpha is half transparent.
enum class PngKind { Rgb, Grey, GreyAlpha, RgbAlpha, Palette, Rgb16, Interlaced };
QByteArray MakePng(int width, int height, PngKind kind, QColor colour);

// A JPEG through libjpeg. Grey JPEGs take the grey value of `colour`.
QByteArray MakeJpeg(int width, int height, QColor colour, bool grey);
// A CMYK JPEG written the Adobe way: inverted samples and the Adobe marker.
QByteArray MakeCmykJpeg(int width, int height, std::uint8_t c, std::uint8_t m, std::uint8_t y,
                        std::uint8_t k);

// The same bytes with the stored width and height replaced (a PNG's header
// chunk gets its checksum renewed).
QByteArray WithPngSize(QByteArray png, std::uint32_t width, std::uint32_t height);
QByteArray WithJpegSize(QByteArray jpeg, std::uint16_t width, std::uint16_t height);
