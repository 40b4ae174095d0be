/*
 * Implements the two preflight checks on pictures, one for resolution and one for colour mode.
 * Both accept only a picture object whose image has pixels, as PixelImage decides. The resolution
 * check compares the smaller of the two axes with the error limit and then the warning limit. The
 * colour check notes any such image that has no CMYK pixels.
 */
#include "carddata/preflight/picture_checks.h"

#include "base/colour/colour_transform.h"
#include "base/services/user_messages.h"
#include "model/document/image.h"
#include "objects/kinds/draw_meta_file.h"

#include <algorithm>
#include <cstdlib>

namespace {

const QString kMetafileType = QStringLiteral("METAFILE");

// The picture's image when it has pixels; null for anything else.
const CImage* PixelImage(const CDrawingObject& object) {
    const auto* picture = dynamic_cast<const CDrawMetaFile*>(&object);
    const CImage* image = picture != nullptr ? picture->Image() : nullptr;
    // An image whose type name is METAFILE is passed over, just like a picture that has no image.
    return image != nullptr && image->TypeName() != kMetafileType ? image : nullptr;
}

} // namespace

CheckOutcome CheckPictureResolution(const CDrawingObject& object, const PreflightLimits& limits) {
    if (PixelImage(object) == nullptr) {
        return std::nullopt;
    }
    // PixelImage has already confirmed a CDrawMetaFile, so this static_cast holds; a picture with
    // no known resolution passes.
    const std::optional<QSize> dpi = static_cast<const CDrawMetaFile&>(object).Resolution();
    if (!dpi) {
        return std::nullopt;
    }
    // Reversed corners mirror the picture; they do not change its resolution.
    const int ppi = std::min(std::abs(dpi->width()), std::abs(dpi->height()));
    // The error limit is tested first, so a value below both limits gives one error and no warning
    // as well.
    if (ppi < limits.errorPpi) {
        return CheckResult{kPictureResolutionCheck, PreflightSeverity::Error,
                           LowPictureResolutionMessage(ppi, static_cast<int>(limits.errorPpi))};
    }
    if (ppi < limits.warningPpi) {
        return CheckResult{kPictureResolutionCheck, PreflightSeverity::Warning,
                           LowPictureResolutionMessage(ppi, static_cast<int>(limits.warningPpi))};
    }
    return std::nullopt;
}

CheckOutcome CheckRgbPicture(const CDrawingObject& object) {
    const CImage* image = PixelImage(object);
    if (image == nullptr || image->CmykPixels() != nullptr) {
        return std::nullopt;
    }
    // The note names the CMYK profile from kCmykProfileName.
    return CheckResult{kRgbPictureCheck, PreflightSeverity::Note,
                       RgbPictureMessage(QString::fromLatin1(kCmykProfileName))};
}
