#include "model/document/list_of_meta_files.h"

#include "base/services/user_messages.h"
#include "base/streams/xml_writer.h"
#include "model/document/image_factory.h"
#include "model/document/shared_pictures.h"

namespace {

// The picture kinds: PNG, JPEG, and a metafile for every other type.
QString PictureTypeName(const QString& type) {
    if (type == QLatin1String("PNG") || type == QLatin1String("JPEG")) {
        return type;
    }
    return QStringLiteral("METAFILE");
}

// Shared with every list that holds the same bytes, so that the picture is
// decoded once however many cards show it.
std::shared_ptr<const CImage> PictureOf(const QString& type, const QByteArray& bytes) {
    std::unique_ptr<CImage> picture = MakeImage(type);
    if (picture) {
        picture->SetData(bytes);
    }
    return SharedPicture(std::move(picture));
}

} // namespace

ListOfMetaFiles::ListOfMetaFiles(const QString& type, const QByteArray& fileBytes)
    : typeName(type), image(PictureOf(type, fileBytes)) {
    bytes = image ? image->Bytes() : fileBytes;
}

ListOfMetaFiles::ListOfMetaFiles(std::shared_ptr<const CImage> picture)
    : typeName(picture->TypeName()), bytes(picture->Bytes()), image(std::move(picture)) {}

bool ListOfMetaFiles::SameEntry(const ListOfMetaFiles& other) const {
    return this == &other;
}

void ListOfMetaFiles::WriteEntry(CXMLWriter& writer) const {
    writer.WriteAttribute("type", typeName);
    WriteBinaryData(writer, bytes, undecoded);
}

void ListOfMetaFiles::ReadBody(CXMLReader& reader) {
    QString type;
    reader.ReadAttribute("type", type);
    typeName = PictureTypeName(type);
    ForEachChildElement(
        reader, [&](const QString& name) { ReadBinaryChild(reader, name, bytes, undecoded); });
    // An unreadable picture has no image: whoever shows it draws the
    // placeholder.
    image = undecoded ? nullptr : PictureOf(typeName, bytes);
    // The same bytes in one block however many cards hold them.
    if (image) {
        bytes = image->Bytes();
    }
    if (undecoded) {
        ShowUserMessage(
            QStringLiteral("设计中的一个图像数据无法读取，显示为无效图像；保存时原数据不变。"),
            MessageIcon::Warning);
    }
}

void ListOfMetaFiles::ReadEntry(CXMLReader& reader) {
    auto entry = std::make_unique<ListOfMetaFiles>();
    entry->ReadBody(reader);
    Add(std::move(entry), ReadEntryId(reader));
}
