/*
 * Gathers into one shared resource dictionary everything the pages' content streams name: colour
 * spaces and overprint states made at construction, and glyph fonts, images, masks, forms and
 * hatch patterns made on demand. Most adders look in a cache first (JPEG bytes, picture hash, ink
 * bytes and size, form content, hatch style, glyph per face), so repeated drawing reuses one
 * object and name. A glyph goes into its face's embedded font when that font accepts it, and
 * otherwise into Type 3 fonts of up to 256 outline codes. Finish runs after the last glyph: it
 * writes the embedded fonts, completes each Type 3 font's widths, encoding, box and ToUnicode map,
 * and returns the dictionary.
 */
#include "render/pdf/pdf_resources.h"

#include "render/pdf/background_flate.h"
#include "render/pdf/ink_conversion.h"
#include "render/pdf/pdf_content.h"
#include "render/pdf/pdf_embedded_font.h"
#include "render/pdf/pdf_module_mask.h"
#include "render/pdf/pdf_text_map.h"

#include <podofo/podofo.h>

#include <QHashFunctions>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <future>
#include <unordered_map>

using namespace PoDoFo;

namespace {

// Glyph outlines are kept at this size in pixels, which is the thousand
// units of the em that a Type 3 font's matrix of 0.001 expects.
constexpr double kGlyphUnits = 1000.0;
// A Type 3 font here uses one-byte codes; once a font holds this many glyphs, its face opens a new
// font.
constexpr int kCodesPerFont = 256;
// Bounds the quick lookup list of FaceOf, which is cleared when it reaches this size.
constexpr std::size_t kMostKnownFonts = 256;
// Hatch cell and line width in points: a fine screen-like hatch on paper.
constexpr double kHatchCell = 4.0;
constexpr double kHatchLine = 0.4;

// Builds a PDF array of reals in the given order, used for matrices, boxes, decode arrays and
// function ranges.
PdfArray NumberArray(std::initializer_list<double> values) {
    PdfArray array;
    for (const double value : values) {
        array.push_back(PdfObject(value));
    }
    return array;
}

// Identifies a face across QRawFont values: family and style names with NUL separators so
// neighbouring fields cannot run together, then weight, style and the raw head table.
QByteArray FaceKey(const QRawFont& font) {
    QByteArray key = font.familyName().toUtf8();
    key += '\0';
    key += font.styleName().toUtf8();
    key += '\0';
    key += QByteArray::number(font.weight());
    key += QByteArray::number(static_cast<int>(font.style()));
    // Two files may carry one family name; their headers tell them apart.
    key += font.fontTable("head");
    return key;
}

} // namespace

// One Type 3 font: a code is the index of its glyph in widths and glyphs, which grow together, so
// widths.size() is the next free code.
struct PdfResources::GlyphFont {
    PdfObject* font = nullptr;
    PdfObject* charProcs = nullptr;
    QByteArray name;
    std::vector<double> widths;
    // The union of the glyphs' outlines, y downwards.
    QRectF box;
    // The face's glyph of each code, for the text the code stands for.
    const Face* face = nullptr;
    std::vector<quint32> glyphs;
};

// Per-face state shared by every QRawFont value that FaceOf maps onto it; owned by faces_ and
// pointed to from knownFonts_ and GlyphFont::face.
struct PdfResources::Face {
    QRawFont unitFont;
    std::unordered_map<quint32, PdfGlyph> glyphs;
    // The character of each glyph, for the ToUnicode maps of its outline
    // fonts: read on another thread from the first outline glyph on.
    std::shared_future<std::unordered_map<quint32, char32_t>> characters;
    // The font that takes the face's next glyph; null when none has room.
    GlyphFont* open = nullptr;
    // The face's file as a font of the PDF, when fonts are embedded and the
    // file allows it; its dictionary is made with its first glyph.
    std::unique_ptr<PdfEmbeddedFont> embedded;
    PdfObject* embeddedFont = nullptr;
    QByteArray embeddedName;
};

// Sets up the fixed part of the dictionary before any page uses it: a pattern space over
// DeviceCMYK for the uncoloured hatch patterns, the registration separation and the overprint
// states.
PdfResources::PdfResources(PdfMemDocument& document, bool embedFonts)
    : document_(document), embedFonts_(embedFonts) {
    dictionary_ = document_.GetObjects().CreateObject(PdfDictionary());
    PdfArray colourSpace;
    colourSpace.push_back(PdfName("Pattern"));
    colourSpace.push_back(PdfName("DeviceCMYK"));
    PdfDictionary spaces;
    spaces.AddKey("CsPattern", colourSpace);
    // Tint 1 of the registration colour is every ink at 100 %.
    PdfDictionary allInks;
    // A type 2 function with N 1 interpolates linearly, so tint 0.5 gives 50 % of each ink.
    allInks.AddKey("FunctionType", static_cast<pdf_int64>(2));
    allInks.AddKey("Domain", NumberArray({0, 1}));
    allInks.AddKey("C0", NumberArray({0, 0, 0, 0}));
    allInks.AddKey("C1", NumberArray({1, 1, 1, 1}));
    allInks.AddKey("N", static_cast<pdf_int64>(1));
    PdfArray registration;
    registration.push_back(PdfName("Separation"));
    registration.push_back(PdfName("All"));
    registration.push_back(PdfName("DeviceCMYK"));
    registration.push_back(allInks);
    spaces.AddKey(kRegistrationSpace, registration);
    dictionary_->GetDictionary().AddKey("ColorSpace", spaces);
    // Overprint for strokes and fills in each combination; nonzero
    // overprint mode leaves the inks that an object does not use alone.
    PdfDictionary states;
    // Four states, one for each pair of stroke and fill overprint flags, named through
    // OverprintStateName so the content side can select them by the same name.
    for (const bool stroke : {false, true}) {
        for (const bool fill : {false, true}) {
            PdfDictionary state;
            state.AddKey("Type", PdfName("ExtGState"));
            state.AddKey("OP", PdfVariant(stroke));
            state.AddKey("op", PdfVariant(fill));
            state.AddKey("OPM", static_cast<pdf_int64>(1));
            states.AddKey(PdfName(OverprintStateName(stroke, fill).constData()), state);
        }
    }
    dictionary_->GetDictionary().AddKey("ExtGState", states);
}

PdfResources::~PdfResources() = default;

// Makes the sub-dictionary on first use, so a category with no entries never appears in the
// resources.
PdfObject* PdfResources::SubDictionary(const char* key) {
    PdfDictionary& resources = dictionary_->GetDictionary();
    if (!resources.HasKey(key)) {
        resources.AddKey(key, PdfDictionary());
    }
    return resources.GetKey(key);
}

// Looks first through recently seen QRawFont values, which spares building FaceKey and reading the
// head table on each call, then by FaceKey in faces_, making the face when it is new.
PdfResources::Face& PdfResources::FaceOf(const QRawFont& font) {
    for (const auto& [known, face] : knownFonts_) {
        if (known == font) {
            return *face;
        }
    }
    const QByteArray key = FaceKey(font);
    auto found = faces_.find(key);
    if (found == faces_.end()) {
        auto face = std::make_unique<Face>();
        face->unitFont = font;
        // The face keeps its own copy at the unit size, so the caller's font size never changes
        // stored outlines or widths.
        face->unitFont.setPixelSize(kGlyphUnits);
        if (embedFonts_) {
            // When Open gives no font, embedded stays null and each glyph of the face goes into
            // Type 3 fonts.
            face->embedded = PdfEmbeddedFont::Open(font);
        }
        found = faces_.emplace(key, std::move(face)).first;
    }
    // Each entry holds its font engine: a list that grows past any card's
    // fonts starts again.
    if (knownFonts_.size() >= kMostKnownFonts) {
        knownFonts_.clear();
    }
    // Reached only after a miss in the quick list, so the same font value is found by the first
    // loop next time.
    knownFonts_.emplace_back(font, found->second.get());
    return *found->second;
}

// Returns the stored entry for a font's glyph, making it on first use; the pointer stays valid
// because unordered_map keeps element addresses across inserts.
const PdfGlyph* PdfResources::Glyph(const QRawFont& font, quint32 glyph) {
    Face& face = FaceOf(font);
    const auto known = face.glyphs.find(glyph);
    if (known != face.glyphs.end()) {
        return &known->second;
    }
    const QList<QPointF> advances = face.unitFont.advancesForGlyphIndexes(QList<quint32>{glyph});
    // Whole units, as the font's widths give them to the viewer.
    const double width = advances.isEmpty() ? 0.0 : std::round(advances.front().x());
    if (face.embedded) {
        // The embedded font is tried first; only when it declines the glyph does the outline path
        // below run.
        if (const PdfGlyph* embedded = EmbeddedGlyph(face, glyph, width)) {
            return embedded;
        }
    }
    // Starts the character lookup once per face, on its first outline glyph; ToUnicodeOf waits for
    // the result in Finish.
    if (!face.characters.valid()) {
        face.characters = CharacterOfGlyphsLater(face.unitFont).share();
    }
    // A new Type 3 font is opened when the face has none or its current one holds 256 codes; the
    // full one stays in fonts_ for Finish.
    if (face.open == nullptr || face.open->widths.size() >= kCodesPerFont) {
        auto made = std::make_unique<GlyphFont>();
        // Numbered across all faces from G1, so the third Type 3 font of the document is G3
        // whatever its face.
        made->name = "G" + QByteArray::number(static_cast<int>(fonts_.size()) + 1);
        made->font = document_.GetObjects().CreateObject("Font");
        made->charProcs = document_.GetObjects().CreateObject(PdfDictionary());
        PdfDictionary& dictionary = made->font->GetDictionary();
        dictionary.AddKey("Subtype", PdfName("Type3"));
        dictionary.AddKey("FontMatrix", NumberArray({0.001, 0, 0, 0.001, 0, 0}));
        dictionary.AddKey("CharProcs", made->charProcs->Reference());
        dictionary.AddKey("Resources", PdfDictionary());
        SubDictionary("Font")->GetDictionary().AddKey(PdfName(made->name.constData()),
                                                      made->font->Reference());
        made->face = &face;
        face.open = made.get();
        fonts_.push_back(std::move(made));
    }
    GlyphFont& target = *face.open;
    // The code is the glyph's position in its font: the first glyph gets 0 and the 256th gets 255,
    // after which the font is full.
    const auto code = static_cast<std::uint8_t>(target.widths.size());
    const QPainterPath outline = face.unitFont.pathForGlyph(glyph);

    // Glyph space runs upwards; the outline comes with y downwards.
    PdfContent procedure;
    const QRectF box = outline.boundingRect();
    // An empty outline, such as a space, leaves the font's box alone but still gets a procedure
    // carrying its width.
    if (!outline.isEmpty()) {
        target.box = target.box.isNull() ? box : target.box.united(box);
    }
    // d1 takes the advance, 0 and the glyph box flipped upwards and rounded outwards: an outline
    // from y -700 down to 12.3 gives a lower y of -13 and an upper y of 700.
    procedure.AppendNumber(width);
    procedure.AppendNumber(0);
    procedure.AppendNumber(std::floor(box.left()));
    procedure.AppendNumber(std::floor(-box.bottom()));
    procedure.AppendNumber(std::ceil(box.right()));
    procedure.AppendNumber(std::ceil(-box.top()));
    procedure.AppendOperator("d1");
    if (!outline.isEmpty()) {
        // Flipped like the box above, so the painted outline stays inside the box declared by d1.
        procedure.AppendPath(QTransform::fromScale(1, -1).map(outline));
        procedure.AppendOperator("f");
    }
    PdfObject* stream = document_.GetObjects().CreateObject(PdfDictionary());
    stream->GetStream()->Set(procedure.Bytes().constData(), procedure.Bytes().size());
    // The procedure name g plus code matches the Differences entry that Finish writes for the same
    // code.
    const QByteArray glyphName = "g" + QByteArray::number(code);
    target.charProcs->GetDictionary().AddKey(PdfName(glyphName.constData()), stream->Reference());
    target.widths.push_back(width);
    target.glyphs.push_back(glyph);
    return &face.glyphs.emplace(glyph, PdfGlyph{target.name, code, width, false}).first->second;
}

// Asks the embedded font to take the glyph; when Use declines, the caller falls back to an outline
// font. The font object and its name are made with the first accepted glyph, while its content is
// written only in Finish.
const PdfGlyph* PdfResources::EmbeddedGlyph(Face& face, quint32 glyph, double width) {
    const std::optional<std::uint16_t> code = face.embedded->Use(glyph, width);
    if (!code) {
        return nullptr;
    }
    if (face.embeddedFont == nullptr) {
        // Numbered across faces from F1.
        face.embeddedName = "F" + QByteArray::number(++embeddedFonts_);
        face.embeddedFont = document_.GetObjects().CreateObject("Font");
        SubDictionary("Font")->GetDictionary().AddKey(PdfName(face.embeddedName.constData()),
                                                      face.embeddedFont->Reference());
    }
    return &face.glyphs.emplace(glyph, PdfGlyph{face.embeddedName, *code, width, true})
                .first->second;
}

// Builds a one-byte ToUnicode CMap for a Type 3 font by looking up each code's glyph in the face's
// characters; get() blocks until the background read ends. Codes whose glyph has no character are
// left out of the map.
PdfObject* PdfResources::ToUnicodeOf(const GlyphFont& font) {
    const std::unordered_map<quint32, char32_t>& characters = font.face->characters.get();
    std::vector<std::pair<std::uint16_t, QString>> mapped;
    for (std::size_t code = 0; code < font.glyphs.size(); ++code) {
        const auto character = characters.find(font.glyphs[code]);
        if (character != characters.end()) {
            mapped.emplace_back(static_cast<std::uint16_t>(code),
                                QString::fromUcs4(&character->second, 1));
        }
    }
    const QByteArray cmap = ToUnicodeCMap(mapped, 1);
    PdfObject* stream = document_.GetObjects().CreateObject(PdfDictionary());
    stream->GetStream()->Set(cmap.constData(), cmap.size());
    return stream;
}

// Gives each object the next X name, X1, X2 and so on, one sequence shared by images, masks and
// forms.
QByteArray PdfResources::AddXObject(PdfObject* object) {
    const QByteArray name = "X" + QByteArray::number(++xobjects_);
    SubDictionary("XObject")->GetDictionary().AddKey(PdfName(name.constData()),
                                                     object->Reference());
    return name;
}

// Cached by the JPEG's bytes, so the same data drawn twice becomes one image object.
QByteArray PdfResources::CmykJpeg(const QByteArray& jpeg, QSize pixels) {
    const auto known = jpegs_.find(jpeg);
    if (known != jpegs_.end()) {
        return known->second;
    }
    PdfObject* image = NewCmykImage(pixels);
    PdfDictionary& dictionary = image->GetDictionary();
    dictionary.AddKey("Filter", PdfName("DCTDecode"));
    // The samples are stored inverted, as the program reads them.
    dictionary.AddKey("Decode", NumberArray({1, 0, 1, 0, 1, 0, 1, 0}));
    PdfMemoryInputStream bytes(jpeg.constData(), jpeg.size());
    // The bytes go in as raw data, so the stream stays the JPEG itself under DCTDecode.
    image->GetStream()->SetRawData(&bytes);
    const QByteArray name = AddXObject(image);
    jpegs_.emplace(jpeg, name);
    return name;
}

// Cached by a hash of the pixel bytes seeded with the width; equal hashes are then compared as
// whole images, so a hash collision never shares a name.
QByteArray PdfResources::Picture(const QImage& picture) {
    const std::size_t hash =
        qHashBits(picture.constBits(), static_cast<std::size_t>(picture.sizeInBytes()),
                  static_cast<std::size_t>(picture.width()));
    const auto [from, to] = pictures_.equal_range(hash);
    for (auto known = from; known != to; ++known) {
        if (known->second.first == picture) {
            return known->second.second;
        }
    }
    // Colours without their alpha, which goes into a mask of its own.
    const QImage rgb =
        picture.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB888);
    PdfObject* image = AddInkImage(PictureInks(rgb), rgb.size());
    PdfDictionary& dictionary = image->GetDictionary();
    // Only a picture with an alpha channel gets a soft mask, and transparency_ then records that
    // the document holds transparency.
    if (picture.hasAlphaChannel()) {
        const QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
        QByteArray plane;
        plane.reserve(static_cast<qsizetype>(alpha.width()) * alpha.height());
        // Copies just width bytes of each row, since QImage scan lines are padded to four-byte
        // multiples.
        for (int y = 0; y < alpha.height(); ++y) {
            plane.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
        }
        PdfObject* mask = document_.GetObjects().CreateObject("XObject");
        PdfDictionary& maskDictionary = mask->GetDictionary();
        maskDictionary.AddKey("Subtype", PdfName("Image"));
        maskDictionary.AddKey("Width", static_cast<pdf_int64>(alpha.width()));
        maskDictionary.AddKey("Height", static_cast<pdf_int64>(alpha.height()));
        maskDictionary.AddKey("ColorSpace", PdfName("DeviceGray"));
        maskDictionary.AddKey("BitsPerComponent", static_cast<pdf_int64>(8));
        mask->GetStream()->Set(plane.constData(), plane.size());
        dictionary.AddKey("SMask", mask->Reference());
        transparency_ = true;
    }
    const QByteArray name = AddXObject(image);
    pictures_.emplace(hash, std::make_pair(picture, name));
    return name;
}

PdfObject* PdfResources::NewCmykImage(QSize pixels) {
    PdfObject* image = document_.GetObjects().CreateObject("XObject");
    PdfDictionary& dictionary = image->GetDictionary();
    dictionary.AddKey("Subtype", PdfName("Image"));
    dictionary.AddKey("Width", static_cast<pdf_int64>(pixels.width()));
    dictionary.AddKey("Height", static_cast<pdf_int64>(pixels.height()));
    dictionary.AddKey("ColorSpace", PdfName("DeviceCMYK"));
    dictionary.AddKey("BitsPerComponent", static_cast<pdf_int64>(8));
    return image;
}

PdfObject* PdfResources::AddInkImage(const std::vector<std::uint8_t>& inks, QSize pixels) {
    PdfObject* image = NewCmykImage(pixels);
    image->GetStream()->Set(reinterpret_cast<const char*>(inks.data()),
                            static_cast<pdf_long>(inks.size()));
    return image;
}

// Like Picture but for ready ink bytes, keyed by bytes and size together, since equal bytes at two
// sizes are different images.
QByteArray PdfResources::InkPicture(const std::vector<std::uint8_t>& inks, QSize pixels) {
    const QByteArray bytes(reinterpret_cast<const char*>(inks.data()),
                           static_cast<qsizetype>(inks.size()));
    const std::size_t hash = qHashBits(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                                       static_cast<std::size_t>(pixels.width()));
    const auto [from, to] = inkPictures_.equal_range(hash);
    for (auto known = from; known != to; ++known) {
        if (known->second.pixels == pixels && known->second.inks == bytes) {
            return known->second.name;
        }
    }
    const QByteArray name = AddXObject(AddInkImage(inks, pixels));
    inkPictures_.emplace(hash, InkPictureEntry{bytes, pixels, name});
    return name;
}

// Unlike the other adders, each call makes a new one-bit image mask, uncached.
QByteArray PdfResources::Mask(const ModuleMask& mask) {
    PdfObject* image = document_.GetObjects().CreateObject("XObject");
    PdfDictionary& dictionary = image->GetDictionary();
    dictionary.AddKey("Subtype", PdfName("Image"));
    dictionary.AddKey("Width", static_cast<pdf_int64>(mask.columns));
    dictionary.AddKey("Height", static_cast<pdf_int64>(mask.rows));
    dictionary.AddKey("ImageMask", PdfVariant(true));
    dictionary.AddKey("BitsPerComponent", static_cast<pdf_int64>(1));
    // A set bit paints.
    dictionary.AddKey("Decode", NumberArray({1, 0}));
    image->GetStream()->Set(mask.bits.constData(), mask.bits.size());
    return AddXObject(image);
}

// Cached by content bytes alone, so for equal content the box of the first call is the one kept.
// The form refers to this whole dictionary as its resources, so names used in page content resolve
// inside it too.
QByteArray PdfResources::Form(const QByteArray& content, const QRectF& box) {
    const auto known = forms_.find(content);
    if (known != forms_.end()) {
        return known->second;
    }
    PdfObject* form = document_.GetObjects().CreateObject("XObject");
    PdfDictionary& dictionary = form->GetDictionary();
    dictionary.AddKey("Subtype", PdfName("Form"));
    dictionary.AddKey("BBox", NumberArray({box.left(), box.top(), box.right(), box.bottom()}));
    dictionary.AddKey("Resources", dictionary_->Reference());
    SetFlateStream(*form, FlateEncode(content));
    const QByteArray name = AddXObject(form);
    forms_.emplace(content, name);
    return name;
}

// Builds an uncoloured tiling pattern of one cell for a Qt hatch style, cached by style; the
// colour comes from the painter through the pattern colour space when it is used.
QByteArray PdfResources::Hatch(int brushStyle) {
    const auto known = hatches_.find(brushStyle);
    if (known != hatches_.end()) {
        return known->second;
    }
    const double c = kHatchCell;
    const bool horizontal = brushStyle == Qt::HorPattern || brushStyle == Qt::CrossPattern;
    const bool vertical = brushStyle == Qt::VerPattern || brushStyle == Qt::CrossPattern;
    // Pattern space runs upwards: "/" climbs to the right.
    const bool rising = brushStyle == Qt::BDiagPattern || brushStyle == Qt::DiagCrossPattern;
    const bool falling = brushStyle == Qt::FDiagPattern || brushStyle == Qt::DiagCrossPattern;
    PdfContent cell;
    cell.SetLineWidth(kHatchLine);
    // CrossPattern sets both the horizontal and vertical flags and DiagCrossPattern both
    // diagonals, so one S at the end strokes every line of the cell.
    if (horizontal) {
        cell.AppendNumber(0);
        cell.AppendNumber(c / 2);
        cell.AppendOperator("m");
        cell.AppendNumber(c);
        cell.AppendNumber(c / 2);
        cell.AppendOperator("l");
    }
    if (vertical) {
        cell.AppendNumber(c / 2);
        cell.AppendNumber(0);
        cell.AppendOperator("m");
        cell.AppendNumber(c / 2);
        cell.AppendNumber(c);
        cell.AppendOperator("l");
    }
    // Diagonals run past the cell so that neighbouring cells join.
    if (rising) {
        // With the 4-point cell this line runs from (-1, -1) to (5, 5).
        cell.AppendOperator("-1 -1 m");
        cell.AppendNumber(c + 1);
        cell.AppendNumber(c + 1);
        cell.AppendOperator("l");
    }
    if (falling) {
        cell.AppendNumber(-1);
        cell.AppendNumber(c + 1);
        cell.AppendOperator("m");
        cell.AppendNumber(c + 1);
        cell.AppendNumber(-1);
        cell.AppendOperator("l");
    }
    cell.AppendOperator("S");
    PdfObject* pattern = document_.GetObjects().CreateObject("Pattern");
    PdfDictionary& dictionary = pattern->GetDictionary();
    dictionary.AddKey("PatternType", static_cast<pdf_int64>(1));
    // PaintType 2 leaves the colour to the painter; TilingType 1 keeps the spacing constant.
    dictionary.AddKey("PaintType", static_cast<pdf_int64>(2));
    dictionary.AddKey("TilingType", static_cast<pdf_int64>(1));
    dictionary.AddKey("BBox", NumberArray({0, 0, c, c}));
    dictionary.AddKey("XStep", c);
    dictionary.AddKey("YStep", c);
    dictionary.AddKey("Resources", PdfDictionary());
    pattern->GetStream()->Set(cell.Bytes().constData(), cell.Bytes().size());
    // Named by the style number, so each style maps to one fixed pattern name.
    const QByteArray name = "P" + QByteArray::number(brushStyle);
    SubDictionary("Pattern")->GetDictionary().AddKey(PdfName(name.constData()),
                                                     pattern->Reference());
    hatches_.emplace(brushStyle, name);
    return name;
}

// Runs after the last Glyph call, since widths, encoding, box and ToUnicode are written from what
// each font holds at this point.
PdfObject* PdfResources::Finish() {
    for (const auto& [key, face] : faces_) {
        if (face->embeddedFont != nullptr) {
            face->embedded->Write(document_, *face->embeddedFont);
        }
    }
    // Each Type 3 font covers codes 0 to count minus 1: a full font gets FirstChar 0, LastChar 255
    // and 256 widths.
    for (const auto& font : fonts_) {
        PdfDictionary& dictionary = font->font->GetDictionary();
        const auto count = static_cast<pdf_int64>(font->widths.size());
        dictionary.AddKey("FirstChar", PdfObject(static_cast<pdf_int64>(0)));
        dictionary.AddKey("LastChar", count - 1);
        PdfArray widths;
        PdfArray differences;
        // Differences starting at 0 gives code n the name gn, under which its procedure sits in
        // CharProcs.
        differences.push_back(static_cast<pdf_int64>(0));
        for (std::size_t code = 0; code < font->widths.size(); ++code) {
            widths.push_back(font->widths[code]);
            // Appended, not "g" + ..., which GCC 12 at -O3 misreads as an
            // overlapping copy (-Wrestrict).
            const std::string glyph = std::string("g").append(std::to_string(code));
            differences.push_back(PdfName(glyph.c_str()));
        }
        dictionary.AddKey("Widths", widths);
        // The glyphs' common box, upwards: readers take the text's height
        // from it.
        const QRectF& box = font->box;
        // Flipped and rounded outwards as each glyph's d1 box is, so the font box holds every
        // glyph box.
        dictionary.AddKey("FontBBox",
                          NumberArray({std::floor(box.left()), std::floor(-box.bottom()),
                                       std::ceil(box.right()), std::ceil(-box.top())}));
        PdfDictionary encoding;
        encoding.AddKey("Type", PdfName("Encoding"));
        encoding.AddKey("Differences", differences);
        dictionary.AddKey("Encoding", encoding);
        dictionary.AddKey("ToUnicode", ToUnicodeOf(*font)->Reference());
    }
    return dictionary_;
}
