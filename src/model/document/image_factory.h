// Makes empty pictures by type name for the image list, which lives below
// the codecs: the picture layer installs the maker at start
// (ProcessHooks::imageMaker).
#pragma once

#include "model/document/image.h"

#include <QString>

#include <memory>

// An empty picture of that type; none when no maker is installed or the
// type is unknown.
std::unique_ptr<CImage> MakeImage(const QString& typeName);
