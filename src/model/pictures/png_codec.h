// PNG reading into 24-bit images (with their transparency) and writing from
// them, through libpng.
#pragma once

#include "base/graphics/dib_section.h"

#include <QByteArray>
#include <QSize>

#include <memory>

class QIODevice;

// Every colour type and bit depth: 16-bit samples reduced to 8, palette and
// grey expanded to colour, screen gamma 2.2 against the file's gamma. An
// alpha channel or a transparency chunk becomes the image's alpha plane
// unless every pixel is opaque. None on any libpng error or for a picture
// beyond the decoding limit.
std::unique_ptr<DibSection> DecodePng(const QByteArray& bytes);
// The size DecodePng gives, read from the header alone; empty when the
// header cannot be read or is beyond the decoding limit.
QSize PngDecodedSize(const QByteArray& bytes);

// 8 bits a sample, no interlace, rows top-down. An image with an alpha
// plane is written as RGBA, never quantised. Quantised: a 256-entry palette
// by median cut, for images of at most 2000 x 2000 pixels; larger images and
// unquantised requests are written as RGB. False when writing fails.
bool EncodePng(const DibSection& image, bool quantise, QIODevice& output);

// The data as the compressed, filtered rows of a PNG image would hold it
// (the contents of its IDAT chunks): rows of `columns` pixels of `channels`
// (1 to 4) 8-bit samples, each row unfiltered or filtered by the difference
// from its left or upper neighbours as libpng finds best, at the highest
// compression. A Flate decoder with the PNG predictor of those rows
// gives the data back. Empty when the data is not whole rows or writing
// fails.
QByteArray PngFilteredRows(const QByteArray& data, int columns, int channels);
