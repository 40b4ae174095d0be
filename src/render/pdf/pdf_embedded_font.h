// A face whose glyphs a PDF shows as text of an embedded font, for a PDF
// meant for the screen: the face's file, cut down to the glyphs used, is
// written once as a Type 0 font with widths and a map back to the text.
// TrueType faces and CID-keyed CFF faces (the CJK faces) are embedded;
// other faces are left to glyph outlines.
#pragma once

#include <QByteArray>
#include <QRawFont>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace PoDoFo {
class PdfMemDocument;
class PdfObject;
} // namespace PoDoFo

class PdfEmbeddedFont {
public:
    // Null when the face's file is not installed or its outlines cannot be
    // embedded.
    static std::unique_ptr<PdfEmbeddedFont> Open(const QRawFont& font);
    ~PdfEmbeddedFont();
    PdfEmbeddedFont(const PdfEmbeddedFont&) = delete;
    PdfEmbeddedFont& operator=(const PdfEmbeddedFont&) = delete;

    // The two-byte code that shows `glyph`, whose advance is `width`
    // thousandths of the size; none when the file cannot show it.
    std::optional<std::uint16_t> Use(quint32 glyph, double width);
    // Fills `font` as the Type 0 font of the glyphs used, once at least one
    // glyph was used. Raises
    // PoDoFo::PdfError when the file can no longer be cut down.
    void Write(PoDoFo::PdfMemDocument& document, PoDoFo::PdfObject& font) const;

private:
    struct Face;
    explicit PdfEmbeddedFont(std::unique_ptr<Face> face);

    std::unique_ptr<Face> face_;
    // Used glyphs by their codes, with their widths.
    std::map<std::uint16_t, std::pair<quint32, double>> used_;
};
