// The EXIF orientation of JPEG files, and turning a JPEG upright by it
// without decoding and compressing it again.
#pragma once

#include <QByteArray>

// The orientation tag of the EXIF block (1 to 8: 1 upright, 6 turned a
// quarter to the left, so that it is shown turned a quarter to the right);
// 1 for a JPEG without one or with a value outside 1 to 8.
int JpegOrientation(const QByteArray& jpeg);

// A JPEG whose orientation is 2 to 8 turned and mirrored upright by
// TurboJPEG's lossless transform, its markers kept and its orientation tag
// set to 1. A picture whose size is not a whole number of coding blocks
// loses the partial blocks at the edges that the turn would move. Any other
// JPEG, and one the transform cannot take, comes back unchanged.
QByteArray UprightJpeg(const QByteArray& jpeg);
