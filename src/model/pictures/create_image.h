// Pictures made from files the user picks, and empty pictures by type name
// for the design's image list.
#pragma once

#include "model/document/image.h"

#include <QString>

#include <memory>

// By the extension, without regard to case: ".bmp" is read and kept as PNG;
// ".png", ".jpeg", ".jpg", ".jpe" and ".emf" keep the file's bytes, except
// that a JPEG whose orientation says it is turned is turned upright first
// (losslessly). None for another extension, a missing file or a file of 9
// bytes or less.
std::unique_ptr<CImage> CreateImageFromFile(const QString& path);

// "PNG", "JPEG" or "METAFILE"; none for another name.
std::unique_ptr<CImage> MakePictureOfType(const QString& typeName);
