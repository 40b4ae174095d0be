#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The size of a thumbnail in the template bar.
inline constexpr QSize kTemplateThumbnailSize(192, 56);

// The thumbnail of a template file: the picture of the first
// "CorvessaThumb" element inside the root element "CorvessaSheets",
// stretched over the thumbnail size. Null when the file cannot be read, has
// another root or no thumbnail, or its picture is no bitmap (PNG or JPEG)
// that decodes; the template bar then leaves the template out, unreported.
QImage ReadTemplateThumbnail(const QString& path);
