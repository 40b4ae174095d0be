/*
 * Tests the resource lists that CardOptions keeps for a card: fonts, line styles, fill styles,
 * pictures and embedded font files. Each list starts with default entries, and on Add it shares an
 * existing entry equal to the one given. When reading XML, ReadEntry matches or appends an entry
 * and claims it for the element's id, FindLoadId turns that id back into an index, and
 * ResetAllLoadIds clears the claims. WriteUsed writes back the entries marked with MarkUsed.
 * Reading mends out-of-range values, turns older screen colours into inks, clamps font sizes and
 * decodes BASE64 data.
 */
#include "base/graphics/device_font.h"
#include "base/graphics/font_lookup.h"
#include "model/document/card_options.h"
#include "xml_fixture.h"

#include <QFile>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Builds a style element in the same child layout that WriteUsed produces; the CMYK text is passed
// through unchanged.
QByteArray StyleElement(int id, int style, const char* cmyk, int thickness) {
    return QStringLiteral("<STYLE id='%1'><STYLE>%2</STYLE><CMYK>%3</CMYK>"
                          "<THICKNESS>%4</THICKNESS><FLAG>0</FLAG></STYLE>")
        .arg(id)
        .arg(style)
        .arg(QLatin1String(cmyk))
        .arg(thickness)
        .toUtf8();
}

// Feeds one element's bytes to the list's ReadEntry through XmlText's reader.
void ReadInto(CDocResource& list, const QByteArray& element) {
    XmlText xml(element);
    list.ReadEntry(xml.reader);
}

// Font 0 has height -16, and fonts 1 and 2 share height -10 with only font 2 italic. Fill 0 is the
// no-fill entry with index -1, and fill 1 is a solid fill with index 0.
TEST(CardResources, DefaultEntries) {
    CardOptions options;
    ASSERT_EQ(options.fonts.Count(), 3);
    EXPECT_EQ(options.fonts.Get(0).font.lfHeight, -16);
    EXPECT_EQ(options.fonts.Get(0).font.lfWeight, 400);
    EXPECT_EQ(options.fonts.Get(0).font.lfClipPrecision, 16);
    EXPECT_EQ(options.fonts.Get(0).font.lfPitchAndFamily, 32);
    EXPECT_EQ(FaceNameOf(options.fonts.Get(0).font), QStringLiteral("黑体"));
    EXPECT_EQ(options.fonts.Get(1).font.lfHeight, -10);
    EXPECT_EQ(options.fonts.Get(1).font.lfItalic, 0);
    EXPECT_EQ(options.fonts.Get(2).font.lfHeight, -10);
    EXPECT_EQ(options.fonts.Get(2).font.lfItalic, 1);

    ASSERT_EQ(options.styles.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(options.styles.Get(i).lineStyle, i);
        EXPECT_EQ(options.styles.Get(i).thickness, 762);
        EXPECT_EQ(options.styles.Get(i).colour, CmykColour(0xFF000000u));
        EXPECT_EQ(options.styles.Get(i).displayColour, ScreenColour(0u));
    }
    ASSERT_EQ(options.fillStyles.Count(), 2);
    EXPECT_EQ(options.fillStyles.Get(0).fillIndex, -1);
    EXPECT_EQ(options.fillStyles.Get(1).fillIndex, 0);
    EXPECT_EQ(options.fillStyles.Get(1).colour, CmykColour(0xFF000000u));
    EXPECT_EQ(options.metaFiles.Count(), 1);
    EXPECT_TRUE(options.metaFiles.Get(0).bytes.isEmpty());
    EXPECT_EQ(options.fontResources.Count(), 1);
    EXPECT_TRUE(options.fontResources.Get(0).faceName.isEmpty());
}

TEST(CardResources, EditingAdditionsShareEqualEntries) {
    CardOptions options;
    // The default font already sits at index 0, so AddFont returns 0 and the count stays 3.
    EXPECT_EQ(options.AddFont(DefaultCardFont(), -1), 0);
    EXPECT_EQ(options.fonts.Count(), 3);

    // Two "no fill" styles are one whatever their colours.
    EXPECT_EQ(
        options.fillStyles.Add(std::make_unique<ListOfFillStyles>(-1, CmykColour(0x12345678u)), -1),
        0);
    // A solid fill of another colour is new, and shared afterwards.
    const int red =
        options.fillStyles.Add(std::make_unique<ListOfFillStyles>(0, CmykColour(0x0000FF00u)), -1);
    // A new entry is appended after the two defaults, at index 2.
    EXPECT_EQ(red, 2);
    EXPECT_EQ(
        options.fillStyles.Add(std::make_unique<ListOfFillStyles>(0, CmykColour(0x0000FF00u)), -1),
        red);

    // Styles differing only in display colour are equal.
    auto shown = std::make_unique<ListOfStyles>(1, 762, CmykColour(0xFF000000u));
    shown->displayColour = ScreenColour(0x00FF00);
    // Shares entry 1, whose line style is 1.
    EXPECT_EQ(options.styles.Add(std::move(shown), -1), 1);

    // Pictures are equal only to themselves.
    EXPECT_EQ(options.metaFiles.Add(std::make_unique<ListOfMetaFiles>("PNG", "x"), -1), 1);
    EXPECT_EQ(options.metaFiles.Add(std::make_unique<ListOfMetaFiles>("PNG", "x"), -1), 2);
}

TEST(CardResources, LookupsOutsideTheListsGiveTheHead) {
    CardOptions options;
    // Get returns the list object itself for any index outside the list, and FindLoadId returns 0
    // for ids never read.
    for (int index : {-1, 3, 30000, 1 << 20, -(1 << 20)}) {
        EXPECT_EQ(&options.fonts.Get(index), &options.fonts) << index;
        EXPECT_EQ(options.styles.FindLoadId(index), 0) << index;
    }
    // Unclaimed entries carry -1, which no element can claim for them.
    EXPECT_EQ(options.styles.FindLoadId(-1), 0);
}

TEST(CardResources, FragmentIdsMapOntoEqualEntries) {
    CardOptions options;
    // Clears every claim so the reads below start unclaimed.
    options.ResetAllLoadIds();
    // id 0 equals the card's dashed style 1.
    ReadInto(options.styles, StyleElement(0, 1, "FF000000", 762));
    // Equal again, but style 1 is claimed by id 0 now: a second entry.
    ReadInto(options.styles, StyleElement(7, 1, "FF000000", 762));
    // An id far outside every list is just an id.
    ReadInto(options.styles, StyleElement(99999, 0, "FF000000", 762));
    // Id 0 maps to the shared entry 1 and id 7 to the new entry 2. Id 99999, whose style equals
    // entry 0, and the never-read id 5 both give 0, and only one entry was added.
    EXPECT_EQ(options.styles.FindLoadId(0), 1);
    EXPECT_EQ(options.styles.FindLoadId(7), 2);
    EXPECT_EQ(options.styles.FindLoadId(99999), 0);
    EXPECT_EQ(options.styles.FindLoadId(5), 0);
    EXPECT_EQ(options.styles.Count(), 3);

    // Until the next load, an editing addition does not reuse claimed entries.
    EXPECT_EQ(
        options.styles.Add(std::make_unique<ListOfStyles>(1, 762, CmykColour(0xFF000000u)), -1), 3);
    // Entry 1 is still claimed by id 0, so the Add above appended at 3; once the claims are
    // cleared, the same Add shares entry 1.
    options.ResetAllLoadIds();
    EXPECT_EQ(
        options.styles.Add(std::make_unique<ListOfStyles>(1, 762, CmykColour(0xFF000000u)), -1), 1);
}

TEST(CardResources, WriteUsedWritesMarkedEntriesInOrder) {
    CardOptions options;
    // Only marked entries are written, each with its index as id and every child followed by CR
    // LF. No font is marked, so no FONT element appears.
    options.fillStyles.MarkUsed(1);
    options.styles.MarkUsed(0);
    XmlOutput out;
    out.writer.OpenElement("R");
    options.fonts.WriteUsed("FONT", out.writer);
    options.styles.WriteUsed("STYLE", out.writer);
    options.fillStyles.WriteUsed("FILL", out.writer);
    out.writer.CloseElement();
    EXPECT_EQ(out.Body(),
              QByteArray("<R><STYLE id='0'><STYLE>0</STYLE>\r\n<CMYK>FF000000</CMYK>\r\n"
                         "<THICKNESS>762</THICKNESS>\r\n<FLAG>0</FLAG>\r\n</STYLE>\r\n"
                         "<FILL id='1'><INDEX>0</INDEX>\r\n<CMYK>FF000000</CMYK>\r\n"
                         "</FILL>\r\n</R>\r\n"));
    // ClearAllUsed unmarks everything, so the wrapper element is written empty.
    options.ClearAllUsed();
    XmlOutput none;
    none.writer.OpenElement("R");
    options.styles.WriteUsed("STYLE", none.writer);
    none.writer.CloseElement();
    EXPECT_EQ(none.Body(), QByteArray("<R/>\r\n"));
}

// One element and the values it should read as; for fills only style is checked, as the fill
// index.
struct BodyCase {
    const char* element;
    int style;     // read line style or fill index
    int thickness; // styles only
};

// Children may come in any order and the FLAG value does not block the read. A line style of 9 or
// -2 becomes 0 and a thickness of 0 or -5 becomes 1, while 5 and 40 are kept.
TEST(CardResources, ReadBodiesMendValuesOutOfRange) {
    const BodyCase styles[] = {
        {"<STYLE id='1'><STYLE>9</STYLE><THICKNESS>0</THICKNESS></STYLE>", 0, 1},
        {"<STYLE id='1'><THICKNESS>-5</THICKNESS><STYLE>-2</STYLE></STYLE>", 0, 1},
        {"<STYLE id='1'><FLAG>2</FLAG><STYLE>5</STYLE><THICKNESS>40</THICKNESS></STYLE>", 5, 40},
    };
    for (const BodyCase& c : styles) {
        CardOptions options;
        ReadInto(options.styles, c.element);
        // FindLoadId(1) finds the entry that the element with id 1 was read into.
        const ListOfStyles& read = options.styles.Get(options.styles.FindLoadId(1));
        EXPECT_EQ(read.lineStyle, c.style) << c.element;
        EXPECT_EQ(read.thickness, c.thickness) << c.element;
    }
    // A fill index of 7 or -3 becomes -1, the no-fill value, while 6 is kept.
    const BodyCase fills[] = {
        {"<FILL id='1'><INDEX>7</INDEX><CMYK>FF</CMYK></FILL>", -1, 0},
        {"<FILL id='1'><CMYK>FF</CMYK><INDEX>6</INDEX></FILL>", 6, 0},
        {"<FILL id='1'><INDEX>-3</INDEX></FILL>", -1, 0},
    };
    for (const BodyCase& c : fills) {
        CardOptions options;
        ReadInto(options.fillStyles, c.element);
        EXPECT_EQ(options.fillStyles.Get(options.fillStyles.FindLoadId(1)).fillIndex, c.style)
            << c.element;
    }
}

TEST(CardResources, ColourOfOlderFilesBecomesInks) {
    CardOptions options;
    // A COLOR child with no CMYK sets the display colour and also derives the inks from it, here
    // with more than 128 of magenta.
    ReadInto(options.styles, "<STYLE id='3'><COLOR>0000FF</COLOR></STYLE>");
    const ListOfStyles& red = options.styles.Get(options.styles.FindLoadId(3));
    EXPECT_EQ(red.displayColour, ScreenColour(0x0000FFu));
    EXPECT_NE(red.colour, CmykColour(0xFF000000u));
    EXPECT_GT(MagentaOf(red.colour), 128);

    // With inks given, a screen colour only sets the display colour.
    ReadInto(options.fillStyles, "<FILL id='4'><INDEX>0</INDEX><CMYK>FF00</CMYK>"
                                 "<COLOR>00FF00</COLOR></FILL>");
    const ListOfFillStyles& fill = options.fillStyles.Get(options.fillStyles.FindLoadId(4));
    EXPECT_EQ(fill.colour, CmykColour(0xFF00u));
    EXPECT_EQ(fill.displayColour, ScreenColour(0x00FF00u));
}

TEST(CardResources, OlderFormStyleTakesItsInksFromTheScreenColour) {
    // The older form: inks FFFFFFFF ("not set"), then the colour as 0x00BBGGRR.
    CardOptions options;
    // Ink text FFFFFFFF is read as no inks, so this element ends up equal to the COLOR-only one
    // that follows.
    ReadInto(options.styles, "<STYLE id='1'><STYLE>0</STYLE><CMYK>FFFFFFFF</CMYK>"
                             "<COLOR>0000FF</COLOR></STYLE>");
    ReadInto(options.styles, "<STYLE id='2'><COLOR>0000FF</COLOR></STYLE>");
    ReadInto(options.fillStyles, "<FILL id='3'><INDEX>0</INDEX><CMYK>FFFFFFFF</CMYK>"
                                 "<COLOR>0000FF</COLOR></FILL>");
    const ListOfStyles& style = options.styles.Get(options.styles.FindLoadId(1));
    const ListOfStyles& colourOnly = options.styles.Get(options.styles.FindLoadId(2));
    const ListOfFillStyles& fill = options.fillStyles.Get(options.fillStyles.FindLoadId(3));
    // Checks the style and the fill alike against the COLOR-only style's inks.
    for (const auto& [colour, display] : {std::pair(style.colour, style.displayColour),
                                          std::pair(fill.colour, fill.displayColour)}) {
        EXPECT_EQ(display, ScreenColour(0x0000FFu));
        EXPECT_EQ(colour, colourOnly.colour);
        // Red: magenta and yellow, next to no cyan.
        EXPECT_GT(MagentaOf(colour), 200);
        EXPECT_GT(YellowOf(colour), 200);
        EXPECT_LT(CyanOf(colour), 40);
    }
}

TEST(CardResources, FontElementRoundTrip) {
    CardOptions options;
    // The 40-character face name is cut to 31 characters, and the entry is appended after the
    // three default fonts, at index 3.
    ReadInto(options.fonts,
             QStringLiteral("<FONT id='2'><FACENAME>%1</FACENAME><HEIGHT>-30</HEIGHT>"
                            "<ITALIC>1</ITALIC><WEIGHT>700</WEIGHT><WIDTH>9</WIDTH>"
                            "<CHARSET>134</CHARSET></FONT>")
                 .arg(QString(40, QLatin1Char('A')))
                 .toUtf8());
    const int index = options.fonts.FindLoadId(2);
    ASSERT_EQ(index, 3);
    const LOGFONTW& font = options.fonts.Get(index).font;
    EXPECT_EQ(font.lfHeight, -30);
    EXPECT_EQ(font.lfWidth, 9);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfCharSet, 134);
    EXPECT_EQ(FaceNameOf(font), QString(31, QLatin1Char('A')));

    XmlOutput out;
    out.writer.OpenElement("FONT");
    // WriteEntry writes the children in a fixed order, whatever order they were read in, with
    // UNDERLINE and STRIKEOUT written as 0.
    options.fonts.Get(index).WriteEntry(out.writer);
    out.writer.CloseElement();
    EXPECT_EQ(out.Body(), QStringLiteral("<FONT><HEIGHT>-30</HEIGHT>\r\n<WIDTH>9</WIDTH>\r\n"
                                         "<WEIGHT>700</WEIGHT>\r\n<ITALIC>1</ITALIC>\r\n"
                                         "<UNDERLINE>0</UNDERLINE>\r\n<STRIKEOUT>0</STRIKEOUT>\r\n"
                                         "<CHARSET>134</CHARSET>\r\n<FACENAME>%1</FACENAME>\r\n"
                                         "</FONT>\r\n")
                              .arg(QString(31, QLatin1Char('A')))
                              .toUtf8());
}

// Height and width are clamped to plus or minus kMostFontUnits, including at the int32 extremes; 0
// and small values pass unchanged.
TEST(CardResources, FontHeightsAndWidthsFromFilesAreClamped) {
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"-2147483648", -kMostFontUnits},
        {"2147483647", kMostFontUnits},
        {"0", 0},
        {"-30", -30},
        {"45", 45},
        {"-1000001", -kMostFontUnits},
        {"1000000", kMostFontUnits},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        CardOptions options;
        ReadInto(options.fonts, QStringLiteral("<FONT id='2'><HEIGHT>%1</HEIGHT><WIDTH>%1</WIDTH>"
                                               "<FACENAME>黑体</FACENAME></FONT>")
                                    .arg(QLatin1String(text))
                                    .toUtf8());
        const LOGFONTW& font = options.fonts.Get(options.fonts.FindLoadId(2)).font;
        EXPECT_EQ(font.lfHeight, expected);
        EXPECT_EQ(font.lfWidth, expected);
        // The font layer builds and measures it without overflow.
        const DeviceFont device(font);
        EXPECT_GE(device.CellHeight(), 0);
        EXPECT_GE(device.AverageCharWidth(), 0);
    }
}

struct PictureCase {
    const char* element;
    const char* type;
    QByteArray bytes;
};

// The size attribute is optional and cuts the decoded bytes: size 2 keeps ab of abc. Type EMF is
// stored as METAFILE, and META elements are read like IMAGE ones. Three BASE64 characters are not
// a whole group, so that entry is empty. Each entry lands at index 1, after the default picture.
TEST(CardResources, PictureEntriesKeepTypeAndBytes) {
    const PictureCase cases[] = {
        {"<IMAGE id='1' type='PNG'><BASE64 size='3'>YWJj</BASE64></IMAGE>", "PNG", "abc"},
        {"<META id='1' type='JPEG'><BASE64>YWJjZA==</BASE64></META>", "JPEG", "abcd"},
        {"<IMAGE id='1' type='EMF'><BASE64 size='2'>YWJj</BASE64></IMAGE>", "METAFILE", "ab"},
        // Text that is no BASE64 leaves the entry empty, whatever size claims.
        {"<IMAGE id='1' type='PNG'><BASE64 size='4000000000'>Y*Jj</BASE64></IMAGE>", "PNG", ""},
        {"<IMAGE id='1' type='PNG'><BASE64>YWJ</BASE64></IMAGE>", "PNG", ""},
        // The last binary child wins.
        {"<IMAGE id='1' type='PNG'><BASE64>YWJj</BASE64><BASE64>eHl6</BASE64></IMAGE>", "PNG",
         "xyz"},
    };
    for (const PictureCase& c : cases) {
        CardOptions options;
        ReadInto(options.metaFiles, c.element);
        const int index = options.metaFiles.FindLoadId(1);
        ASSERT_EQ(index, 1) << c.element;
        EXPECT_EQ(options.metaFiles.Get(index).typeName, QLatin1String(c.type)) << c.element;
        EXPECT_EQ(options.metaFiles.Get(index).bytes, c.bytes) << c.element;
    }
}

// The name attribute becomes the face name, and the bytes are kept even when they are not a font,
// in which case nothing is installed.
TEST(CardResources, EmbeddedFontsInstallOnlyFonts) {
    CardOptions options;
    ReadInto(
        options.fontResources,
        "<FONTRESOURCE id='4' name='Nothing'><BASE64>bm90IGEgZm9udA==</BASE64></FONTRESOURCE>");
    const ListOfFontResource& junk = options.fontResources.Get(options.fontResources.FindLoadId(4));
    EXPECT_EQ(junk.faceName, QStringLiteral("Nothing"));
    EXPECT_EQ(junk.bytes, QByteArray("not a font"));
    EXPECT_FALSE(junk.IsInstalled());

    // Needs a real font file on the machine; without one the rest is skipped.
    const QString file = FindFontFile(QStringLiteral("DejaVu Sans"));
    if (file.isEmpty()) {
        GTEST_SKIP() << "no font file for DejaVu Sans";
    }
    QFile fontFile(file);
    ASSERT_TRUE(fontFile.open(QIODevice::ReadOnly));
    const QByteArray encoded = fontFile.readAll().toBase64();
    ReadInto(options.fontResources, "<FONTRESOURCE id='5' name='DejaVu Sans'><BASE64>" + encoded +
                                        "</BASE64></FONTRESOURCE>");
    const ListOfFontResource& real = options.fontResources.Get(options.fontResources.FindLoadId(5));
    EXPECT_TRUE(real.IsInstalled());
    EXPECT_EQ(real.bytes.toBase64(), encoded);
}

TEST(CardResources, FontServices) {
    CardOptions options;
    // Derives font 1 at size 4.9 as a new entry 3 with height -6 and the same italic setting;
    // asking again returns the same entry.
    const int derived = options.DeriveFont(1, 4.9, 0);
    EXPECT_EQ(derived, 3);
    EXPECT_EQ(options.fonts.Get(derived).font.lfHeight, -6);
    EXPECT_EQ(options.fonts.Get(derived).font.lfItalic, 0);
    EXPECT_EQ(options.DeriveFont(1, 4.9, 0), derived);
    // A width argument of 7 is stored as the derived font's width.
    EXPECT_EQ(options.fonts.Get(options.DeriveFont(0, -0.5, 7)).font.lfWidth, 7);

    // AverageFontWidth measures font 0 and stores the result in its width.
    const int width = options.AverageFontWidth(0);
    EXPECT_GT(width, 0);
    EXPECT_EQ(options.fonts.Get(0).font.lfWidth, width);

    // A face with no font file still gets an entry, with no bytes.
    const int unknown = options.AddFontResource(QStringLiteral("No Such Face 9z"), -1);
    EXPECT_TRUE(options.fontResources.Get(unknown).bytes.isEmpty());
    if (!FindFontFile(QStringLiteral("DejaVu Sans")).isEmpty()) {
        const int dejavu = options.AddFontResource(QStringLiteral("DejaVu Sans"), -1);
        EXPECT_FALSE(options.fontResources.Get(dejavu).bytes.isEmpty());
        // Adding the same face again shares the existing entry.
        EXPECT_EQ(options.AddFontResource(QStringLiteral("DejaVu Sans"), -1), dejavu);
    }
    QStringList names{QStringLiteral("kept")};
    // FontResourceNames appends to the names already in the list and returns one less than the
    // entry count.
    EXPECT_EQ(options.FontResourceNames(names), options.fontResources.Count() - 1);
    EXPECT_EQ(names.first(), QStringLiteral("kept"));
    EXPECT_TRUE(names.contains(QStringLiteral("No Such Face 9z")));
}

} // namespace
