/*
 * Finds, for each glyph of a face, the character it stands for, and writes such glyph-to-text
 * pairs as a PDF ToUnicode CMap. CharacterOfGlyphsLater copies the cmap, maxp and head tables and
 * hands them to a worker thread. There it builds a HarfBuzz face over the copies and calls
 * CharacterOfGlyphs on it. ToUnicodeCMap then spells codes and UTF-16 units in hex through
 * UpperHex.
 */
#include "render/pdf/pdf_text_map.h"

#include <hb.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Turns a HarfBuzz destroy function into a unique_ptr deleter, so faces, fonts and sets are
// released on every path out of scope.
template <typename T, void (*Free)(T*)> struct Releaser {
    void operator()(T* value) const { Free(value); }
};
using HbFace = std::unique_ptr<hb_face_t, Releaser<hb_face_t, hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, Releaser<hb_font_t, hb_font_destroy>>;
using HbSet = std::unique_ptr<hb_set_t, Releaser<hb_set_t, hb_set_destroy>>;

// Entries of one bfchar block, the most a CMap block may hold.
constexpr int kCMapBlock = 100;

// Radicals and compatibility ideographs, which faces draw with the glyph
// of the ideograph itself.
bool IsVariantForm(char32_t character) {
    // Three Unicode ranges: radicals, compatibility ideographs and the supplement of those
    // ideographs.
    return (character >= 0x2E80 && character <= 0x2FDF) ||
           (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0x2F800 && character <= 0x2FA1F);
}

// The tables of a face that its character map is read from: the map
// itself, the glyph count and the header.
using FontTables = std::map<hb_tag_t, QByteArray>;

FontTables CharacterMapTables(const QRawFont& font) {
    FontTables tables;
    for (const char* name : {"cmap", "maxp", "head"}) {
        // A table the face lacks comes back empty, and CopiedTable then reports it as absent.
        tables.emplace(HB_TAG(name[0], name[1], name[2], name[3]), font.fontTable(name));
    }
    return tables;
}

// A copied table, handed to HarfBuzz as a blob that the tables outlive.
hb_blob_t* CopiedTable(hb_face_t*, hb_tag_t tag, void* tables) {
    const FontTables& copied = *static_cast<const FontTables*>(tables);
    const auto found = copied.find(tag);
    // Null tells HarfBuzz the table is missing. The read-only blob points into the map without
    // copying, so the map must outlive the blob.
    if (found == copied.end() || found->second.isEmpty()) {
        return nullptr;
    }
    return hb_blob_create(found->second.constData(), static_cast<unsigned>(found->second.size()),
                          HB_MEMORY_MODE_READONLY, nullptr, nullptr);
}

std::unordered_map<quint32, char32_t> CharacterOfGlyphs(FontTables tables) {
    // The copy lives on the heap and belongs to the face. The face's destroy callback deletes it,
    // so the table bytes stay valid while the face exists.
    auto* kept = new FontTables(std::move(tables));
    const HbFace face(hb_face_create_for_tables(
        CopiedTable, kept, [](void* copied) { delete static_cast<FontTables*>(copied); }));
    return CharacterOfGlyphs(face.get());
}

} // namespace

QByteArray UpperHex(std::uint32_t value, int digits) {
    // Pads but never truncates: UpperHex(0xab, 4) gives "00AB", and UpperHex(0x12345, 4) gives
    // "12345".
    return QByteArray::number(value, 16).rightJustified(digits, '0').toUpper();
}

std::unordered_map<quint32, char32_t> CharacterOfGlyphs(hb_face_t* face) {
    std::unordered_map<quint32, char32_t> characterOf;
    const HbSet characters(hb_set_create());
    hb_face_collect_unicodes(face, characters.get());
    characterOf.reserve(hb_set_get_population(characters.get()));
    const HbFont font(hb_font_create(face));
    // Starting from the invalid value makes hb_set_next yield the lowest member first. Characters
    // therefore come in ascending order.
    hb_codepoint_t character = HB_SET_VALUE_INVALID;
    while (hb_set_next(characters.get(), &character)) {
        hb_codepoint_t glyph = 0;
        // A character the font has no nominal glyph for maps nothing.
        if (!hb_font_get_nominal_glyph(font.get(), character, &glyph)) {
            continue;
        }
        const auto [known, added] = characterOf.emplace(glyph, character);
        // The first character of a glyph is kept, except a variant form, which gives way to a
        // later ordinary one. For example, a glyph first met at U+2F00 and later at a character
        // outside every range takes the later one. A second ordinary character never replaces the
        // first.
        if (!added && IsVariantForm(known->second) && !IsVariantForm(character)) {
            known->second = character;
        }
    }
    return characterOf;
}

std::future<std::unordered_map<quint32, char32_t>> CharacterOfGlyphsLater(const QRawFont& font) {
    // The tables are copied here: a font engine serves one thread.
    return std::async(std::launch::async,
                      [tables = CharacterMapTables(font)]() mutable {
                          return CharacterOfGlyphs(std::move(tables));
                      });
}

QByteArray ToUnicodeCMap(const std::vector<std::pair<std::uint16_t, QString>>& mapped,
                         int codeBytes) {
    // Two hex digits a byte: one-byte codes span <00> to <FF>, two-byte codes <0000> to <FFFF>.
    const int digits = codeBytes * 2;
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<" +
                      UpperHex(0, digits) + "> <" + QByteArray(digits, 'F') +
                      ">\nendcodespacerange\n";
    // Splits the entries into bfchar blocks: 250 entries give blocks of 100, 100 and 50, and no
    // entries give no block.
    for (std::size_t first = 0; first < mapped.size(); first += kCMapBlock) {
        const std::size_t end = std::min(mapped.size(), first + kCMapBlock);
        cmap += QByteArray::number(static_cast<qulonglong>(end - first)) + " beginbfchar\n";
        for (std::size_t i = first; i < end; ++i) {
            cmap += '<' + UpperHex(mapped[i].first, digits) + "> <";
            // Each UTF-16 unit is written as four digits, so a character outside the BMP is
            // written as its surrogate pair, eight digits.
            for (const QChar unit : mapped[i].second) {
                cmap += UpperHex(unit.unicode(), 4);
            }
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}
