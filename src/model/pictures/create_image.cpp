/*
 * Makes pictures from files by extension. BMP goes through CImagePNG's LoadBmp. PNG, JPEG and EMF
 * files keep their bytes as read, with JPEG turned upright. Other extensions, or paths without a
 * dot, give null. MakePictureOfType builds an empty picture from a stored type name.
 */
#include "model/pictures/create_image.h"

#include "model/pictures/image_jpeg.h"
#include "model/pictures/image_metafile.h"
#include "model/pictures/image_png.h"
#include "model/pictures/jpeg_orientation.h"

#include <QFile>

namespace {

constexpr qint64 kSmallestPictureFile = 10;

} // namespace

std::unique_ptr<CImage> CreateImageFromFile(const QString& path) {
    // Only the text after the last dot counts, lower-cased, so "photo.JPG" matches as jpg.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return nullptr;
    }
    const QString extension = path.mid(dot + 1).toLower();
    if (extension == QLatin1String("bmp")) {
        auto picture = std::make_unique<CImagePNG>();
        if (!picture->LoadBmp(path)) {
            return nullptr;
        }
        return picture;
    }
    std::unique_ptr<CImage> picture;
    const bool jpeg = extension == QLatin1String("jpeg") || extension == QLatin1String("jpg") ||
                      extension == QLatin1String("jpe");
    if (extension == QLatin1String("png")) {
        picture = std::make_unique<CImagePNG>();
    } else if (jpeg) {
        picture = std::make_unique<CImageJpeg>();
    } else if (extension == QLatin1String("emf")) {
        picture = std::make_unique<CImageMetafile>();
    } else {
        return nullptr;
    }
    QFile file(path);
    // Files that cannot be opened, or are shorter than kSmallestPictureFile bytes, give null.
    if (!file.open(QIODevice::ReadOnly) || file.size() < kSmallestPictureFile) {
        return nullptr;
    }
    // A photo is kept the way up its camera meant; pictures in designs are
    // kept as they were saved.
    picture->SetData(jpeg ? UprightJpeg(file.readAll()) : file.readAll());
    return picture;
}

std::unique_ptr<CImage> MakePictureOfType(const QString& typeName) {
    // Type names match exactly and in upper case; any other name gives null.
    if (typeName == QLatin1String("PNG")) {
        return std::make_unique<CImagePNG>();
    }
    if (typeName == QLatin1String("JPEG")) {
        return std::make_unique<CImageJpeg>();
    }
    if (typeName == QLatin1String("METAFILE")) {
        return std::make_unique<CImageMetafile>();
    }
    return nullptr;
}
