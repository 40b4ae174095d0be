// Colours and pictures of the screen's RGB as process inks, through the
// shared colour service's CMYK profile, or the naive formula without it;
// colours that already carry inks keep them.
#pragma once

#include "base/colour/cmyk_colour.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

CmykColour InksOf(const QColor& colour);

// The pixels of an RGB888 picture as cyan, magenta, yellow and black bytes,
// rows top-down.
std::vector<std::uint8_t> PictureInks(const QImage& rgb);
