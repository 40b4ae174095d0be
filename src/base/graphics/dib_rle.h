// Run-length encoded bitmap pixels (RLE8 and RLE4), decoded with every count
// checked against the image, so that no file can make decoding read or
// write outside its buffers.
#pragma once

#include <QImage>

#include <cstdint>
#include <span>

// Decodes `bits` into `image` (32-bit, already of the bitmap's size), bottom
// row first. `bitsPerPixel` is 8 or 4; indexes look colours up in `palette`,
// which holds an entry for every index of that depth. Pixels that runs,
// line ends and deltas pass over keep what the image held. False for data
// that ends before its end-of-bitmap code, runs or deltas that leave the
// image, and absolute runs longer than the data.
bool DecodeRunLengths(std::span<const std::uint8_t> bits, int bitsPerPixel,
                      std::span<const QRgb> palette, QImage& image);
