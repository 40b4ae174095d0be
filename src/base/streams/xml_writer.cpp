/*
 * Writes XML to a CStream in a single forward pass. openElements_ holds the names of the elements
 * still open, and insideContent_ tells whether the innermost one's start tag has already been
 * closed with '>'. Each call closes that tag when it must before emitting, so attributes can only
 * follow OpenElement directly. Values are escaped by Escaped, attribute values also for line
 * breaks and tabs, and misuse throws CXMLException.
 */
#include "base/streams/xml_writer.h"

#include "base/streams/stream.h"
#include "base/streams/xml_exception.h"

#include <cstring>

namespace {

constexpr char kNoOpenTag[] = "XML output error: There is no open tag";
constexpr char kAttributeAfterContent[] =
    "XML output error: Cannot add attributes after child data";

// Where a value goes: in an attribute a raw line break or tab would be read
// back as a space (attribute-value normalisation), so those are written as
// character references, which survive it.
enum class EscapeFor { Text, Attribute };

// Apostrophes are escaped too, since attributes are single-quoted: "a<b" becomes "a&lt;b", and in
// an attribute "x\ny" becomes "x&#10;y".
QByteArray Escaped(const QString& text, EscapeFor target) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (target == EscapeFor::Attribute) {
            switch (c.unicode()) {
            case u'\n':
                out += QLatin1String("&#10;");
                continue;
            case u'\r':
                out += QLatin1String("&#13;");
                continue;
            case u'\t':
                out += QLatin1String("&#9;");
                continue;
            default:
                break;
            }
        }
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'\'':
            out += QLatin1String("&#039;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out.toUtf8();
}

} // namespace

CXMLWriter::CXMLWriter(CStream& stream) : stream_(stream) {
    Emit("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
}

CXMLWriter::~CXMLWriter() = default;

void CXMLWriter::OpenElement(const char* name) {
    // A new child ends its parent's pending start tag; at the top level no tag is pending.
    if (!insideContent_ && !openElements_.empty()) {
        Emit(">");
    }
    // The name is copied into a QByteArray, so the caller's string need not outlive the call.
    openElements_.emplace_back(name);
    Emit("<");
    Emit(openElements_.back());
    insideContent_ = false;
}

void CXMLWriter::CloseElement() {
    RequireOpenElement();
    // An element that got no text or children closes as "<A/>"; otherwise it gets an end tag.
    if (insideContent_) {
        Emit("</");
        Emit(openElements_.back());
        Emit(">\r\n");
    } else {
        Emit("/>\r\n");
    }
    openElements_.pop_back();
    // The parent's start tag was closed when this child opened, so the parent is now in content.
    insideContent_ = !openElements_.empty();
}

void CXMLWriter::WriteText(const QString& text) {
    RequireOpenElement();
    CloseStartTag();
    Emit(Escaped(text, EscapeFor::Text));
}

void CXMLWriter::WriteComment(const QString& text) {
    // A comment cannot stand inside a start tag.
    if (!openElements_.empty()) {
        CloseStartTag();
    }
    Emit("\r\n<!--");
    Emit(text.toUtf8());
    Emit("-->\r\n");
}

void CXMLWriter::WriteBinaryElement(const QByteArray& bytes) {
    RequireOpenElement();
    CloseStartTag();
    // Traced: inside <IMG>, the three bytes "abc" give "<IMG><BASE64 size='3'>YWJj</BASE64>"; size
    // counts the raw bytes, not the Base64 text.
    OpenElement("BASE64");
    WriteAttribute("size", static_cast<unsigned int>(bytes.size()));
    Emit(">");
    insideContent_ = true;
    Emit(bytes.toBase64());
    CloseElement();
}

void CXMLWriter::WriteFormattedAttribute(const char* name, const QString& value) {
    RequireOpenElement();
    // After '>' an attribute would land in the element's content.
    if (insideContent_) {
        throw CXMLException(kAttributeAfterContent);
    }
    Emit(" ");
    Emit(name);
    Emit("='");
    Emit(Escaped(value, EscapeFor::Attribute));
    Emit("'");
}

void CXMLWriter::Emit(const char* bytes) {
    stream_.Write(bytes, std::strlen(bytes));
}

void CXMLWriter::Emit(const QByteArray& bytes) {
    if (!bytes.isEmpty()) {
        stream_.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
}

void CXMLWriter::RequireOpenElement() const {
    if (openElements_.empty()) {
        throw CXMLException(kNoOpenTag);
    }
}

void CXMLWriter::CloseStartTag() {
    if (!insideContent_) {
        Emit(">");
        insideContent_ = true;
    }
}
