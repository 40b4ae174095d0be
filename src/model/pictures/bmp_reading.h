// BMP files read into 24-bit images: information headers of 40 bytes and
// the later 108- and 124-byte forms, which begin with the same 40 bytes, in
// every depth, with bit fields and RLE8 and RLE4 runs. A 32-bit file whose
// header has an alpha mask keeps its transparency as the image's alpha plane.
#pragma once

#include "base/graphics/dib_section.h"

#include <QString>

#include <memory>

class QIODevice;

// None on failure, after telling the user: "Unable to open image file" when
// the file cannot be opened, "Read error" for anything short, malformed,
// of another header form or beyond the decoding limit.
std::unique_ptr<DibSection> ReadBmpFile(const QString& path);

// The same from an open device positioned at the file's first byte; every
// failure is "Read error".
std::unique_ptr<DibSection> ReadBmp(QIODevice& file);
