/*
 * A font entry keeps its face name and file bytes; reading them installs the bytes as an in-memory
 * font, held in installedFont, so the installation lasts as long as the entry.
 */
#include "model/document/list_of_font_resource.h"

#include "base/graphics/memory_font.h"
#include "base/streams/xml_writer.h"

ListOfFontResource::ListOfFontResource() = default;

ListOfFontResource::ListOfFontResource(const QString& face, const QByteArray& fileBytes)
    : faceName(face), bytes(fileBytes) {}

// Withdraws the installed font before the bytes go.
ListOfFontResource::~ListOfFontResource() = default;

// The face name alone decides a match: two entries with the same name but different bytes are
// equal.
bool ListOfFontResource::SameEntry(const ListOfFontResource& other) const {
    return faceName == other.faceName;
}

bool ListOfFontResource::IsInstalled() const {
    return installedFont != nullptr;
}

void ListOfFontResource::WriteEntry(CXMLWriter& writer) const {
    writer.WriteAttribute("name", faceName);
    WriteBinaryData(writer, bytes, undecoded);
}

void ListOfFontResource::ReadBody(CXMLReader& reader) {
    reader.ReadAttribute("name", faceName);
    ForEachChildElement(
        reader, [&](const QString& name) { ReadBinaryChild(reader, name, bytes, undecoded); });
    if (!bytes.isEmpty()) {
        Install();
    }
}

// Any earlier installation is dropped first, so a failed attempt leaves the entry with none and
// IsInstalled false.
void ListOfFontResource::Install() {
    installedFont.reset();
    auto font = std::make_unique<MemoryFont>(bytes);
    // Bytes that are not a font stay in the entry and are written back.
    if (font->IsInstalled()) {
        installedFont = std::move(font);
    }
}

void ListOfFontResource::ReadEntry(CXMLReader& reader) {
    auto entry = std::make_unique<ListOfFontResource>();
    entry->ReadBody(reader);
    Add(std::move(entry), ReadEntryId(reader));
}
