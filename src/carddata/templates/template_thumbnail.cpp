/*
 * Reads a template's embedded thumbnail. It opens the design file, walks to the first thumbnail
 * element under the root, decodes its PNG or JPEG bytes and renders them at the template thumbnail
 * size. Each failure along the way gives a null QImage: a file that cannot be opened or read, a
 * wrong root, no thumbnail, or bytes that do not decode.
 */
#include "carddata/templates/template_thumbnail.h"

#include "base/graphics/dib_section.h"
#include "base/services/registry.h"
#include "base/streams/resource_reading.h"
#include "base/streams/stream_file.h"
#include "base/streams/xml_reader.h"
#include "model/design_format/design_elements.h"
#include "model/document/image_factory.h"

#include <exception>
#include <memory>

namespace {

// The picture of the thumbnail element under the reader's cursor; null when
// it is no bitmap that decodes.
std::unique_ptr<CImage> ReadThumbnailPicture(CXMLReader& reader) {
    QString type;
    reader.ReadAttribute("type", type);
    // Only PNG and JPEG are accepted; any other type gives no picture.
    if (type != QLatin1String("PNG") && type != QLatin1String("JPEG")) {
        return nullptr;
    }
    QByteArray bytes;
    UndecodedBlock undecoded;
    // The binary content of every child element is read into bytes; the undecoded block is not
    // used after this.
    ForEachChildElement(reader, [&](const QString& name) {
        ReadBinaryChild(reader, name, bytes, undecoded);
    });
    std::unique_ptr<CImage> picture = MakeImage(type);
    if (bytes.isEmpty() || !picture) {
        return nullptr;
    }
    picture->SetData(bytes);
    // SetData returns nothing here, so a missing DibSection is the sign that the bytes did not
    // decode.
    if (picture->DibSection() == nullptr) {
        return nullptr;
    }
    return picture;
}

// The first thumbnail picture of the design file under the reader.
std::unique_ptr<CImage> FindThumbnail(CXMLReader& reader) {
    QString name;
    // The first element must be the root, or the file is not taken as a design.
    if (!reader.NextElement(name) || name != QLatin1String(kRootElement)) {
        return nullptr;
    }
    reader.EnterChildren();
    // Only the root's direct children are searched. The first thumbnail element decides the
    // result, even when it cannot be read.
    while (reader.NextElement(name)) {
        if (name == QLatin1String(kThumbnailElement)) {
            return ReadThumbnailPicture(reader);
        }
    }
    return nullptr;
}

} // namespace

QImage ReadTemplateThumbnail(const QString& path) {
    std::unique_ptr<CImage> picture;
    // Only opening, reading and parsing are inside the try; rendering below is outside it.
    try {
        CStreamFile stream(path, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                           COrvikRegistry().GetContainerSettings());
        CXMLReader reader(stream);
        picture = FindThumbnail(reader);
    } catch (const std::exception&) {
        // A file that cannot be opened or read has no thumbnail.
        return QImage();
    }
    if (!picture) {
        return QImage();
    }
    const std::unique_ptr<DibSection> bitmap =
        picture->RenderToBitmap(kTemplateThumbnailSize.width(), kTemplateThumbnailSize.height());
    // A render that gives no bitmap gives a null image.
    return bitmap ? bitmap->Image() : QImage();
}
