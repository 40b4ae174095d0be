/*
 * Checks the XML writer by writing into an in-memory clipboard stream and comparing the exact
 * bytes produced. Each test opens elements, adds attributes, text, comments or binary data, and
 * closes them. It then compares what follows the XML declaration, which the writer emits on
 * construction. The expected strings pin down CRLF line ends, the short form for childless
 * elements, escaping, value formatting, and the exceptions thrown for calls made out of order.
 */
#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_exception.h"
#include "base/streams/xml_writer.h"

#include <gtest/gtest.h>

namespace {

struct Point {
    double x;
    double y;
};

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

class XmlWriterTest : public ::testing::Test {
protected:
    QByteArray Written() const { return stream_.Content(); }
    // Cuts the declaration off by its length, which assumes the writer always begins the stream
    // with exactly kDeclaration, as the first test checks.
    QByteArray Body() const { return stream_.Content().mid(kDeclaration.size()); }

    CStreamClipboard stream_;
    // Must stay declared after stream_: members are built in declaration order, and the writer
    // writes to the stream it is given as soon as it is constructed.
    CXMLWriter writer_{stream_};
};

TEST_F(XmlWriterTest, ANewWriterHoldsOnlyTheDeclaration) {
    EXPECT_EQ(Written(), kDeclaration);
}

TEST_F(XmlWriterTest, EmptyElementUsesTheShortForm) {
    writer_.OpenElement("RECTANGLE");
    writer_.WriteAttribute("name", QString());
    writer_.WriteAttribute("a", Point{50, 25});
    writer_.WriteAttribute("b", Point{100, 75});
    writer_.WriteAttribute("style", 1);
    writer_.WriteAttribute("fill", 0);
    writer_.CloseElement();
    // Each point coordinate is expected divided by five: 50,25 becomes 10,5 and 100,75 becomes
    // 20,15. An empty string still writes name='', and with no child content the element ends as
    // '/>'.
    EXPECT_EQ(Body(), "<RECTANGLE name='' a='10,5' b='20,15' style='1' fill='0'/>\r\n");
}

TEST_F(XmlWriterTest, NestedElementsAndTextElements) {
    writer_.OpenElement("CARD");
    writer_.WriteTextElement("NAME", QStringLiteral("Card 1"));
    writer_.WriteTextElement("COUNT", 3u);
    writer_.OpenElement("EMPTY");
    writer_.CloseElement();
    writer_.CloseElement();
    // A parent's '>' appears only when its first child arrives, with no line break after it. Each
    // closed child ends with CRLF, so the children sit one per line.
    EXPECT_EQ(Body(), "<CARD><NAME>Card 1</NAME>\r\n<COUNT>3</COUNT>\r\n<EMPTY/>\r\n</CARD>\r\n");
}

TEST_F(XmlWriterTest, TextIsEscapedOnce) {
    writer_.OpenElement("T");
    writer_.WriteAttribute("v", QStringLiteral("\"x\"\r\n"));
    writer_.WriteText(QStringLiteral("a<b & 'c'"));
    writer_.WriteText(QStringLiteral(" &amp; >"));
    writer_.CloseElement();
    // Values are quoted with single quotes; in the attribute, double quotes, CR and LF become
    // entities. Text is escaped on every write without looking for existing entities, so " &amp;"
    // comes out as "&amp;amp;".
    EXPECT_EQ(Body(),
              "<T v='&quot;x&quot;&#13;&#10;'>a&lt;b &amp; &#039;c&#039; &amp;amp; &gt;</T>\r\n");
}

TEST_F(XmlWriterTest, ValueFormats) {
    struct Case {
        QString written;
        const char* expected;
    };
    // Doubles keep six significant digits and switch to exponent form for large or small values:
    // 1234567.0 gives 1.23457e+06 and 1e-5 gives 1e-05, while -0.0 keeps its sign. XmlColour is
    // padded to at least six uppercase hex digits (0xAB as 0000AB) but a longer value is not cut.
    const Case cases[] = {
        {FormatXmlValue(-42), "-42"},
        {FormatXmlValue(std::int16_t{-7}), "-7"},
        {FormatXmlValue(std::uint16_t{65535}), "65535"},
        {FormatXmlValue(std::uint8_t{255}), "255"},
        {FormatXmlValue(true), "1"},
        {FormatXmlValue(false), "0"},
        {FormatXmlValue(4000000000u), "4000000000"},
        {FormatXmlValue(2.5), "2.5"},
        {FormatXmlValue(0.1), "0.1"},
        {FormatXmlValue(1234567.0), "1.23457e+06"},
        {FormatXmlValue(1e-5), "1e-05"},
        {FormatXmlValue(100000.0), "100000"},
        {FormatXmlValue(-0.0), "-0"},
        {FormatXmlValue(Point{12.5, -3}), "2.5,-0.6"},
        {FormatXmlValue(XmlColour{0x00FF80}), "00FF80"},
        {FormatXmlValue(XmlColour{0xAB}), "0000AB"},
        {FormatXmlValue(XmlColour{0x12345678}), "12345678"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.written.toStdString(), c.expected);
    }
}

TEST_F(XmlWriterTest, OneByteBinaryBlock) {
    writer_.OpenElement("PICTURE");
    writer_.WriteBinaryElement(QByteArray(1, '\xff'));
    writer_.CloseElement();
    // The single byte is base64 encoded with padding, and size holds the raw byte count, not the
    // encoded length.
    EXPECT_EQ(Body(), "<PICTURE><BASE64 size='1'>/w==</BASE64>\r\n</PICTURE>\r\n");
}

TEST_F(XmlWriterTest, CommentsAreWrittenUnescaped) {
    writer_.WriteComment(QStringLiteral("a<b 名片"));
    writer_.OpenElement("R");
    writer_.WriteComment(QStringLiteral("inside"));
    writer_.CloseElement();
    // Comment text goes out as UTF-8 without escaping. Inside an element, the comment first ends
    // the open tag with '>' and a CRLF.
    EXPECT_EQ(Body(), "\r\n<!--a<b 名片-->\r\n<R>\r\n<!--inside-->\r\n</R>\r\n");
}

TEST_F(XmlWriterTest, MisuseThrowsWithTheMessage) {
    // Returns the text of the CXMLException the action throws, or "no exception", so a missing
    // throw shows as a mismatch.
    const auto message = [](auto action) -> std::string {
        try {
            action();
        } catch (const CXMLException& error) {
            return error.what();
        }
        return "no exception";
    };
    const std::string noTag = "XML output error: There is no open tag";
    EXPECT_EQ(message([&] { writer_.WriteAttribute("a", 1); }), noTag);
    EXPECT_EQ(message([&] { writer_.WriteText(QStringLiteral("x")); }), noTag);
    EXPECT_EQ(message([&] { writer_.WriteBinaryElement("x"); }), noTag);
    EXPECT_EQ(message([&] { writer_.CloseElement(); }), noTag);
    // The calls above fail because no element is open; the ones below fail because A already holds
    // child data, first its text, then the closed child B.
    writer_.OpenElement("A");
    writer_.WriteText(QStringLiteral("x"));
    EXPECT_EQ(message([&] { writer_.WriteAttribute("a", 1); }),
              "XML output error: Cannot add attributes after child data");
    writer_.OpenElement("B");
    writer_.CloseElement();
    EXPECT_EQ(message([&] { writer_.WriteAttribute("a", 1); }),
              "XML output error: Cannot add attributes after child data");
}

} // namespace
