// The resources that the pages of one PDF share: glyph fonts, pictures and
// hatch patterns, each written once into the document and named in one
// resource dictionary that every page refers to.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRawFont>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <memory>
#include <utility>
#include <vector>

struct ModuleMask;

namespace PoDoFo {
class PdfMemDocument;
class PdfObject;
} // namespace PoDoFo

// A glyph as it is shown: the resource name of its font and its code there.
struct PdfGlyph {
    QByteArray font;
    std::uint16_t code = 0;
    // Advance in thousandths of the font size.
    double width = 0.0;
    // A code of two bytes (an embedded font) rather than one (an outline font).
    bool wide = false;
};

class PdfResources {
public:
    // With `embedFonts`, glyphs are shown from the faces' own files where
    // those can be embedded, and from outlines otherwise.
    PdfResources(PoDoFo::PdfMemDocument& document, bool embedFonts);
    ~PdfResources();
    PdfResources(const PdfResources&) = delete;
    PdfResources& operator=(const PdfResources&) = delete;

    // The glyph's outline is written once per face, into a Type 3 font of at
    // most 256 glyphs, or the glyph is kept for the face's embedded font;
    // null when the face has no outline for it.
    const PdfGlyph* Glyph(const QRawFont& font, quint32 glyph);
    // The JPEG's bytes unchanged as a DeviceCMYK picture, once per picture.
    QByteArray CmykJpeg(const QByteArray& jpeg, QSize pixels);
    // The picture converted once to inks; the same pixels drawn again,
    // from any card, reuse it.
    QByteArray Picture(const QImage& picture);
    // An opaque picture given as cyan, magenta, yellow and black bytes a
    // pixel, rows top-down; the same pixels again reuse it.
    QByteArray InkPicture(const std::vector<std::uint8_t>& inks, QSize pixels);
    // A stencil of the mask's filled modules, painted in the fill colour.
    QByteArray Mask(const ModuleMask& mask);
    // The operators `content` (in the pages' device pixels, starting from
    // the initial graphics state) as a form over `box`, written once: the
    // same operators again reuse it.
    QByteArray Form(const QByteArray& content, const QRectF& box);
    // The uncoloured tiling pattern of one of the painter's hatch styles.
    QByteArray Hatch(int brushStyle);

    // Pictures with an alpha plane make the document use transparency.
    bool UsesTransparency() const { return transparency_; }
    // Completes the fonts; the dictionary every page names as its resources.
    PoDoFo::PdfObject* Finish();
    PoDoFo::PdfObject* Dictionary() const { return dictionary_; }

private:
    struct GlyphFont;
    struct Face;

    PoDoFo::PdfObject* SubDictionary(const char* key);
    QByteArray AddXObject(PoDoFo::PdfObject* object);
    // An image of 8-bit DeviceCMYK samples of the given size, without its data.
    PoDoFo::PdfObject* NewCmykImage(QSize pixels);
    PoDoFo::PdfObject* AddInkImage(const std::vector<std::uint8_t>& inks, QSize pixels);
    // The ToUnicode map of an outline font, from its face's character map.
    PoDoFo::PdfObject* ToUnicodeOf(const GlyphFont& font);
    Face& FaceOf(const QRawFont& font);
    const PdfGlyph* EmbeddedGlyph(Face& face, quint32 glyph, double width);

    PoDoFo::PdfMemDocument& document_;
    const bool embedFonts_;
    PoDoFo::PdfObject* dictionary_ = nullptr;
    std::vector<std::unique_ptr<GlyphFont>> fonts_;
    std::map<QByteArray, std::unique_ptr<Face>> faces_;
    // Fonts met so far with their faces, compared by engine: a text's runs
    // alternate between a few fonts, and the face's key reads its header.
    std::vector<std::pair<QRawFont, Face*>> knownFonts_;
    int embeddedFonts_ = 0;
    std::map<QByteArray, QByteArray> jpegs_;
    // Pictures by a hash of their pixels, with the pictures to tell apart
    // those that share a hash.
    std::multimap<std::size_t, std::pair<QImage, QByteArray>> pictures_;
    struct InkPictureEntry {
        QByteArray inks;
        QSize pixels;
        QByteArray name;
    };
    std::multimap<std::size_t, InkPictureEntry> inkPictures_;
    std::map<int, QByteArray> hatches_;
    std::map<QByteArray, QByteArray> forms_;
    int xobjects_ = 0;
    bool transparency_ = false;
};
