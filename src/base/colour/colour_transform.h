// One ICC transform between two colour spaces, built from the profiles that
// lie in the program folder.
#pragma once

#include <QString>

#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <span>

struct ColourTransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using ColourTransform = std::unique_ptr<void, ColourTransformDeleter>;

inline const char* const kRgbProfileName = "AdobeRGB1998.icc";
inline const char* const kCmykProfileName = "USWebCoatedSWOP.icc";

// The flags every profile transform is built with.
inline constexpr cmsUInt32Number kProfileTransformFlags = 0;

// What a transform's results depend on beside its profiles, formats and
// intent: the colour engine that runs (its version as loaded, which may
// differ from the headers built against) and the flags.
struct ColourEngine {
    int version = 0;
    cmsUInt32Number flags = 0;
};
ColourEngine RunningColourEngine();

// Opens the profile for each side's colour space (RGB and CMYK from files in
// profileFolder, Lab built in, version 4 with a D50 white) and builds the
// transform with relative colorimetric intent and kProfileTransformFlags.
// Empty when a profile cannot be opened or the transform cannot be built;
// nothing is reported.
ColourTransform BuildProfileTransform(const QString& profileFolder, cmsUInt32Number inputFormat,
                                      cmsUInt32Number outputFormat);

// The transform from a CMYK profile held as bytes (one that a picture
// carries) to the RGB profile in profileFolder, formats and intent as
// above. Empty when the bytes are not a CMYK profile or no transform can be
// built from them.
ColourTransform BuildEmbeddedCmykTransform(const QString& profileFolder,
                                           std::span<const std::uint8_t> cmykProfile,
                                           cmsUInt32Number inputFormat,
                                           cmsUInt32Number outputFormat);
