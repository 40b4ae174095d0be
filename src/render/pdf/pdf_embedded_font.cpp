/*
 * Embeds an installed TrueType or CID-keyed CFF face as a cut-down Type 0 font. Open uses
 * fontconfig to find the installed file whose head table matches the raw font's. It opens that
 * file with both HarfBuzz and FreeType, and refuses faces that cannot be subset. Use records each
 * glyph under the two-byte code that PDF strings will carry, with its width: the CID for CFF, the
 * glyph number for TrueType. Write subsets the face to the recorded glyphs and builds the font
 * file, descriptor, CIDFont, glyph map and ToUnicode objects, so Use must have been called at
 * least once before Write.
 */
#include "render/pdf/pdf_embedded_font.h"

#include "render/pdf/pdf_text_map.h"

#include <podofo/podofo.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include FT_TRUETYPE_TABLES_H
#include <hb-subset.h>
#include <hb.h>

#include <QCryptographicHash>

#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

using namespace PoDoFo;

namespace {

// Adapts a C destroy function into a unique_ptr deleter, so every HarfBuzz and fontconfig handle
// below is released on each early return.
template <typename T, void (*Free)(T*)> struct Releaser {
    void operator()(T* value) const { Free(value); }
};
using Blob = std::unique_ptr<hb_blob_t, Releaser<hb_blob_t, hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, Releaser<hb_face_t, hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, Releaser<hb_font_t, hb_font_destroy>>;
using HbSet = std::unique_ptr<hb_set_t, Releaser<hb_set_t, hb_set_destroy>>;
using SubsetInput =
    std::unique_ptr<hb_subset_input_t, Releaser<hb_subset_input_t, hb_subset_input_destroy>>;
using SubsetPlan =
    std::unique_ptr<hb_subset_plan_t, Releaser<hb_subset_plan_t, hb_subset_plan_destroy>>;
using Pattern = std::unique_ptr<FcPattern, Releaser<FcPattern, FcPatternDestroy>>;
using ObjectSet = std::unique_ptr<FcObjectSet, Releaser<FcObjectSet, FcObjectSetDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Releaser<FcFontSet, FcFontSetDestroy>>;

// Table tags: head identifies the installed file, and glyf or CFF tells which kind of outlines the
// face has.
constexpr hb_tag_t kHead = HB_TAG('h', 'e', 'a', 'd');
constexpr hb_tag_t kGlyf = HB_TAG('g', 'l', 'y', 'f');
constexpr hb_tag_t kCff = HB_TAG('C', 'F', 'F', ' ');
// PDF glyph space is in thousandths of the text size, so widths, metrics and the bounding box are
// scaled to this many units per em.
constexpr double kGlyphUnits = 1000.0;

// Copies the table's bytes before the blob reference is dropped; a table the face lacks comes back
// as an empty array.
QByteArray TableOf(hb_face_t* face, hb_tag_t tag) {
    const Blob blob(hb_face_reference_table(face, tag));
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    return QByteArray(data, static_cast<qsizetype>(length));
}

PdfArray NumberArray(std::initializer_list<double> values) {
    PdfArray array;
    for (const double value : values) {
        array.push_back(PdfObject(value));
    }
    return array;
}

} // namespace

// Keeps the HarfBuzz face for subsetting and a FreeType face on the same file and index for CIDs,
// names and metrics.
struct PdfEmbeddedFont::Face {
    // The FreeType face belongs to the library, so it is freed first; the library is freed only if
    // initialisation reached it.
    ~Face() {
        if (freeType != nullptr) {
            FT_Done_Face(freeType);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    HbFace face;
    FT_Library library = nullptr;
    FT_Face freeType = nullptr;
    // A CID-keyed CFF face; otherwise TrueType.
    bool cff = false;
    // The face at a thousand pixels: its metrics are the font's units.
    QRawFont unit;
};

namespace {

// The installed face whose header is the raw font's; fontconfig names the
// candidates by family.
HbFace FindInstalledFace(const QRawFont& font, QByteArray& path, int& index) {
    // The head table holds the file's checksum adjustment and timestamps, so a byte-for-byte match
    // picks out the same file among faces that share a family name.
    const QByteArray head = font.fontTable("head");
    const QByteArray family = font.familyName().toUtf8();
    if (head.isEmpty() || family.isEmpty()) {
        return nullptr;
    }
    const Pattern pattern(FcPatternCreate());
    const ObjectSet objects(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
    if (!pattern || !objects) {
        return nullptr;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.constData()));
    const FontSet candidates(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!candidates) {
        return nullptr;
    }
    // Candidates missing a file or index, or whose file cannot be read, are skipped rather than
    // ending the search; path and index are written only on a match.
    for (int i = 0; i < candidates->nfont; ++i) {
        FcChar8* file = nullptr;
        int faceIndex = 0;
        if (FcPatternGetString(candidates->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetInteger(candidates->fonts[i], FC_INDEX, 0, &faceIndex) != FcResultMatch) {
            continue;
        }
        const Blob blob(hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file)));
        if (!blob) {
            continue;
        }
        // An index past the file's faces yields an empty face whose empty head never equals the
        // non-empty one, so it is passed over.
        HbFace face(hb_face_create(blob.get(), static_cast<unsigned>(faceIndex)));
        if (TableOf(face.get(), kHead) == head) {
            path = reinterpret_cast<const char*>(file);
            index = faceIndex;
            return face;
        }
    }
    return nullptr;
}

// The glyphs cut out of the face, with the map from the face's glyph
// numbers to the new file's; null when the face cannot be cut down.
HbFace Subset(hb_face_t* face, const std::vector<quint32>& glyphs,
              std::map<quint32, quint32>* newGlyphs) {
    // Glyph 0 is kept so that the subset always has the notdef glyph PDF viewers fall back on.
    const SubsetInput input(hb_subset_input_create_or_fail());
    if (!input) {
        return nullptr;
    }
    hb_set_t* kept = hb_subset_input_glyph_set(input.get());
    hb_set_add(kept, 0);
    for (const quint32 glyph : glyphs) {
        hb_set_add(kept, glyph);
    }
    // Glyphs are placed one by one: shaping tables are of no use.
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
                               HB_TAG('G', 'D', 'E', 'F'), HB_TAG('B', 'A', 'S', 'E')}) {
        hb_set_add(dropped, tag);
    }
    // Planning first gives the old-to-new glyph map that the TrueType CIDToGIDMap needs, which
    // plain subsetting does not expose.
    const SubsetPlan plan(hb_subset_plan_create_or_fail(face, input.get()));
    if (!plan) {
        return nullptr;
    }
    HbFace subset(hb_subset_plan_execute_or_fail(plan.get()));
    if (subset && newGlyphs != nullptr) {
        // For example, if glyphs 37 and 512 were kept, they become 1 and 2 in the new file after
        // notdef, and the map records 37→1 and 512→2.
        const hb_map_t* mapping = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
        for (const quint32 glyph : glyphs) {
            (*newGlyphs)[glyph] = hb_map_get(mapping, glyph);
        }
    }
    return subset;
}

} // namespace

PdfEmbeddedFont::PdfEmbeddedFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}

PdfEmbeddedFont::~PdfEmbeddedFont() = default;

std::unique_ptr<PdfEmbeddedFont> PdfEmbeddedFont::Open(const QRawFont& font) {
    auto face = std::make_unique<Face>();
    QByteArray path;
    int index = 0;
    // The face must be found before FreeType opens it, since FreeType reads the file and index
    // that the match reported.
    face->face = FindInstalledFace(font, path, index);
    if (!face->face || FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, path.constData(), index, &face->freeType) != 0) {
        return nullptr;
    }
    face->cff = !TableOf(face->face.get(), kCff).isEmpty();
    if (face->cff) {
        // CIDs of a CID-keyed face survive the cutting; glyph numbers do not.
        FT_Bool cidKeyed = 0;
        if (FT_Get_CID_Is_Internally_CID_Keyed(face->freeType, &cidKeyed) != 0 || !cidKeyed) {
            return nullptr;
        }
    } else if (TableOf(face->face.get(), kGlyf).isEmpty()) {
        return nullptr;
    }
    // A trial subset with no glyphs and no map rejects faces that HarfBuzz cannot cut down at all,
    // so that Write is unlikely to fail later.
    if (!Subset(face->face.get(), {}, nullptr)) {
        return nullptr;
    }
    // At pixel size 1000 the raw font's ascent, descent and cap height come out directly in the
    // thousandths the descriptor expects.
    face->unit = font;
    face->unit.setPixelSize(kGlyphUnits);
    return std::unique_ptr<PdfEmbeddedFont>(new PdfEmbeddedFont(std::move(face)));
}

// Checking the index against the FreeType face keeps out glyph numbers that the installed file
// does not have.
std::optional<std::uint16_t> PdfEmbeddedFont::Use(quint32 glyph, double width) {
    if (glyph >= static_cast<quint32>(face_->freeType->num_glyphs)) {
        return std::nullopt;
    }
    FT_UInt code = glyph;
    if (face_->cff && FT_Get_CID_From_Glyph_Index(face_->freeType, glyph, &code) != 0) {
        return std::nullopt;
    }
    // Codes are written as two bytes under Identity-H, so a CID above 65535 cannot be shown and is
    // refused.
    if (code > 0xFFFF) {
        return std::nullopt;
    }
    // Using the same code again overwrites the entry, so the last width given for a glyph is the
    // one written.
    used_[static_cast<std::uint16_t>(code)] = {glyph, width};
    return static_cast<std::uint16_t>(code);
}

void PdfEmbeddedFont::Write(PdfMemDocument& document, PdfObject& font) const {
    std::vector<quint32> glyphs;
    for (const auto& [code, use] : used_) {
        glyphs.push_back(use.first);
    }
    std::map<quint32, quint32> newGlyphs;
    // The glyphs go to Subset in code order; newGlyphs then maps each face glyph number to its
    // number in the cut-down file.
    const HbFace subset = Subset(face_->face.get(), glyphs, &newGlyphs);
    if (!subset) {
        PODOFO_RAISE_ERROR_INFO(ePdfError_InvalidFontFile, "the font cannot be cut down");
    }
    // A subset's name starts with six capitals of its own.
    QByteArray codes;
    // The prefix depends only on the set of codes used, so the same glyphs give the same name, and
    // different sets almost always differ.
    for (const auto& [code, use] : used_) {
        codes += UpperHex(code, 4);
    }
    const QByteArray digest = QCryptographicHash::hash(codes, QCryptographicHash::Sha1);
    QByteArray name;
    for (int i = 0; i < 6; ++i) {
        // Each of the first six digest bytes is folded onto A–Z; for example, a byte of 0x1B (27)
        // gives 27 % 26 = 1, that is 'B'.
        name += static_cast<char>('A' + static_cast<unsigned char>(digest[i]) % 26);
    }
    const char* postscript = FT_Get_Postscript_Name(face_->freeType);
    name += '+';
    name += postscript != nullptr ? QByteArray(postscript) : QByteArray("Font");

    QByteArray program;
    // A CIDFontType0C stream holds the bare CFF table, while FontFile2 holds the whole sfnt file
    // of the subset.
    if (face_->cff) {
        program = TableOf(subset.get(), kCff);
    } else {
        const Blob whole(hb_face_reference_blob(subset.get()));
        unsigned length = 0;
        const char* data = hb_blob_get_data(whole.get(), &length);
        program = QByteArray(data, static_cast<qsizetype>(length));
    }
    PdfObject* file = document.GetObjects().CreateObject(PdfDictionary());
    if (face_->cff) {
        file->GetDictionary().AddKey("Subtype", PdfName("CIDFontType0C"));
    } else {
        // Length1 gives the length of the TrueType program, which here is the whole stream.
        file->GetDictionary().AddKey("Length1", static_cast<pdf_int64>(program.size()));
    }
    file->GetStream()->Set(program.constData(), program.size());

    const FT_Face freeType = face_->freeType;
    // Converts font units to thousandths: with 2048 units per em, perUnit is about 0.488, so an
    // xMin of −100 becomes floor(−48.8) = −49; the max with 1 avoids dividing by zero.
    const double perUnit = kGlyphUnits / std::max<FT_UShort>(1, freeType->units_per_EM);
    double italicAngle = 0.0;
    if (const auto* post =
            static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(freeType, FT_SFNT_POST))) {
        // The post table stores the angle as 16.16 fixed point, so −12° is held as −786432 and
        // divided back here.
        italicAngle = static_cast<double>(post->italicAngle) / 65536.0;
    }
    PdfObject* descriptor = document.GetObjects().CreateObject("FontDescriptor");
    PdfDictionary& described = descriptor->GetDictionary();
    described.AddKey("FontName", PdfName(name.constData()));
    described.AddKey("Flags", static_cast<pdf_int64>(4)); // symbolic: its own glyph set
    described.AddKey("FontBBox", NumberArray({std::floor(freeType->bbox.xMin * perUnit),
                                              std::floor(freeType->bbox.yMin * perUnit),
                                              std::ceil(freeType->bbox.xMax * perUnit),
                                              std::ceil(freeType->bbox.yMax * perUnit)}));
    described.AddKey("ItalicAngle", italicAngle);
    described.AddKey("Ascent", std::round(face_->unit.ascent()));
    // QRawFont reports descent as a positive distance, while PDF wants it below the baseline,
    // hence the sign change.
    described.AddKey("Descent", -std::round(face_->unit.descent()));
    described.AddKey("CapHeight", std::round(face_->unit.capHeight()));
    // A fixed stem width, since the face's own stem width is not looked up.
    described.AddKey("StemV", static_cast<pdf_int64>(80));
    described.AddKey(face_->cff ? "FontFile3" : "FontFile2", file->Reference());

    PdfDictionary system;
    const char* registry = "Adobe";
    const char* ordering = "Identity";
    FT_Int supplement = 0;
    // TrueType codes are glyph numbers, so Adobe-Identity-0 describes them; a CID-keyed CFF face
    // takes its own registry, ordering and supplement from FreeType.
    if (face_->cff) {
        FT_Get_CID_Registry_Ordering_Supplement(freeType, &registry, &ordering, &supplement);
    }
    system.AddKey("Registry", PdfString(registry));
    system.AddKey("Ordering", PdfString(ordering));
    system.AddKey("Supplement", static_cast<pdf_int64>(supplement));

    // Widths of runs of consecutive codes: c [w1 w2 ...].
    PdfArray widths;
    // For example, codes 3, 4, 5 and 9 give [3 [w3 w4 w5] 9 [w9]]: a gap in the codes closes the
    // run and starts a new one with its first code.
    PdfArray run;
    int next = -1;
    for (const auto& [code, use] : used_) {
        // Since next starts at −1, the first code never matches it, but run is empty then, so
        // nothing is pushed.
        if (code != next && !run.empty()) {
            widths.push_back(run);
            run.clear();
        }
        if (run.empty()) {
            widths.push_back(static_cast<pdf_int64>(code));
        }
        run.push_back(use.second);
        // Codes are at most 65535, so code + 1 fits in int.
        next = code + 1;
    }
    if (!run.empty()) {
        widths.push_back(run);
    }

    PdfObject* cidFont = document.GetObjects().CreateObject("Font");
    PdfDictionary& cid = cidFont->GetDictionary();
    cid.AddKey("Subtype", PdfName(face_->cff ? "CIDFontType0" : "CIDFontType2"));
    cid.AddKey("BaseFont", PdfName(name.constData()));
    cid.AddKey("CIDSystemInfo", system);
    cid.AddKey("FontDescriptor", descriptor->Reference());
    cid.AddKey("W", widths);
    if (!face_->cff) {
        // Codes are the face's glyph numbers; the cut-down file numbers
        // its glyphs anew.
        QByteArray map(static_cast<qsizetype>(used_.rbegin()->first + 1) * 2, '\0');
        // The map built above holds two bytes per code, from 0 to the highest used code (the last
        // key, so used_ must not be empty). Each entry is a big-endian new glyph number; unused
        // codes stay 0, that is notdef. For example, code 300 shown by new glyph 5 sets bytes 600
        // and 601 to 0x00 and 0x05.
        for (const auto& [code, use] : used_) {
            const quint32 glyph = newGlyphs[use.first];
            map[code * 2] = static_cast<char>(glyph >> 8);
            map[code * 2 + 1] = static_cast<char>(glyph & 0xFF);
        }
        PdfObject* glyphMap = document.GetObjects().CreateObject(PdfDictionary());
        glyphMap->GetStream()->Set(map.constData(), map.size());
        cid.AddKey("CIDToGIDMap", glyphMap->Reference());
    }

    // The text each code stands for, so that the text can be searched and
    // copied.
    const std::unordered_map<quint32, char32_t> characters = CharacterOfGlyphs(face_->face.get());
    // Glyphs with no character in the face are left out, so their codes copy or search as nothing.
    std::vector<std::pair<std::uint16_t, QString>> mapped;
    for (const auto& [code, use] : used_) {
        const auto character = characters.find(use.first);
        if (character != characters.end()) {
            mapped.emplace_back(code, QString::fromUcs4(&character->second, 1));
        }
    }
    const QByteArray cmap = ToUnicodeCMap(mapped, 2);
    PdfObject* toUnicode = document.GetObjects().CreateObject(PdfDictionary());
    toUnicode->GetStream()->Set(cmap.constData(), cmap.size());

    PdfDictionary& type0 = font.GetDictionary();
    type0.AddKey("Subtype", PdfName("Type0"));
    type0.AddKey("BaseFont", PdfName(name.constData()));
    // Identity-H passes each two-byte code through unchanged as the CID, which the descendant font
    // then resolves.
    type0.AddKey("Encoding", PdfName("Identity-H"));
    PdfArray descendants;
    descendants.push_back(cidFont->Reference());
    type0.AddKey("DescendantFonts", descendants);
    type0.AddKey("ToUnicode", toUnicode->Reference());
}
