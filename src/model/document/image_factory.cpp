#include "model/document/image_factory.h"

#include <utility>

namespace {

ImageMaker& InstalledMaker() {
    static ImageMaker maker;
    return maker;
}

} // namespace

ImageMaker SetImageMaker(ImageMaker maker) {
    return std::exchange(InstalledMaker(), std::move(maker));
}

std::unique_ptr<CImage> MakeImage(const QString& typeName) {
    const ImageMaker& maker = InstalledMaker();
    return maker ? maker(typeName) : nullptr;
}
