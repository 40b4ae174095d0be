/*
 * Limits font units and converts the fixed face-name array to and from QString.
 */
#include "base/graphics/logfont.h"

#include <algorithm>

std::int32_t ClampedFontUnits(std::int32_t units) {
    return std::clamp(units, -kMostFontUnits, kMostFontUnits);
}

QString FaceNameOf(const LOGFONTW& font) {
    // With no zero, all 32 units are taken.
    const auto end = std::find(font.lfFaceName.begin(), font.lfFaceName.end(), u'\0');
    return QString::fromUtf16(font.lfFaceName.data(), end - font.lfFaceName.begin());
}

void SetFaceName(LOGFONTW& font, const QString& face) {
    font.lfFaceName.fill(u'\0');
    // A 40-unit name keeps its first 31 units, and the fill leaves the final zero.
    const qsizetype count = std::min<qsizetype>(face.size(), kFaceNameCapacity - 1);
    std::copy_n(face.utf16(), count, font.lfFaceName.begin());
}
