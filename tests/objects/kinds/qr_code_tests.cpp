// QR code objects: symbols up to each level's capacity, the element and its
// defaults, square handles, content that follows the card's fields, and the
// marker of a content too long.
#include "element_round_trip.h"
#include "support/object_picture.h"
#include "support/qr_decoding.h"
#include "support/recording_owner.h"

#include "model/document/card_document.h"
#include "model/document/field_dependents.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_qr_code.h"
#include "objects/kinds/draw_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class QrCodeTest : public ::testing::Test {
protected:
    // Both corners are set and the wait for a first point is cleared, so the code is complete
    // before the card takes ownership; the returned reference is to the object the card stores.
    CDrawQrCode& AddCode(QrMode mode, DesignRect box = DesignRect(0, 0, 300, 300)) {
        auto code = std::make_unique<CDrawQrCode>(&card);
        code->mode = mode;
        code->SetCornerA(DesignPoint{box.x1, box.y1});
        code->SetCornerB(DesignPoint{box.x2, box.y2});
        code->SetAwaitingFirstPoint(false);
        return dynamic_cast<CDrawQrCode&>(*card.Add(std::move(code)));
    }
    // A field code finds this text object by its name, so the name passed here must match the
    // code's field.
    CDrawText& AddField(const QString& name, const QString& text) {
        auto field = std::make_unique<CDrawText>(&card);
        field->SetName(name);
        field->SetCornerA(DesignPoint{400, 10});
        field->SetText(text);
        return dynamic_cast<CDrawText&>(*card.Add(std::move(field)));
    }

    // The card is built with &owner, so owner is declared first and outlives it.
    RecordingOwner owner;
    COrvikDoc card{&owner};
};

TEST_F(QrCodeTest, EachLevelHoldsItsCapacityAndNotOneByteMore) {
    for (const QrLevel level : {QrLevel::L, QrLevel::M, QrLevel::Q, QrLevel::H}) {
        SCOPED_TRACE(QrLevelLetter(level).toStdString());
        const int capacity = QrByteCapacity(level);
        // Exactly the level's capacity fills the largest QR symbol, 177 modules wide, and one byte
        // more gives an empty symbol.
        const QrSymbol full = QrSymbol::Encode(QByteArray(capacity, 'x'), level);
        EXPECT_EQ(full.Width(), 177) << "version 40";
        EXPECT_TRUE(QrSymbol::Encode(QByteArray(capacity + 1, 'x'), level).IsEmpty());
        // Text beyond ASCII gives one byte to its UTF-8 mark.
        const QByteArray marked = QByteArray(capacity - 3, 'x') + "二";
        EXPECT_TRUE(QrSymbol::Encode(marked, level).IsEmpty());
        EXPECT_EQ(QrSymbol::Encode(marked.mid(1), level).Width(), 177);
    }
    // Empty data gives an empty symbol too, at the roomiest level.
    EXPECT_TRUE(QrSymbol::Encode(QByteArray(), QrLevel::L).IsEmpty());
}

TEST_F(QrCodeTest, RowRunsCoverExactlyTheDarkModules) {
    const QrSymbol symbol = QrSymbol::Encode("https://www.corvessa.example/", QrLevel::Q);
    ASSERT_FALSE(symbol.IsEmpty());
    // The grid is indexed [row][column], while IsDark takes (column, row).
    std::vector<std::vector<bool>> covered(symbol.Width(), std::vector<bool>(symbol.Width()));
    // Each run marks its modules and fails on a module marked twice. The final pass then requires
    // the marked modules to be exactly the dark ones.
    for (const QrRowRun& run : symbol.RowRuns()) {
        ASSERT_GT(run.length, 0);
        for (int column = run.column; column < run.column + run.length; ++column) {
            ASSERT_FALSE(covered[run.row][column]) << "runs overlap";
            covered[run.row][column] = true;
        }
        // Runs are as long as they can be.
        if (run.column > 0) {
            EXPECT_FALSE(symbol.IsDark(run.column - 1, run.row));
        }
        if (run.column + run.length < symbol.Width()) {
            EXPECT_FALSE(symbol.IsDark(run.column + run.length, run.row));
        }
    }
    for (int row = 0; row < symbol.Width(); ++row) {
        for (int column = 0; column < symbol.Width(); ++column) {
            EXPECT_EQ(covered[row][column], symbol.IsDark(column, row));
        }
    }
}

TEST_F(QrCodeTest, TheElementKeepsEveryValueAndMissingOnesTakeTheDefaults) {
    CDrawQrCode code(&card);
    // The box read is five times the attribute values: a='10,20' gives (50, 100) and b='30,40'
    // gives (150, 200). Writing back restores the original numbers.
    ReadFirstElement(code, "<QRCODE name='码' a='10,20' b='30,40' mode='field' text='a&amp;b' "
                           "field='网址' level='H' quiet='2' cmyk='000000FF'/>");
    EXPECT_EQ(code.Name(), QStringLiteral("码"));
    EXPECT_EQ(code.Box(), DesignRect(50, 100, 150, 200));
    EXPECT_EQ(code.mode, QrMode::Field);
    EXPECT_EQ(code.text, QStringLiteral("a&b"));
    EXPECT_EQ(code.field, QStringLiteral("网址"));
    EXPECT_EQ(code.level, QrLevel::H);
    EXPECT_EQ(code.quiet, 2);
    // The eight-digit cmyk read here is written back in the six-digit form the expected element
    // shows, and &amp; is unescaped on read and escaped again on write.
    EXPECT_EQ(code.colour.value, 0x000000FFu);
    const QByteArray element = ElementBytes(code);
    EXPECT_TRUE(element.contains("<QRCODE name='码' a='10,20' b='30,40' mode='field' "
                                 "text='a&amp;b' field='网址' level='H' quiet='2' cmyk='0000FF'/>"))
        << element.toStdString();

    const struct {
        const char* what;
        QByteArray element;
    } cases[] = {
        {"no attributes", "<QRCODE/>"},
        {"unknown mode and level", "<QRCODE mode='barcode' level='X'/>"},
    };
    // A missing or unrecognised mode or level falls back to the same defaults as an empty element:
    // VCard, M, a quiet zone of 4 and colour 0xFF000000.
    for (const auto& [what, caseElement] : cases) {
        SCOPED_TRACE(what);
        CDrawQrCode fresh(&card);
        ReadFirstElement(fresh, caseElement);
        EXPECT_EQ(fresh.mode, QrMode::VCard);
        EXPECT_EQ(fresh.level, QrLevel::M);
        EXPECT_EQ(fresh.quiet, 4);
        EXPECT_EQ(fresh.colour.value, 0xFF000000u);
        EXPECT_TRUE(fresh.text.isEmpty());
        EXPECT_TRUE(fresh.field.isEmpty());
    }
}

TEST_F(QrCodeTest, ATextWithLineBreaksAndTabsIsSavedAndReadBackExactly) {
    CDrawQrCode& code = AddCode(QrMode::Text);
    code.text = QStringLiteral("line1\nline2\r\nline3\tend");
    code.Rebuild();
    const QByteArray element = ElementBytes(code);
    // The raw line break must not reach the element; reading the element back must still restore
    // the text, symbol and scanned content exactly.
    EXPECT_FALSE(element.contains("line1\n")) << element.toStdString();

    CDrawQrCode& saved = AddCode(QrMode::Text);
    ReadFirstElement(saved, element);
    saved.Rebuild();
    EXPECT_EQ(saved.text, code.text);
    EXPECT_EQ(saved.Symbol(), code.Symbol());
    EXPECT_EQ(DecodeQrPicture(PictureOf(saved, 300, 300)), ZbarOutputFor(code.text));
}

// On a box from (100, 100) to (200, 200), kBottomRight with (40, 10) takes the larger move to give
// a 140 square. kTopRight with (20, 50) gives width 120 and keeps the bottom-left corner at (100,
// 200), so the top ends at 80. A side handle sets both sizes from its own axis: kRight -20 gives
// an 80 square from the top-left corner.
TEST_F(QrCodeTest, HandlesKeepTheCodeSquare) {
    const struct {
        HandleCode handle;
        double dx;
        double dy;
        DesignRect expected;
    } cases[] = {
        {HandleCode::kBottomRight, 40, 10, DesignRect(100, 100, 240, 240)},
        {HandleCode::kTopLeft, -10, -30, DesignRect(70, 70, 200, 200)},
        {HandleCode::kTopRight, 20, 50, DesignRect(100, 80, 220, 200)},
        {HandleCode::kRight, -20, 0, DesignRect(100, 100, 180, 180)},
        {HandleCode::kTop, 0, 30, DesignRect(100, 130, 170, 200)},
        {HandleCode::kLeft, 50, 0, DesignRect(150, 100, 200, 150)},
    };
    for (const auto& [handle, dx, dy, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(handle));
        CDrawQrCode code(&card);
        code.SetCornerA(DesignPoint{100, 100});
        code.SetCornerB(DesignPoint{200, 200});
        code.DragHandle(handle, dx, dy, PointerModifiers{});
        EXPECT_EQ(code.Box(), expected);
    }
}

// The content mixes non-ASCII text with a URL at level H, so the scan checks the whole byte
// encoding, not only ASCII.
TEST_F(QrCodeTest, TheDrawnCodeReadsBackAsItsText) {
    CDrawQrCode& code = AddCode(QrMode::Text);
    code.text = QStringLiteral("芮朔印刷 https://www.corvessa.example/?a=1&b=2");
    code.level = QrLevel::H;
    code.Rebuild();
    EXPECT_EQ(DecodeQrPicture(PictureOf(code, 300, 300)), ZbarOutputFor(code.text));
}

TEST_F(QrCodeTest, AFieldCodeFollowsItsFieldThroughEditsDeletionAndUndo) {
    CDrawText& web = AddField(QStringLiteral("网址"), QStringLiteral("https://a.example/"));
    CDrawQrCode& code = AddCode(QrMode::Field);
    code.field = QStringLiteral("网址");
    code.Rebuild();
    EXPECT_EQ(code.Content(), QStringLiteral("https://a.example/"));
    const QrSymbol first = code.Symbol();

    web.SetText(QStringLiteral("https://b.example/"));
    // Changing the field's text alone does not update the code; the code follows only after
    // RefreshFieldDependents runs over the card.
    RefreshFieldDependents(card);
    EXPECT_EQ(code.Content(), QStringLiteral("https://b.example/"));
    EXPECT_NE(code.Symbol(), first);
    EXPECT_EQ(DecodeQrPicture(PictureOf(code, 300, 300)),
              ZbarOutputFor(QStringLiteral("https://b.example/")));

    const QrSymbol second = code.Symbol();
    // The undo level is opened before the deletion, so StepBack has a level to undo.
    card.StartUndoLevel();
    card.Delete(&web);
    EXPECT_TRUE(code.Symbol().IsEmpty()) << "a code without its field carries nothing";
    card.StepBack();
    EXPECT_EQ(code.Symbol(), second) << "undo brings the field back and the code with it";
}

TEST_F(QrCodeTest, AContentBeyondTheCapacityDrawsTheMarkerAndSaysWhy) {
    CDrawQrCode& code = AddCode(QrMode::Text, DesignRect(10, 10, 110, 110));
    code.level = QrLevel::H;
    // One character more than the capacity at H, so the message must name both the content length
    // and the capacity, 1274 and 1273.
    code.text = QString(QrByteCapacity(QrLevel::H) + 1, QLatin1Char('x'));
    code.Rebuild();
    EXPECT_TRUE(code.IsOverCapacity());
    EXPECT_TRUE(code.Symbol().IsEmpty());
    EXPECT_TRUE(code.CapacityMessage().contains(QStringLiteral("1274")));
    EXPECT_TRUE(code.CapacityMessage().contains(QStringLiteral("1273")));
    QString warnings;
    // The return is the number of problems found, and the warnings text is filled in.
    EXPECT_EQ(code.CheckPrintQuality(warnings), 1);
    EXPECT_FALSE(warnings.isEmpty());
    const QImage picture = PictureOf(code);
    // The box runs from 10 to 110, so (60, 60) is its centre and x = 10 is its left edge.
    EXPECT_EQ(picture.pixel(60, 60), qRgb(255, 0, 0)) << "the cross through the middle";
    EXPECT_EQ(picture.pixel(10, 40), qRgb(255, 0, 0)) << "the frame";

    // Level L holds more, so the same text fits once rebuilt; the earlier warnings text is left as
    // it was, and only the returned count is checked.
    code.level = QrLevel::L;
    code.Rebuild();
    EXPECT_FALSE(code.IsOverCapacity());
    EXPECT_TRUE(code.CapacityMessage().isEmpty());
    EXPECT_FALSE(code.Symbol().IsEmpty());
    EXPECT_EQ(code.CheckPrintQuality(warnings), 0);
}

// A press at `from` and a release at `to`, with the pointer moved between
// them when they differ, on a card of 450 x 270.
TEST_F(QrCodeTest, TheToolPlacesASquareByDragOrOneOfTwentyMillimetresByClickWithinTheCard) {
    // A move of (8, 5) still counts as a click. A drag takes the larger move as the side, toward
    // the pointer: from (50, 50) to (20, 0) the moves are -30 and -50, giving a 50 square at (0,
    // 0). The square is kept on the card, so a drag to (600, 600) is capped at the card height of
    // 270, and its top moves from 10 up to 0.
    const struct {
        const char* what;
        DesignPoint from;
        DesignPoint to;
        DesignRect expected;
    } cases[] = {
        {"a click", {50, 50}, {50, 50}, DesignRect(50, 50, 150, 150)},
        {"a click that moves a little", {50, 50}, {58, 55}, DesignRect(50, 50, 150, 150)},
        {"a drag", {50, 50}, {150, 110}, DesignRect(50, 50, 150, 150)},
        {"a drag up and left", {50, 50}, {20, 0}, DesignRect(0, 0, 50, 50)},
        {"a drag down and left", {200, 50}, {140, 70}, DesignRect(140, 50, 200, 110)},
        {"a drag past the top left", {50, 50}, {-100, -60}, DesignRect(0, 0, 150, 150)},
        {"a click near the bottom right", {440, 260}, {440, 260}, DesignRect(350, 170, 450, 270)},
        {"a drag past the bottom right", {400, 200}, {500, 250}, DesignRect(350, 170, 450, 270)},
        {"a drag larger than the card", {10, 10}, {600, 600}, DesignRect(10, 0, 280, 270)},
    };
    for (const auto& [what, from, to, expected] : cases) {
        SCOPED_TRACE(what);
        // Each case gets a new card with a 450 x 270 page, so objects and undo from one case
        // cannot reach the next.
        COrvikDoc fresh{&owner};
        fresh.details.pageWidth = 450;
        fresh.details.pageHeight = 270;
        fresh.SetCurrentTool(std::make_unique<CDrawQrCode>(&fresh));
        CDrawingObject& tool = *fresh.CurrentTool();
        tool.OnLeftDown(from, from, PointerModifiers{});
        // The move is sent only when the release lies elsewhere, so a plain click is just a press
        // and a release.
        if (to.x != from.x || to.y != from.y) {
            tool.OnPointerMove(to, to, PointerModifiers{});
        }
        tool.OnLeftUp(to, PointerModifiers{});
        ASSERT_EQ(fresh.Objects().size(), 1u);
        EXPECT_EQ(fresh.Objects().front()->KindCode(), kKindQrCode);
        EXPECT_EQ(fresh.Objects().front()->Box(), expected);
        EXPECT_EQ(fresh.CurrentTool()->KindCode(), kKindEditTool);
        // The whole placement must be a single undo step.
        fresh.StepBack();
        EXPECT_TRUE(fresh.Objects().empty()) << "one undo takes the code back";
    }
}

} // namespace
