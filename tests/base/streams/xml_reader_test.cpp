/*
 * Tests the XML reader. The reader walks a tree built from a stream's content with a cursor:
 * NextElement steps through the elements at the current level, while EnterChildren and
 * LeaveChildren move down and back up. Typed ReadAttribute and ReadText overloads convert text to
 * numbers, points, colours and flags, each with its own rules for junk, overflow and white space.
 * Binary reads decode Base64, uuencode and raw text, limited by a size and by what the text can
 * hold. A round trip through the XML writer checks that texts and binary come back equal.
 */
#include "base/colour/cmyk_colour.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Starts at -1 so a test can tell whether a point read changed it.
struct Point {
    double x = -1;
    double y = -1;
};

class XmlReaderTest : public ::testing::Test {
protected:
    // The reader is built on the stream, so both are kept in members to live past this call.
    CXMLReader& Load(const QByteArray& xml) {
        stream_ = std::make_unique<CStreamClipboard>(xml);
        reader_ = std::make_unique<CXMLReader>(*stream_);
        return *reader_;
    }

    std::unique_ptr<CStreamClipboard> stream_;
    std::unique_ptr<CXMLReader> reader_;
};

// At each level NextElement skips the declaration, comments, text and processing instructions, and
// returns false past the last element.
TEST_F(XmlReaderTest, CursorWalksElementsAndReturnsFromChildren) {
    CXMLReader& reader = Load("<?xml version=\"1.0\"?>\r\n<!--c-->\r\n<DESIGN><CARD><EMPTY/>"
                              "<NAME>Card 1</NAME></CARD><CARD/>text<?pi x?><LAST/></DESIGN>");
    QString name;
    ASSERT_TRUE(reader.NextElement(name));
    EXPECT_EQ(name, "DESIGN");
    // Only one root exists, so a second call at the top returns false.
    EXPECT_FALSE(reader.NextElement(name));
    // EnterChildren goes into the element last returned, and NextElement then starts with its
    // first child.
    reader.EnterChildren();
    ASSERT_TRUE(reader.NextElement(name));
    EXPECT_EQ(name, "CARD");
    reader.EnterChildren();
    ASSERT_TRUE(reader.NextElement(name));
    EXPECT_EQ(name, "EMPTY");
    // Entering an element that has no children gives an empty level.
    reader.EnterChildren();
    EXPECT_FALSE(reader.NextElement(name));
    // LeaveChildren returns to the parent level and continues after the element that was entered.
    reader.LeaveChildren();
    ASSERT_TRUE(reader.NextElement(name));
    EXPECT_EQ(name, "NAME");
    QString text;
    reader.ReadText(text);
    EXPECT_EQ(text, "Card 1");
    EXPECT_FALSE(reader.NextElement(name));
    reader.LeaveChildren();
    ASSERT_TRUE(reader.NextElement(name));
    EXPECT_EQ(name, "CARD");
    ASSERT_TRUE(reader.NextElement(name));
    EXPECT_EQ(name, "LAST");
    EXPECT_FALSE(reader.NextElement(name));
    // Extra LeaveChildren calls at the top are harmless, and the cursor stays past the end.
    reader.LeaveChildren();
    reader.LeaveChildren();
    reader.LeaveChildren();
    EXPECT_FALSE(reader.NextElement(name));
}

// Empty input, bytes that are not XML and a declaration with no root all give a tree with no
// elements.
TEST_F(XmlReaderTest, EmptyOrUnreadableContentGivesAnEmptyTree) {
    for (const QByteArray& content :
         {QByteArray(), QByteArray("\x01\x02 not xml"), QByteArray("<?xml version=\"1.0\"?>")}) {
        CXMLReader& reader = Load(content);
        QString name;
        EXPECT_FALSE(reader.NextElement(name));
        reader.EnterChildren();
        EXPECT_FALSE(reader.NextElement(name));
        int value = 7;
        // A failed attribute read leaves the caller's value as it was.
        EXPECT_FALSE(reader.ReadAttribute("a", value));
        EXPECT_EQ(value, 7);
    }
}

// Parsing stops at the unfinished third CARD. The elements before it are kept, so at least the two
// complete ones are seen.
TEST_F(XmlReaderTest, ADocumentCutShortKeepsWhatWasParsed) {
    CXMLReader& reader = Load("<DESIGN><CARD a='1'/><CARD a='2'/><CARD a='3");
    QString name;
    ASSERT_TRUE(reader.NextElement(name));
    reader.EnterChildren();
    int count = 0;
    while (reader.NextElement(name)) {
        ++count;
    }
    EXPECT_GE(count, 2);
}

// Colour attributes and elements read as the colour text does: hexadecimal
// up to the first other character, too many digits saturating.
TEST_F(XmlReaderTest, ColoursReadAsTheColourText) {
    const struct {
        const char* text;
        std::uint32_t colour;
    } cases[] = {
        {"FF000000", 0xFF000000u},
        {"0000ff", 0x000000FFu},
        {"  0x1A", 0x1Au},
        {"12zz", 0x12u},
        {"", 0u},
        {"xyz", 0u},
        {"-1", 0u},
        {"123456789", 0xFFFFFFFFu},
        {"FFFFFFFFF", 0xFFFFFFFFu},
    };
    // Each case puts the same text into an attribute and into element text, and checks both reads
    // against CmykFromText.
    for (const auto& c : cases) {
        CXMLReader& reader = Load("<E c='" + QByteArray(c.text) + "'>" + c.text + "</E>");
        QString name;
        ASSERT_TRUE(reader.NextElement(name));
        // Starting at 7 shows that even empty or invalid text overwrites the value with 0.
        XmlColour attribute{7};
        EXPECT_TRUE(reader.ReadAttribute("c", attribute));
        EXPECT_EQ(attribute.rgb, c.colour) << c.text;
        XmlColour text{7};
        reader.ReadText(text);
        EXPECT_EQ(text.rgb, c.colour) << c.text;
        EXPECT_EQ(CmykFromText(QString::fromLatin1(c.text)), CmykColour(c.colour)) << c.text;
    }
}

// A single element carries every attribute, and each typed read is checked against its conversion
// rule.
TEST_F(XmlReaderTest, AttributeConversions) {
    CXMLReader& reader =
        Load("<E s='a&amp;b&#039;&lt;' i=' -42xyz' big='99999999999' none='abc' u='4000000000'"
             " un='x' d='2.5e1q' dn='q' p='2.5,-0.6' pbad='2.5;1' c='FF0000' c8='  12345678'"
             " b='3' b0='0' nl='a\nb\r\nc\td&#10;e' short='70000' byte='300'/>");
    QString name;
    ASSERT_TRUE(reader.NextElement(name));

    QString text;
    EXPECT_TRUE(reader.ReadAttribute("s", text));
    EXPECT_EQ(text, "a&b'<");
    // Raw LF, CRLF and tab each become one space, while the &#10; reference keeps a real newline:
    // "a b c d\ne".
    EXPECT_TRUE(reader.ReadAttribute("nl", text));
    EXPECT_EQ(text, "a b c d\ne");
    int number = 5;
    EXPECT_TRUE(reader.ReadAttribute("i", number));
    EXPECT_EQ(number, -42);
    // Too many digits saturate at the int maximum, 2147483647.
    EXPECT_TRUE(reader.ReadAttribute("big", number));
    EXPECT_EQ(number, 2147483647);
    // For int, text with no digits still succeeds and reads as 0.
    EXPECT_TRUE(reader.ReadAttribute("none", number));
    EXPECT_EQ(number, 0);
    std::uint32_t unsignedNumber = 9;
    EXPECT_TRUE(reader.ReadAttribute("u", unsignedNumber));
    EXPECT_EQ(unsignedNumber, 4000000000u);
    unsignedNumber = 9;
    // For uint32, text that does not parse leaves the value unchanged at 9, unlike int.
    EXPECT_TRUE(reader.ReadAttribute("un", unsignedNumber));
    EXPECT_EQ(unsignedNumber, 9u);
    double real = 1;
    EXPECT_TRUE(reader.ReadAttribute("d", real));
    EXPECT_DOUBLE_EQ(real, 25.0);
    EXPECT_TRUE(reader.ReadAttribute("dn", real));
    EXPECT_DOUBLE_EQ(real, 0.0);
    Point point;
    // Both coordinates are read and multiplied by 5: 2.5 gives 12.5 and -0.6 gives -3.0.
    EXPECT_TRUE(reader.ReadAttribute("p", point));
    EXPECT_DOUBLE_EQ(point.x, 12.5);
    EXPECT_DOUBLE_EQ(point.y, -3.0);
    Point unchanged;
    // Without a comma the attribute is found, so the read returns true, but the point keeps its -1
    // values.
    EXPECT_TRUE(reader.ReadAttribute("pbad", unchanged));
    EXPECT_EQ(unchanged.x, -1);
    EXPECT_EQ(unchanged.y, -1);
    XmlColour colour;
    EXPECT_TRUE(reader.ReadAttribute("c", colour));
    EXPECT_EQ(colour.rgb, 0xFF0000u);
    EXPECT_TRUE(reader.ReadAttribute("c8", colour));
    EXPECT_EQ(colour.rgb, 0x12345678u);
    bool flag = false;
    EXPECT_TRUE(reader.ReadAttribute("b", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(reader.ReadAttribute("b0", flag));
    EXPECT_FALSE(flag);
    // Out-of-range integers wrap into the narrow type: 70000 becomes 70000 - 65536 = 4464, and 300
    // becomes 300 - 256 = 44.
    std::int16_t shortNumber = 0;
    EXPECT_TRUE(reader.ReadAttribute("short", shortNumber));
    EXPECT_EQ(shortNumber, static_cast<std::int16_t>(70000));
    std::uint8_t byte = 0;
    EXPECT_TRUE(reader.ReadAttribute("byte", byte));
    EXPECT_EQ(byte, 44);
    // Attribute names are case-sensitive, so "S" does not match "s".
    EXPECT_FALSE(reader.ReadAttribute("S", text));
}

// An element holding only child elements and one holding only white space both give empty text.
// CDATA gives its contents as written, CRLF in text is kept, and the last element, N, also reads
// as a number.
TEST_F(XmlReaderTest, TextOfElements) {
    CXMLReader& reader = Load("<R><A><B/></A><W>   </W><C><![CDATA[<x>]]></C><L>a\r\nb</L>"
                              "<N>12</N></R>");
    QString name;
    reader.NextElement(name);
    reader.EnterChildren();
    // "unset" is overwritten in every case, so an empty result shows ReadText cleared it.
    const char* expected[] = {"", "", "<x>", "a\r\nb", "12"};
    for (const char* text : expected) {
        ASSERT_TRUE(reader.NextElement(name));
        QString value = QStringLiteral("unset");
        reader.ReadText(value);
        EXPECT_EQ(value, QString::fromUtf8(text)) << name.toStdString();
    }
    // The cursor is still on N, the last element, so its text is read again as an int.
    int number = 0;
    reader.ReadText(number);
    EXPECT_EQ(number, 12);
}

// The size attribute, or the caller's size when there is none, limits the output, and so does how
// many bytes the text can hold. A size larger than the decoded data pads with zeros only up to
// that limit. Text that fails to decode gives zeros.
TEST_F(XmlReaderTest, BinaryBlocksNeverExceedTheirText) {
    struct Case {
        XmlBinaryEncoding encoding;
        const char* xml;
        std::uint32_t callerSize;
        QByteArray expected;
    };
    // For example, "aGVsbG8=" with size 4000000000 gives "hello" plus one zero byte, 6 in all.
    // With no size attribute, a caller size of 2 gives "he".
    const Case cases[] = {
        {XmlBinaryEncoding::Base64, "<BASE64 size='1'>/w==</BASE64>", 0, "\xff"},
        {XmlBinaryEncoding::Base64, "<BASE64 size='5'>aGVsbG8=</BASE64>", 0, "hello"},
        {XmlBinaryEncoding::Base64, "<BASE64 size='3'>aGVsbG8=</BASE64>", 0, "hel"},
        {XmlBinaryEncoding::Base64, "<BASE64>aGVsbG8=</BASE64>", 2, "he"},
        {XmlBinaryEncoding::Base64, "<BASE64 size='4000000000'>aGVsbG8=</BASE64>", 0,
         QByteArray("hello\0", 6)},
        {XmlBinaryEncoding::Base64, "<BASE64 size='4000000000'/>", 0, QByteArray()},
        // White space inside is ignored; what still does not decode gives zeros.
        {XmlBinaryEncoding::Base64, "<BASE64 size='4'>aGV sbG8=</BASE64>", 0, "hell"},
        {XmlBinaryEncoding::Base64, "<BASE64>\r\n aGVs\r\n\tbG8=\r\n</BASE64>", 9,
         QByteArray("hello\0", 6)},
        {XmlBinaryEncoding::Base64, "<BASE64 size='4'>aGV*bG8=</BASE64>", 0, QByteArray(4, '\0')},
        {XmlBinaryEncoding::Base64, "<BASE64 size='9'>aGVsbG8</BASE64>", 0, QByteArray(3, '\0')},
        {XmlBinaryEncoding::Uuencode, "<UUENCODE size='5'>\n%:&5L;&\\`\n</UUENCODE>", 0, "hello"},
        {XmlBinaryEncoding::Uuencode, "<UUENCODE size='4000000000'>%:&5L;&\\`</UUENCODE>", 0,
         QByteArray("hello\0\0\0\0", 9)},
        {XmlBinaryEncoding::Binary, "<BINARY size='3'>AB</BINARY>", 0, QByteArray("A\0B", 3)},
        {XmlBinaryEncoding::Binary, "<BINARY size='4000000000'>名</BINARY>", 0, "\x0d\x54"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        CXMLReader& reader = Load(c.xml);
        QString name;
        ASSERT_TRUE(reader.NextElement(name));
        QByteArray bytes;
        // The caller's size is used only when the element has no size attribute.
        std::uint32_t size = c.callerSize;
        reader.ReadBinaryData(c.encoding, bytes, size);
        EXPECT_EQ(bytes, c.expected);
        // On return the size is set to the length actually produced.
        EXPECT_EQ(size, static_cast<std::uint32_t>(bytes.size()));
    }
}

// Element names are returned as written, not folded to upper case.
TEST_F(XmlReaderTest, NamesCompareExactly) {
    CXMLReader& reader = Load("<Font/>");
    QString name;
    ASSERT_TRUE(reader.NextElement(name));
    EXPECT_NE(name, QStringLiteral("FONT"));
    EXPECT_EQ(name, QStringLiteral("Font"));
}

// Covers non-BMP characters, markup characters, every line-break form, runs of spaces and tabs,
// and reference-like text.
TEST_F(XmlReaderTest, WrittenTextsReadBackEqual) {
    const QString texts[] = {
        QStringLiteral("名片 设计 姓名"),
        QString::fromUtf16(u"\U0001F600 \U00020BB7 \U0001D11E"),
        QStringLiteral("\"quoted\" 'single' & && &amp; <tag> >"),
        QStringLiteral("line\r\nbreak\nand\ttab"),
        QStringLiteral("line1\nline2\r\nline3"),
        QStringLiteral("\n\r\t"),
        QStringLiteral("\r\rlone\rreturns\n\n"),
        QStringLiteral("  two  spaces\t\tand tabs  "),
        QStringLiteral("&#10; written as text\n"),
        QStringLiteral("×÷€™ αβγ кириллица"),
    };
    CStreamClipboard stream;
    {
        // The writer lives in an inner scope so it finishes its output before the stream is closed
        // for reading.
        CXMLWriter writer(stream);
        writer.OpenElement("TEXTS");
        for (const QString& text : texts) {
            writer.OpenElement("T");
            writer.WriteAttribute("v", text);
            writer.WriteText(text);
            writer.CloseElement();
        }
        writer.WriteBinaryElement(QByteArray("\x00\x01\xfe\xff binary", 11));
        writer.CloseElement();
    }
    // Closing switches the stream from writing to reading from the start.
    stream.Close();
    CXMLReader reader(stream);
    QString name;
    ASSERT_TRUE(reader.NextElement(name));
    reader.EnterChildren();
    for (const QString& text : texts) {
        ASSERT_TRUE(reader.NextElement(name));
        QString attribute;
        QString body;
        EXPECT_TRUE(reader.ReadAttribute("v", attribute));
        reader.ReadText(body);
        // Text of white space only is dropped by the parser; attributes keep it.
        EXPECT_EQ(body, text.trimmed().isEmpty() ? QString() : text);
        // Attributes must keep every character, line breaks and tabs included.
        EXPECT_EQ(attribute, text);
    }
    // The binary element written above comes back as a BASE64 element.
    ASSERT_TRUE(reader.NextElement(name));
    EXPECT_EQ(name, "BASE64");
    QByteArray bytes;
    std::uint32_t size = 0;
    reader.ReadBinaryData(XmlBinaryEncoding::Base64, bytes, size);
    EXPECT_EQ(bytes, QByteArray("\x00\x01\xfe\xff binary", 11));
}

TEST_F(XmlReaderTest, RawLineBreaksInAttributesReadAsSpaces) {
    // XML reads a raw line break or tab in an attribute, as other writers
    // may leave them, as one space; references keep the character.
    CXMLReader& reader = Load("<T v='a\r\nb\nc\td' w='a&#13;&#10;b'/>");
    QString name;
    ASSERT_TRUE(reader.NextElement(name));
    QString raw;
    QString referenced;
    ASSERT_TRUE(reader.ReadAttribute("v", raw));
    ASSERT_TRUE(reader.ReadAttribute("w", referenced));
    // The raw CRLF becomes a single space, like the lone LF and the tab.
    EXPECT_EQ(raw, QStringLiteral("a b c d"));
    EXPECT_EQ(referenced, QStringLiteral("a\r\nb"));
}

} // namespace
