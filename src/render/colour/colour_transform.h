// One ICC transform between two colour spaces, built from the profiles that
// lie in the program folder.
#pragma once

#include <QString>

#include <lcms2.h>

#include <memory>

struct ColourTransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using ColourTransform = std::unique_ptr<void, ColourTransformDeleter>;

inline const char* const kRgbProfileName = "AdobeRGB1998.icc";
inline const char* const kCmykProfileName = "USWebCoatedSWOP.icc";

// Opens the profile for each side's colour space (RGB and CMYK from files in
// profileFolder, Lab built in, version 4 with a D50 white) and builds the
// transform with relative colorimetric intent. Empty when a profile cannot
// be opened or the transform cannot be built; nothing is reported.
ColourTransform BuildProfileTransform(const QString& profileFolder, cmsUInt32Number inputFormat,
                                      cmsUInt32Number outputFormat);
