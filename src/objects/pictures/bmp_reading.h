// BMP files with the 40-byte information header, in every depth that header
// allows, read into 24-bit images.
#pragma once

#include "render/platform/dib_section.h"

#include <QString>

#include <memory>

// None on failure, after telling the user: "Unable to open image file" when
// the file cannot be opened, "Read error" for anything short, malformed,
// of another header form or beyond the decoding limit.
std::unique_ptr<DibSection> ReadBmpFile(const QString& path);
