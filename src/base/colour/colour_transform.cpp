/*
 * Builds Little CMS transforms from profiles. RGB and CMYK profiles are opened from fixed file
 * names in the given folder, Lab is created in memory, and each pair is joined with relative
 * colorimetric intent and the shared flags. Profiles are held by owning pointers that close them
 * after the transform is built. Every failure gives an empty transform rather than an error.
 */
#include "base/colour/colour_transform.h"

#include <QDir>
#include <QFile>

namespace {

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

Profile OpenProfileFor(const QString& profileFolder, cmsUInt32Number format) {
    // Without a folder a relative name would be looked up in the working
    // directory, which is never where the program's profiles lie.
    if (profileFolder.isEmpty() && T_COLORSPACE(format) != PT_Lab) {
        return Profile();
    }
    // The colour-space bits of the format choose the profile, so TYPE_CMYK_8 and TYPE_CMYK_DBL
    // both open the CMYK file.
    switch (T_COLORSPACE(format)) {
    case PT_RGB:
        return Profile(cmsOpenProfileFromFile(
            QFile::encodeName(QDir(profileFolder).filePath(QLatin1String(kRgbProfileName)))
                .constData(),
            "r"));
    case PT_CMYK:
        return Profile(cmsOpenProfileFromFile(
            QFile::encodeName(QDir(profileFolder).filePath(QLatin1String(kCmykProfileName)))
                .constData(),
            "r"));
    case PT_Lab:
        return Profile(cmsCreateLab4Profile(nullptr));
    // Any other space, grey for one, gets no profile and so no transform.
    default:
        return Profile();
    }
}

// From an opened input profile to the output side's profile of the folder.
ColourTransform TransformFrom(const Profile& input, const QString& profileFolder,
                              cmsUInt32Number inputFormat, cmsUInt32Number outputFormat) {
    if (!input) {
        return ColourTransform();
    }
    const Profile output = OpenProfileFor(profileFolder, outputFormat);
    if (!output) {
        return ColourTransform();
    }
    // input and output are closed when this call's owners go; only the transform handle outlives
    // them.
    return ColourTransform(cmsCreateTransform(input.get(), inputFormat, output.get(), outputFormat,
                                              INTENT_RELATIVE_COLORIMETRIC,
                                              kProfileTransformFlags));
}

} // namespace

ColourEngine RunningColourEngine() {
    // Reports the version of the library as loaded, not its headers, so a different library at run
    // time changes the remembered-colour key.
    return {cmsGetEncodedCMMversion(), kProfileTransformFlags};
}

ColourTransform BuildProfileTransform(const QString& profileFolder, cmsUInt32Number inputFormat,
                                      cmsUInt32Number outputFormat) {
    return TransformFrom(OpenProfileFor(profileFolder, inputFormat), profileFolder, inputFormat,
                         outputFormat);
}

ColourTransform BuildEmbeddedCmykTransform(const QString& profileFolder,
                                           std::span<const std::uint8_t> cmykProfile,
                                           cmsUInt32Number inputFormat,
                                           cmsUInt32Number outputFormat) {
    // The requested input format must be CMYK, and the bytes' own colour space is checked after
    // opening, so an RGB profile offered as CMYK gives an empty transform.
    if (cmykProfile.empty() || T_COLORSPACE(inputFormat) != PT_CMYK) {
        return ColourTransform();
    }
    const Profile input(cmsOpenProfileFromMem(cmykProfile.data(),
                                              static_cast<cmsUInt32Number>(cmykProfile.size())));
    if (!input || cmsGetColorSpace(input.get()) != cmsSigCmykData) {
        return ColourTransform();
    }
    return TransformFrom(input, profileFolder, inputFormat, outputFormat);
}
