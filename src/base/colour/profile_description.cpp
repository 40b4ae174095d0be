/*
 * Reads an ICC profile's description from its bytes with Little CMS, asking first for the buffer
 * size and then for the text.
 */
#include "base/colour/profile_description.h"

#include <lcms2.h>

#include <memory>
#include <string>

namespace {

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};

} // namespace

QString ProfileDescription(std::span<const std::uint8_t> profile) {
    if (profile.empty()) {
        return {};
    }
    const std::unique_ptr<void, ProfileCloser> opened(
        cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size())));
    if (!opened) {
        return {};
    }
    // Asks for the en-US text; a zero length means the profile has no description or it cannot be
    // read.
    const cmsUInt32Number length =
        cmsGetProfileInfo(opened.get(), cmsInfoDescription, "en", "US", nullptr, 0);
    if (length == 0) {
        return {};
    }
    // length is in bytes and includes the closing wide character; building from c_str stops there,
    // so the terminator stays out of the QString.
    std::wstring text(length / sizeof(wchar_t), L'\0');
    cmsGetProfileInfo(opened.get(), cmsInfoDescription, "en", "US", text.data(), length);
    return QString::fromStdWString(text.c_str()).trimmed();
}
