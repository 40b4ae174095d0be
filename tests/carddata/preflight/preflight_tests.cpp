// The preflight checks, each at its limit, and the whole preflight of cards
// and designs.
#include "carddata/preflight/ink_checks.h"
#include "carddata/preflight/picture_checks.h"
#include "carddata/preflight/preflight.h"
#include "carddata/preflight/qr_checks.h"
#include "carddata/preflight/text_checks.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_group.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_qr_code.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "render/context/card_renderer.h"
#include "support/empty_settings_store.h"
#include "support/picture_files.h"
#include "support/qr_decoding.h"
#include "support/test_files.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Default-constructed, so these are the built-in limits. PreflightLimitsTest shows that settings
// with nothing stored read back equal to them.
const PreflightLimits kLimits;

// A card of the usual two-face page: 92 x 56 mm faces (bleed) side by side,
// the front's trim from (5, 5) to (455, 275) in design units.
class PreflightTest : public ::testing::Test {
protected:
    // card is bound to the first card that design appends. This works only because design is
    // declared before card: fields are built in declaration order, so otherwise card would refer
    // into an unbuilt design.
    PreflightTest() : card(design.AppendNewCard()) {
        // At 5 design units to the millimetre (127 to the inch), 960 x 280 puts the 460 x 280
        // front face at x 0 to 460. The placement cases treat x 500 to 960 as the back, so the
        // strip between the two faces lies outside both bleeds.
        card.details.pageWidth = 960;
        card.details.pageHeight = 280;
    }

    // Add takes ownership and returns the stored object as its base type, so the cast back is
    // sound only for the type just passed in.
    template <typename Object> Object& Place(std::unique_ptr<Object> object) {
        return static_cast<Object&>(*card.Add(std::move(object)));
    }

    // By default the text goes at (100, 100), well inside the front's safe zone, so a test sees
    // only the finding it sets up. An empty name leaves the object unnamed, and the empty-field
    // cases show unnamed objects are not reported.
    CDrawText& AddText(const QString& text, DesignPoint at = {100, 100}, const QString& name = {}) {
        auto object = std::make_unique<CDrawText>(&card);
        object->SetName(name);
        object->SetCornerA(at);
        object->SetText(text);
        return Place(std::move(object));
    }

    // The default fill sums to 140 on the 0 to 255 channel scale, about 55 % total ink. So the ink
    // check stays quiet unless a test changes the fill.
    CDrawSquare& AddRectangle(DesignRect box) {
        auto object = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        object->SetCornerA({box.x1, box.y1});
        object->SetCornerB({box.x2, box.y2});
        object->SetAwaitingFirstPoint(false);
        // Filled, without an outline, so that only where it lies counts.
        object->lineStyle = static_cast<std::uint16_t>(card.options.styles.Add(
            std::make_unique<ListOfStyles>(kLineStyleNone, 0, MakeCmyk(0, 0, 0, 255)), -1));
        object->fillStyle = static_cast<std::uint16_t>(card.options.fillStyles.Add(
            std::make_unique<ListOfFillStyles>(kFillSolid, MakeCmyk(0, 40, 100, 0)), -1));
        return Place(std::move(object));
    }

    // Returns the index of a new font that copies the card's default with only lfHeight changed.
    // The value is stored as given, and the text-size cases show negative and positive heights
    // judged by size alone.
    int FontOfHeight(int height) {
        LOGFONTW font = DefaultCardFont();
        font.lfHeight = height;
        return card.options.AddFont(font, -1);
    }

    // Changes only the face name, so the missing-font check sees a face and no other difference.
    int FontOfFace(const QString& face) {
        LOGFONTW font = DefaultCardFont();
        SetFaceName(font, face);
        return card.options.AddFont(font, -1);
    }

    // Each call writes the bytes to picture.<suffix> in the temporary folder, over any earlier
    // file of that suffix, and loads the object's image from it before returning.
    CDrawMetaFile& AddPicture(const QByteArray& bytes, const char* suffix, DesignRect box) {
        const QString path = WriteTestFile(folder.filePath(QStringLiteral("picture.") +
                                                           QLatin1String(suffix)),
                                           bytes);
        auto object = std::make_unique<CDrawMetaFile>(&card);
        object->SetCornerA({box.x1, box.y1});
        object->SetCornerB({box.x2, box.y2});
        object->SetAwaitingFirstPoint(false);
        // EXPECT rather than ASSERT: googletest's fatal assertions only compile in functions
        // returning void, and this one returns a reference.
        EXPECT_TRUE(object->SetImageFromFile(path));
        return Place(std::move(object));
    }

    // Runs the whole card preflight as card 0 with the built-in limits and keeps only the finding
    // ids, in the order PreflightCard returns them.
    QStringList IdsOfCard() const {
        QStringList ids;
        for (const PreflightFinding& finding : PreflightCard(card, 0, kLimits)) {
            ids << finding.id;
        }
        return ids;
    }

    // Holds the picture files that AddPicture writes; it is deleted with the fixture.
    QTemporaryDir folder;
    COrvikMultiDoc design;
    COrvikDoc& card;
};

// An empty CheckOutcome is a passed check and maps to kPasses; otherwise the outcome's severity is
// what gets compared.
std::optional<PreflightSeverity> SeverityOf(const CheckOutcome& outcome) {
    return outcome ? std::optional(outcome->severity) : std::nullopt;
}

constexpr std::optional<PreflightSeverity> kPasses = std::nullopt;
constexpr std::optional<PreflightSeverity> kWarns = PreflightSeverity::Warning;
constexpr std::optional<PreflightSeverity> kFails = PreflightSeverity::Error;

TEST_F(PreflightTest, PictureResolutionAtItsTwoLimits) {
    // Pixels over a box one inch (127 units) square.
    const struct {
        int pixels;
        std::optional<PreflightSeverity> expected;
    } cases[] = {{300, kPasses}, {299, kWarns}, {150, kWarns}, {149, kFails}, {90, kFails}};
    // Every case adds another picture to the card, but the check looks at one object, so the
    // earlier pictures do not interfere.
    for (const auto& test : cases) {
        const CDrawMetaFile& picture =
            AddPicture(MakePng(test.pixels, test.pixels, PngKind::Rgb, Qt::red), "png",
                       {100, 50, 227, 177});
        EXPECT_EQ(SeverityOf(CheckPictureResolution(picture, kLimits)), test.expected)
            << test.pixels << " pixels";
    }
}

TEST_F(PreflightTest, MirroredPictureKeepsItsResolution) {
    // The corners are given in reverse, from (227, 177) back to (100, 50). The resolution must
    // come from the box's size whatever its direction: still one inch for 300 pixels.
    const CDrawMetaFile& picture = AddPicture(MakePng(300, 300, PngKind::Rgb, Qt::red), "png",
                                              {227, 177, 100, 50});
    EXPECT_EQ(SeverityOf(CheckPictureResolution(picture, kLimits)), kPasses);
}

TEST_F(PreflightTest, OnlyPicturesWithoutCmykAreConverted) {
    const CDrawMetaFile& rgb =
        AddPicture(MakePng(300, 300, PngKind::Rgb, Qt::red), "png", {100, 50, 227, 177});
    // A picture without CMYK data gets a note rather than a warning, and its message names the
    // USWebCoatedSWOP.icc profile.
    const CheckOutcome converted = CheckRgbPicture(rgb);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->severity, PreflightSeverity::Note);
    EXPECT_TRUE(converted->message.contains(QStringLiteral("USWebCoatedSWOP.icc")));

    const CDrawMetaFile& cmyk =
        AddPicture(MakeCmykJpeg(300, 300, 0, 255, 255, 0), "jpg", {100, 50, 227, 177});
    // A CMYK JPEG gives no outcome at all.
    EXPECT_FALSE(CheckRgbPicture(cmyk));
}

TEST_F(PreflightTest, TextSizeAtSixPoints) {
    // 6 pt is 10.58 design units.
    const struct {
        int height;
        std::optional<PreflightSeverity> expected;
    } cases[] = {{-11, kPasses}, {-10, kWarns}, {11, kPasses}, {10, kWarns}, {-40, kPasses}};
    for (const auto& test : cases) {
        CDrawText& text = AddText(QStringLiteral("电话"));
        text.fontIndex = static_cast<std::uint16_t>(FontOfHeight(test.height));
        EXPECT_EQ(SeverityOf(CheckTextSize(text, kLimits)), test.expected) << test.height;
    }
}

TEST_F(PreflightTest, HairlineAtATenthOfAMillimetre) {
    const struct {
        int style;
        int thickness; // ten-thousandths of a millimetre
        std::optional<PreflightSeverity> expected;
    } cases[] = {{0, 1000, kPasses}, {0, 999, kWarns}, {0, 0, kWarns},
                 {kLineStyleNone, 0, kPasses}, {2, 2500, kPasses}};
    for (const auto& test : cases) {
        CDrawSquare& rectangle = AddRectangle({100, 50, 200, 150});
        rectangle.lineStyle = static_cast<std::uint16_t>(card.options.styles.Add(
            std::make_unique<ListOfStyles>(test.style, test.thickness, MakeCmyk(0, 0, 0, 255)),
            -1));
        EXPECT_EQ(SeverityOf(CheckHairline(rectangle, kLimits)), test.expected)
            << test.style << " " << test.thickness;
        // The line is never added to the card. It only borrows the rectangle's index into the
        // card's style table, so both kinds of object are held to the same style.
        auto line = std::make_unique<CDrawLine>(&card, kKindLine);
        line->lineStyle = rectangle.lineStyle;
        EXPECT_EQ(SeverityOf(CheckHairline(*line, kLimits)), test.expected);
    }
}

TEST_F(PreflightTest, TotalInkOverThreeHundredPercent) {
    // Each channel runs 0 to 255 for 0 to 100 %. Three full channels are exactly 300 % and pass.
    // Adding 3 of the fourth channel gives about 301.2 % and warns. 153 + 102 + 102 + 255 = 612,
    // which is 240 % and passes.
    const struct {
        CmykColour colour;
        std::optional<PreflightSeverity> expected;
    } cases[] = {{MakeCmyk(255, 255, 255, 0), kPasses},
                 {MakeCmyk(255, 255, 255, 3), kWarns},
                 {MakeCmyk(255, 255, 255, 255), kWarns},
                 {MakeCmyk(153, 102, 102, 255), kPasses}};
    for (const auto& test : cases) {
        CDrawText& text = AddText(QStringLiteral("芮朔"));
        text.colour = test.colour;
        EXPECT_EQ(SeverityOf(CheckTotalInk(text, kLimits)), test.expected) << test.colour.value;

        // The same colour is tried as a solid fill, so a text's colour and a shape's fill meet one
        // limit.
        CDrawSquare& filled = AddRectangle({100, 50, 200, 150});
        filled.fillStyle = static_cast<std::uint16_t>(card.options.fillStyles.Add(
            std::make_unique<ListOfFillStyles>(kFillSolid, test.colour), -1));
        EXPECT_EQ(SeverityOf(CheckTotalInk(filled, kLimits)), test.expected) << test.colour.value;
    }
    // An unfilled shape lays down no ink of its fill.
    CDrawSquare& unfilled = AddRectangle({100, 50, 200, 150});
    // Only the fill index changes; the outline keeps the none style from AddRectangle.
    unfilled.fillStyle = 0;
    EXPECT_FALSE(CheckTotalInk(unfilled, kLimits));
}

TEST_F(PreflightTest, MissingFontSaysWhichFaceDrawsIt) {
    CDrawText& mapped = AddText(QStringLiteral("张明"));
    // This face is expected to resolve to a font on the test machine, so the check stays silent.
    mapped.fontIndex = static_cast<std::uint16_t>(FontOfFace(QStringLiteral("黑体")));
    EXPECT_FALSE(CheckMissingFont(mapped));

    CDrawText& missing = AddText(QStringLiteral("张明"));
    // A face no system provides, so the check warns and names it.
    missing.fontIndex = static_cast<std::uint16_t>(FontOfFace(QStringLiteral("无此字体Xq")));
    const CheckOutcome outcome = CheckMissingFont(missing);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->severity, PreflightSeverity::Warning);
    EXPECT_TRUE(outcome->message.contains(QStringLiteral("无此字体Xq")));
    // An empty pair of the quotes the message uses would mean a face name printed blank.
    EXPECT_FALSE(outcome->message.contains(QStringLiteral("“”"))) << outcome->message.toStdString();
}

TEST_F(PreflightTest, EmptyPersonalInformationFields) {
    // A named field is reported when its text is empty or only a label: the field's own name with
    // a trailing space, or Tel:. It is not reported once a value follows the label. 备注, _tmpl and
    // an unnamed object are not reported even when empty, while en_Name is.
    const struct {
        const char* name;
        const char* text;
        bool found;
    } cases[] = {{"姓名", "", true},         {"姓名", "张明", false},
                 {"电话", "电话 ", true},    {"电话", "电话 010-1234", false},
                 {"电话", "Tel:", true},
                 {"en_Name", "", true},      {"备注", "", false},
                 {"_tmpl", "", false},       {"", "", false}};
    for (const auto& test : cases) {
        CDrawText& text = AddText(QString::fromUtf8(test.text), {100, 100},
                                  QString::fromUtf8(test.name));
        // Only whether a finding exists is compared; its severity is left open.
        EXPECT_EQ(CheckEmptyField(text).has_value(), test.found) << test.name << "=" << test.text;
    }
}

TEST_F(PreflightTest, QrModulesAtTheReadableSize) {
    const struct {
        double factor; // of the smallest readable module
        std::optional<PreflightSeverity> expected;
    } cases[] = {{1.0, kPasses}, {0.98, kFails}, {2.0, kPasses}};
    for (const auto& test : cases) {
        auto code = std::make_unique<CDrawQrCode>(&card);
        code->mode = QrMode::Text;
        code->text = QStringLiteral("https://example.com/zhangming");
        code->SetCornerA({100, 50});
        code->SetCornerB({200, 150});
        code->SetAwaitingFirstPoint(false);
        // Rebuild makes the symbol from the text before its width is read; the box is only resized
        // afterwards.
        code->Rebuild();
        ASSERT_FALSE(code->Symbol().IsEmpty());
        // The box edge, in design units at 5 per millimetre, that gives each module exactly the
        // smallest readable size. It is the symbol's width in modules plus a quiet zone on each
        // side, times the module size. A factor of 0.98 makes every module 2 % too small and
        // fails, while 1.0 sits at the limit and passes.
        const double side =
            kLimits.smallestQrModuleMm * 5.0 * (code->Symbol().Width() + 2 * code->quiet);
        code->SetCornerB({100 + side * test.factor, 50 + side * test.factor});
        EXPECT_EQ(SeverityOf(CheckQrCode(*code, kLimits)), test.expected) << test.factor;
    }
}

TEST_F(PreflightTest, ACodeAtTheSmallestModuleReadsAtThreeHundredDpi) {
    auto made = std::make_unique<CDrawQrCode>(&card);
    made->mode = QrMode::Text;
    made->text = QStringLiteral("https://example.com/zhangming");
    made->SetAwaitingFirstPoint(false);
    made->Rebuild();
    const double side =
        kLimits.smallestQrModuleMm * 5.0 * (made->Symbol().Width() + 2 * made->quiet);
    made->SetCornerA({100, 50});
    made->SetCornerB({100 + side, 50 + side});
    // Placed on the card so that RenderCardPage draws it; the box was sized at exactly the
    // smallest passing module.
    const CDrawQrCode& code = Place(std::move(made));
    ASSERT_FALSE(CheckQrCode(code, kLimits));
    // 300/127 pixels per design unit is 300 dpi, since 127 units make an inch. The page rendered
    // at that scale is decoded and must give the decoder output expected for this text.
    EXPECT_EQ(DecodeQrPicture(RenderCardPage(card, 300.0 / 127.0)), ZbarOutputFor(code.text));
}

TEST_F(PreflightTest, QrContentBeyondItsLevelIsUnreadable) {
    auto code = std::make_unique<CDrawQrCode>(&card);
    code->mode = QrMode::Text;
    code->level = QrLevel::H;
    // One character more than QrByteCapacity allows for level H, so Rebuild marks the code over
    // capacity.
    code->text = QString(QrByteCapacity(QrLevel::H) + 1, QLatin1Char('x'));
    code->SetCornerA({100, 50});
    code->SetCornerB({250, 200});
    code->Rebuild();
    ASSERT_TRUE(code->IsOverCapacity());
    EXPECT_EQ(SeverityOf(CheckQrCode(*code, kLimits)), kFails);
}

TEST_F(PreflightTest, PlacementAgainstTrimAndBleed) {
    // The front's trim lies 5 units (1 mm) inside the 0 to 460 by 0 to 280 bleed edge, and the
    // safe zone another 15 units (3 mm) inside that, from (20, 20) to (440, 260). A box that
    // crosses the trim must reach the bleed edge, so starting at x 1 or ending at 458 is
    // cut-by-trim. A box kept inside the trim must stay clear of the margin, so 19.9 or 440.1 is
    // safe-zone. Boxes on the back give nothing here.
    const struct {
        DesignRect box;
        QStringList ids;
    } cases[] = {
        {{20, 20, 100, 100}, {}},                                          // 3 mm inside
        {{19.9, 20, 100, 100}, {QStringLiteral("safe-zone")}},            // just nearer
        {{200, 100, 440.1, 200}, {QStringLiteral("safe-zone")}},          // at the right
        {{0, 0, 460, 280}, {}},                                            // the background
        {{-10, -10, 470, 290}, {}},                                        // past the bleed
        {{0, 0, 45, 280}, {}},                                             // a bar that bleeds
        {{1, 0, 460, 280}, {QStringLiteral("cut-by-trim")}},              // short at the left
        {{0, 0, 458, 280}, {QStringLiteral("cut-by-trim")}},              // short at the right
        {{470, 100, 490, 150}, {QStringLiteral("outside-bleed")}},        // between the faces
        {{600, 100, 700, 150}, {}},                                        // on the back
        {{500, 0, 960, 280}, {}},                                          // the back's background
    };
    for (const auto& test : cases) {
        // Each case starts from an empty card; the taken objects are kept alive in removed until
        // the iteration ends.
        COrvikDoc::ObjectList removed = card.TakeAllWithoutRecord();
        AddRectangle(test.box);
        EXPECT_EQ(IdsOfCard(), test.ids) << test.box.x1 << "," << test.box.y1 << " "
                                         << test.box.x2 << "," << test.box.y2;
    }
}

TEST_F(PreflightTest, TextsOverflowInsteadOfBeingCut) {
    // At x 400 this long text runs past the right trim, and its only finding is overflow.
    AddText(QStringLiteral("芮朔印刷有限公司市场部经理"), {400, 100});
    EXPECT_EQ(IdsOfCard(), QStringList{QStringLiteral("overflow")});
    // The taken objects are dropped at once; the first text's reference was never kept.
    card.TakeAllWithoutRecord();
    // At x 10 the text sits between the trim at 5 and the safe margin at 20, so its only finding
    // is safe-zone.
    AddText(QStringLiteral("张明"), {10, 100});
    EXPECT_EQ(IdsOfCard(), QStringList{QStringLiteral("safe-zone")});
}

TEST_F(PreflightTest, AGroupIsReportedOncePerCheck) {
    auto group = std::make_unique<CDrawGroup>(&card);
    for (int i = 0; i < 3; ++i) {
        auto text = std::make_unique<CDrawText>(&card);
        text->SetCornerA({100, 100 + 20.0 * i});
        // -8 is under 10.58 units, about 4.5 pt, so each member alone is too small. Yet the group
        // must yield one finding that points at the group and carries the card number 3 given to
        // PreflightCard.
        text->fontIndex = static_cast<std::uint16_t>(FontOfHeight(-8));
        text->SetText(QStringLiteral("小字"));
        group->AddMember(std::move(text));
    }
    group->RecomputeBox();
    const CDrawingObject& placed = *card.Add(std::move(group));
    const PreflightFindings findings = PreflightCard(card, 3, kLimits);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].id, QStringLiteral("text-size"));
    EXPECT_EQ(findings[0].object, &placed);
    EXPECT_EQ(findings[0].card, 3);
}

TEST_F(PreflightTest, DesignFindingsNameTheirCardsAndErrors) {
    // A name field with text gives no finding, so the only finding comes from the second card.
    AddText(QStringLiteral("张明"), {100, 100}, QStringLiteral("姓名"));
    COrvikDoc& second = design.AppendNewCard();
    second.details.pageWidth = 960;
    second.details.pageHeight = 280;
    auto cut = std::make_unique<CDrawSquare>(&second, kKindRectangle);
    cut->lineStyle = static_cast<std::uint16_t>(second.options.styles.Add(
        std::make_unique<ListOfStyles>(kLineStyleNone, 0, MakeCmyk(0, 0, 0, 255)), -1));
    // Starting 2 units in from the bleed edge, this rectangle stops short of it on the left. That
    // is cut-by-trim, an error reported with card index 1 and the object's left edge at 2.
    cut->SetCornerA({2, 0});
    cut->SetCornerB({460, 280});
    second.Add(std::move(cut));

    const PreflightFindings findings = PreflightDesign(design, kLimits);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].card, 1);
    EXPECT_EQ(findings[0].id, QStringLiteral("cut-by-trim"));
    EXPECT_EQ(findings[0].box.x1, 2);
    EXPECT_TRUE(HasErrors(findings));
    const PreflightCounts counts = CountFindings(findings);
    EXPECT_EQ(counts.errors, 1);
    EXPECT_EQ(counts.warnings + counts.notes, 0);
}

// Each limit in the settings replaces its own built-in value and no other.
TEST(PreflightLimitsTest, EachSettingSetsItsLimit) {
    const EmptySettingsStore emptyStore;
    const struct {
        // Pointers to a COrvikRegistry setter and to the PreflightLimits member it should change,
        // applied with .* below.
        void (COrvikRegistry::*set)(double);
        double PreflightLimits::*limit;
        double value;
    } cases[] = {
        {&COrvikRegistry::SetPreflightErrorPpi, &PreflightLimits::errorPpi, 100},
        {&COrvikRegistry::SetPreflightWarningPpi, &PreflightLimits::warningPpi, 250},
        {&COrvikRegistry::SetPreflightSmallestTextPt, &PreflightLimits::smallestTextPt, 8},
        {&COrvikRegistry::SetPreflightThinnestLineMm, &PreflightLimits::thinnestLineMm, 0.05},
        {&COrvikRegistry::SetPreflightSafeZoneMm, &PreflightLimits::safeZoneMm, 2},
        {&COrvikRegistry::SetPreflightMostInkPercent, &PreflightLimits::mostInkPercent, 320},
        {&COrvikRegistry::SetPreflightSmallestQrModuleMm, &PreflightLimits::smallestQrModuleMm,
         0.4},
    };
    COrvikRegistry settings;
    // With nothing stored, the limits read from the settings equal the default-constructed ones.
    EXPECT_EQ(PreflightLimitsFromSettings(settings), PreflightLimits{});
    // Each case clears the store, sets one value, and expects the built-in limits with only the
    // member its pointer names replaced.
    for (const auto& test : cases) {
        ClearSettingsStore();
        (settings.*test.set)(test.value);
        PreflightLimits expected;
        expected.*test.limit = test.value;
        EXPECT_EQ(PreflightLimitsFromSettings(settings), expected) << test.value;
    }
}

// A value another program or a hand wrote into the store: unreadable ones
// keep the built-in limit, readable ones are held to their range.
TEST(PreflightLimitsTest, UnreadableValuesKeepTheBuiltInLimit) {
    const EmptySettingsStore emptyStore;
    const struct {
        const char* stored;
        double smallestTextPt;
    } cases[] = {{"8", 8}, {"7.5", 7.5}, {"", 6}, {"acht", 6}, {"nan", 6}, {"-2", 0}, {"500", 72}};
    for (const auto& test : cases) {
        // Written straight into the INI store under the registry's key, bypassing the setter;
        // COrvikRegistry::Sync is then called before a fresh registry reads it.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
                  QStringLiteral("Corvessa"))
            .setValue(QStringLiteral("1x20/PreflightSmallestTextPt"),
                      QString::fromUtf8(test.stored));
        COrvikRegistry::Sync();
        EXPECT_EQ(PreflightLimitsFromSettings(COrvikRegistry()).smallestTextPt, test.smallestTextPt)
            << test.stored;
    }
}

TEST_F(PreflightTest, ALimitRaisedInTheSettingsMakesAFinding) {
    const EmptySettingsStore emptyStore;
    // 13 design units: 7.4 pt.
    CDrawText& text = AddText(QStringLiteral("电话"));
    text.fontIndex = static_cast<std::uint16_t>(FontOfHeight(-13));
    COrvikRegistry settings;
    // Under the built-in 6 pt limit the 7.4 pt text passes, so the card has no findings at all.
    EXPECT_TRUE(PreflightCard(card, 0, PreflightLimitsFromSettings(settings)).empty());

    // Raising only this limit to 8 pt turns the same text into one text-size warning, and its
    // message names the 8 pt limit.
    settings.SetPreflightSmallestTextPt(8.0);
    const PreflightFindings findings =
        PreflightCard(card, 0, PreflightLimitsFromSettings(settings));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].id, QStringLiteral("text-size"));
    EXPECT_EQ(findings[0].severity, PreflightSeverity::Warning);
    EXPECT_TRUE(findings[0].message.contains(QStringLiteral("小于 8 pt")))
        << findings[0].message.toStdString();
}

} // namespace
