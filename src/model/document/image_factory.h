// Makes empty pictures by type name for the image list, which lives below
// the codecs: the picture layer installs the maker at start.
#pragma once

#include "model/document/image.h"

#include <QString>

#include <functional>
#include <memory>

using ImageMaker = std::function<std::unique_ptr<CImage>(const QString& typeName)>;

// Installs `maker` and returns the one it replaces.
ImageMaker SetImageMaker(ImageMaker maker);
// An empty picture of that type; none when no maker is installed or the
// type is unknown.
std::unique_ptr<CImage> MakeImage(const QString& typeName);
