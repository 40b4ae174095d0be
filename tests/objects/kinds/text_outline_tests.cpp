/*
 * Tests turning CDrawText into outline polygons. MakeOutlinePolygon builds a Bezier CDrawPolygon
 * from the glyph shapes of a text, RefreshCurves and Curves hold such an outline on the text, and
 * saving in TextForm::Outlines writes polygons with text records instead of fonts and texts. The
 * checks compare rendered pixels of text and outline, walk the vertex list figure by figure, line
 * up stacked and spaced characters against single ones, convert selections with undo, and write
 * whole designs, including a compressed one compared byte for byte with libbzip2's own output.
 * Texts made by the fixture use a font of height -40.
 */
#include "element_round_trip.h"

#include "base/graphics/device_context.h"
#include "base/streams/bzip2_streams.h"
#include "base/streams/stream_file.h"
#include "model/design_format/design_file.h"
#include "model/document/card_document.h"
#include "model/document/design_transform.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_mtext.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "render/context/context.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <bzlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kLargeFontHeight = -40;

class TextOutlineTest : public ::testing::Test {
protected:
    // Copies the default font 0, changes only its height and registers the copy; the returned
    // index, kept in largeFont, is given to every text from AddText.
    TextOutlineTest() {
        LOGFONTW font = card.options.fonts.Get(0).font;
        font.lfHeight = kLargeFontHeight;
        largeFont = static_cast<std::uint16_t>(card.options.AddFont(font, 9));
    }

    // The text is marked as already placed and handed to the card, which owns it; the returned
    // reference stays valid while the card keeps the object.
    CDrawText& AddText(const QString& words, DesignPoint anchor, int direction = kTextRight,
                       double spacing = 0.0) {
        auto text = std::make_unique<CDrawText>(&card);
        text->text = words;
        text->SetCornerA(anchor);
        text->direction = static_cast<std::uint8_t>(direction);
        text->spacing = spacing;
        text->fontIndex = largeFont;
        text->SetAwaitingFirstPoint(false);
        // Add returns the stored object as a CDrawingObject pointer; the static_cast relies on a
        // CDrawText having just been added.
        return *static_cast<CDrawText*>(card.Add(std::move(text)));
    }

    // The outline's points on the card.
    static std::vector<DesignPoint> CardPoints(const CDrawPolygon& outline) {
        std::vector<DesignPoint> points;
        for (const PolygonVertex& vertex : outline.vertices) {
            // Vertices are stored relative to corner A, so each is offset by it.
            points.push_back(DesignPoint{outline.CornerA().x + vertex.x,
                                         outline.CornerA().y + vertex.y});
        }
        return points;
    }

    // The pixel height of a character cell in the outline's measuring font,
    // in design units.
    double CellHeight(const CDrawText& text) {
        CContext context(DesignTransform{});
        // Measures with a font twenty times the size; dividing the pixel height by 20 returns
        // design units.
        context.SetMeasuringFactor(20.0);
        context.SelectFont(card.options.fonts.Get(text.fontIndex).font, kTextRight);
        context.UseMeasuringFont(true);
        return context.GetPixelExtent(text.text).height() / 20.0;
    }

    COrvikDoc card;
    std::uint16_t largeFont = 0;
};

// Renders one object in normal mode onto a white image, origin at the top-left and scaled by zoom,
// so a text and its outline drawn with the same arguments can be compared pixel for pixel.
QImage Drawn(CDrawingObject& object, double zoom, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    DesignTransform transform;
    transform.SetOrigin(0.0, 0.0);
    transform.SetZoom(zoom);
    DeviceContext device(image);
    CContext context(device, transform);
    object.Draw(context, ObjectDrawMode::kNormal);
    return image;
}

// Pixels outside the image count as light, which lets the neighbourhood search in DarkCoveredBy
// run past the edges.
bool IsDarkPixel(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qGray(image.pixel(x, y)) < 128;
}

// The share of the dark pixels of `first` that have a dark pixel of
// `second` at most `reach` pixels away; 0 when `first` has none.
double DarkCoveredBy(const QImage& first, const QImage& second, int reach) {
    int dark = 0;
    int covered = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (!IsDarkPixel(first, x, y)) {
                continue;
            }
            ++dark;
            bool near = false;
            // Scans the square of side 2 * reach + 1 around the pixel and stops at the first dark
            // one.
            for (int dy = -reach; dy <= reach && !near; ++dy) {
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    near = IsDarkPixel(second, x + dx, y + dy);
                }
            }
            covered += near ? 1 : 0;
        }
    }
    return dark == 0 ? 0.0 : static_cast<double>(covered) / dark;
}

TEST_F(TextOutlineTest, OutlineLiesOverTheDrawnTextAtEveryZoom) {
    CDrawText& text = AddText(QStringLiteral("AB"), DesignPoint{10, 50});
    const std::unique_ptr<CDrawPolygon> outline = text.MakeOutlinePolygon();
    ASSERT_NE(outline, nullptr);
    for (const double zoom : {0.5, 1.0, 2.0, 4.0}) {
        SCOPED_TRACE(zoom);
        // The image spans 90 by 70 design units at every zoom: 45 by 35 pixels at 0.5, 360 by 280
        // at 4.
        const QSize size(static_cast<int>(90 * zoom), static_cast<int>(70 * zoom));
        const QImage drawn = Drawn(text, zoom, size);
        const QImage converted = Drawn(*outline, zoom, size);
        // Apart from the rounding of the display font: within a pixel, or
        // within half a design unit when that is more.
        const int reach = std::max(1, static_cast<int>(zoom / 2));
        // Checked both ways, so the outline neither misses parts of the text nor adds marks of its
        // own.
        EXPECT_GT(DarkCoveredBy(drawn, converted, reach), 0.95);
        EXPECT_GT(DarkCoveredBy(converted, drawn, reach), 0.95);
    }
}

TEST_F(TextOutlineTest, PolygonFieldsFollowTheText) {
    CDrawText& text = AddText(QStringLiteral("AB"), DesignPoint{10, 50});
    text.SetName(QStringLiteral("姓名"));
    text.colour = MakeCmyk(0, 255, 255, 0);
    const std::unique_ptr<CDrawPolygon> outline = text.MakeOutlinePolygon();
    ASSERT_NE(outline, nullptr);
    // The caller owns the returned polygon; it points at the text's card.
    EXPECT_EQ(outline->Document(), &card);
    EXPECT_EQ(outline->pathType, kPathTypeBezier);
    EXPECT_TRUE(outline->fromText);
    // The text's name is not carried over.
    EXPECT_TRUE(outline->Name().isEmpty());
    const ListOfStyles& line = card.options.styles.Get(outline->lineStyle);
    // No stroke: the line style draws no line, and both it and the solid fill take the text's
    // colour.
    EXPECT_EQ(line.lineStyle, kLineStyleNone);
    EXPECT_EQ(line.colour, text.colour);
    const ListOfFillStyles& fill = card.options.fillStyles.Get(outline->fillStyle);
    EXPECT_EQ(fill.fillIndex, kFillSolid);
    EXPECT_EQ(fill.colour, text.colour);
    // cornerA is the top-left of the outline, cornerB its bottom-right, and
    // the text box holds it.
    const DesignRect bounds = outline->OutlineBounds();
    EXPECT_EQ(outline->CornerA(), (DesignPoint{bounds.x1, bounds.y1}));
    EXPECT_EQ(outline->CornerB(), (DesignPoint{bounds.x2, bounds.y2}));
    EXPECT_GE(bounds.x1, text.CornerA().x - 1.0);
    // The outline starts at most a unit left of the anchor and ends at or above it, since y grows
    // downward.
    EXPECT_LE(bounds.y2, text.CornerA().y);
    // Whole pixels of a twentyfold font: steps of 0.05 design units.
    for (const DesignPoint point : CardPoints(*outline)) {
        EXPECT_NEAR(point.x * 20.0, std::round(point.x * 20.0), 1e-6);
        EXPECT_NEAR(point.y * 20.0, std::round(point.y * 20.0), 1e-6);
    }
    // Making an outline does not store it on the text.
    EXPECT_EQ(text.Curves(), nullptr);
}

TEST_F(TextOutlineTest, FiguresStartWithAMoveAndEndClosed) {
    CDrawText& text = AddText(QStringLiteral("AB"), DesignPoint{10, 50});
    const std::unique_ptr<CDrawPolygon> outline = text.MakeOutlinePolygon();
    ASSERT_NE(outline, nullptr);
    const std::vector<PolygonVertex>& vertices = outline->vertices;
    ASSERT_FALSE(vertices.empty());
    // Every figure must open with a move and end with a closing line or curve; flatIndex counts
    // the vertices from 1.
    EXPECT_EQ(vertices.front().segment, kSegmentMove);
    int figures = 0;
    int beziers = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int segment = vertices[i].segment;
        ASSERT_GE(segment, kSegmentMove);
        ASSERT_LE(segment, kSegmentCloseBezier);
        EXPECT_EQ(vertices[i].flatIndex, static_cast<int>(i) + 1);
        figures += segment == kSegmentMove ? 1 : 0;
        beziers += segment == kSegmentBezier || segment == kSegmentCloseBezier ? 1 : 0;
        // A vertex ends its figure when it is the last one or the next one starts with a move.
        const bool last = i + 1 == vertices.size() || vertices[i + 1].segment == kSegmentMove;
        if (last) {
            EXPECT_TRUE(segment == kSegmentCloseLine || segment == kSegmentCloseBezier) << i;
        }
    }
    // A's outer and inner figure, B's outer and two inner ones; B's bowls
    // are curves.
    EXPECT_EQ(figures, 5);
    EXPECT_GT(beziers, 0);
}

TEST_F(TextOutlineTest, StackedCharactersStepUpFromTheAnchor) {
    const DesignPoint anchor{20, 80};
    CDrawText& stacked = AddText(QStringLiteral("AB"), anchor, kTextStacked);
    const CDrawText& a = AddText(QStringLiteral("A"), anchor);
    const CDrawText& b = AddText(QStringLiteral("B"), anchor);
    const auto outline = stacked.MakeOutlinePolygon();
    const auto aOutline = a.MakeOutlinePolygon();
    const auto bOutline = b.MakeOutlinePolygon();
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(aOutline, nullptr);
    ASSERT_NE(bOutline, nullptr);
    const std::vector<DesignPoint> points = CardPoints(*outline);
    const std::vector<DesignPoint> bPoints = CardPoints(*bOutline);
    const std::vector<DesignPoint> aPoints = CardPoints(*aOutline);
    // The stacked outline holds exactly the vertices of "A" and "B" outlined alone.
    ASSERT_EQ(points.size(), aPoints.size() + bPoints.size());
    // The last character first, on the anchor; the one before one cell
    // higher, both at the anchor's x.
    const double cell = CellHeight(stacked);
    for (std::size_t i = 0; i < bPoints.size(); ++i) {
        EXPECT_NEAR(points[i].x, bPoints[i].x, 1e-9);
        EXPECT_NEAR(points[i].y, bPoints[i].y, 1e-9);
    }
    for (std::size_t i = 0; i < aPoints.size(); ++i) {
        const DesignPoint point = points[bPoints.size() + i];
        EXPECT_NEAR(point.x, aPoints[i].x, 1e-9);
        // "A" sits one cell above where it sits alone, which with y growing downward means minus
        // the cell height.
        EXPECT_NEAR(point.y, aPoints[i].y - cell, 1e-9);
    }
}

TEST_F(TextOutlineTest, SpacingIsTruncatedToTwentiethsAndMovesFollowingCharacters) {
    const DesignPoint anchor{10, 50};
    const auto plain = AddText(QStringLiteral("AB"), anchor).MakeOutlinePolygon();
    // 0.04 is under a twentieth: 0.04 * 20 = 0.8 truncates to 0, so this outline must match the
    // plain one.
    const auto under = AddText(QStringLiteral("AB"), anchor, kTextRight, 0.04).MakeOutlinePolygon();
    const auto one = AddText(QStringLiteral("AB"), anchor, kTextRight, 1.0).MakeOutlinePolygon();
    const auto a = AddText(QStringLiteral("A"), anchor).MakeOutlinePolygon();
    ASSERT_TRUE(plain && under && one && a);
    const std::vector<DesignPoint> plainPoints = CardPoints(*plain);
    const std::vector<DesignPoint> underPoints = CardPoints(*under);
    const std::vector<DesignPoint> onePoints = CardPoints(*one);
    ASSERT_EQ(underPoints.size(), plainPoints.size());
    ASSERT_EQ(onePoints.size(), plainPoints.size());
    // "A" alone has as many vertices as the first character of "AB", so this count splits the two
    // characters.
    const std::size_t aCount = a->vertices.size();
    for (std::size_t i = 0; i < plainPoints.size(); ++i) {
        EXPECT_NEAR(underPoints[i].x, plainPoints[i].x, 1e-9);
        EXPECT_NEAR(underPoints[i].y, plainPoints[i].y, 1e-9);
        // With spacing 1, only the second character's points move, one unit to the right.
        const double shift = i < aCount ? 0.0 : 1.0;
        EXPECT_NEAR(onePoints[i].x, plainPoints[i].x + shift, 1e-9) << i;
        EXPECT_NEAR(onePoints[i].y, plainPoints[i].y, 1e-9);
    }
}

TEST_F(TextOutlineTest, EmptyAndBlankTextsGiveNoOutline) {
    // A null string and a run of spaces.
    for (const QString& words : {QString(), QStringLiteral("   ")}) {
        CDrawText& text = AddText(words, DesignPoint{10, 50});
        EXPECT_EQ(text.MakeOutlinePolygon(), nullptr);
        // Curves set by hand are dropped by RefreshCurves when the text yields no outline.
        text.SetCurves(std::make_unique<CDrawPolygon>(&card));
        EXPECT_EQ(text.RefreshCurves(), nullptr);
        EXPECT_EQ(text.Curves(), nullptr);
    }
    CDrawText& blank = AddText(QStringLiteral("  "), DesignPoint{10, 50});
    blank.SetName(QStringLiteral("职务"));
    blank.MarkUsedResources(TextForm::Outlines);
    // The blank text is still written as a text record, without a polygon.
    const QByteArray bytes = ElementBytes(blank, TextForm::Outlines);
    EXPECT_FALSE(bytes.contains("<POLYGON"));
    EXPECT_TRUE(bytes.contains("<TEXTINFO"));
}

TEST_F(TextOutlineTest, SavingInCurvesMakesTheOutlineAndMarksOnlyItsStyles) {
    CDrawText& text = AddText(QStringLiteral("AB"), DesignPoint{10, 50});
    text.colour = MakeCmyk(255, 0, 0, 0);
    // Clears the marks so the checks below see only what MarkUsedResources sets.
    card.options.fonts.ClearUsed();
    card.options.styles.ClearUsed();
    card.options.fillStyles.ClearUsed();
    // Marking for outlines builds and stores the outline, then marks its line and fill styles; the
    // text's font stays unmarked.
    text.MarkUsedResources(TextForm::Outlines);
    ASSERT_NE(text.Curves(), nullptr);
    EXPECT_TRUE(card.options.styles.Get(text.Curves()->lineStyle).used);
    EXPECT_TRUE(card.options.fillStyles.Get(text.Curves()->fillStyle).used);
    EXPECT_FALSE(card.options.fonts.Get(text.fontIndex).used);

    const QByteArray bytes = ElementBytes(text, TextForm::Outlines);
    const QString xml = QString::fromUtf8(bytes);
    EXPECT_TRUE(xml.contains(QStringLiteral("from='text'")));
    EXPECT_TRUE(xml.contains(QStringLiteral("type='52'")));
    // Reads every POINT element's arc code in order: the first must be 0, all must lie in 0..4,
    // and there must be one per outline vertex.
    const QRegularExpression arc(QStringLiteral("<POINT[^>]*arc='(\\d+)'"));
    auto matches = arc.globalMatch(xml);
    int count = 0;
    while (matches.hasNext()) {
        const int code = matches.next().captured(1).toInt();
        EXPECT_TRUE(count > 0 || code == 0);
        EXPECT_GE(code, 0);
        EXPECT_LE(code, 4);
        ++count;
    }
    EXPECT_EQ(count, static_cast<int>(text.Curves()->vertices.size()));
    // The polygon is written before its text record.
    EXPECT_GT(bytes.indexOf("<TEXTINFO"), bytes.indexOf("<POLYGON"));
}

TEST_F(TextOutlineTest, ConvertingAddsOutlinesOnTopAndKeepsTheSelection) {
    CDrawText& first = AddText(QStringLiteral("AB"), DesignPoint{10, 50});
    CDrawText& second = AddText(QStringLiteral("CD"), DesignPoint{10, 120});
    auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    square->SetCornerB(DesignPoint{20, 20});
    // The rectangle and the label are selected between the two texts, yet the object count is
    // expected to grow by two.
    CDrawingObject* box = card.Add(std::move(square));
    auto label = std::make_unique<CDrawText>(&card, kKindLabel);
    label->text = QStringLiteral("L");
    CDrawingObject* labelText = card.Add(std::move(label));
    card.Select(&second);
    card.Select(box);
    card.Select(labelText);
    card.Select(&first);
    const std::vector<CDrawingObject*> selection = card.Selection();
    const std::size_t before = card.Objects().size();
    // Recorded so that the count after StepBack can be checked against it.
    const int levels = card.UndoLevelCount();

    // Opening an undo level first lets one StepBack take back the whole conversion.
    card.StartUndoLevel();
    card.ConvertSelectionToCurves();
    ASSERT_EQ(card.Objects().size(), before + 2);
    // The selection is unchanged, in the same order, and the new outlines are not part of it.
    EXPECT_EQ(card.Selection(), selection);
    // In selection order, above everything else.
    const auto* top = dynamic_cast<CDrawPolygon*>(card.Objects()[before + 1].get());
    const auto* below = dynamic_cast<CDrawPolygon*>(card.Objects()[before].get());
    ASSERT_NE(top, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_TRUE(top->fromText && below->fromText);
    // Each outline ends above its text's anchor, by the font's descent.
    EXPECT_LT(below->CornerB().y, second.CornerA().y);
    EXPECT_GT(below->CornerB().y, second.CornerA().y - 20.0);
    EXPECT_LT(top->CornerB().y, first.CornerA().y);
    EXPECT_GT(top->CornerB().y, first.CornerA().y - 20.0);
    EXPECT_FALSE(card.IsSelected(top));
    EXPECT_EQ(first.text, QStringLiteral("AB"));
    EXPECT_TRUE(card.Contains(&first));

    // Black texts share the card's solid black fill and one line style.
    EXPECT_EQ(top->fillStyle, below->fillStyle);
    EXPECT_EQ(top->fillStyle, 1);
    EXPECT_EQ(top->lineStyle, below->lineStyle);

    // One step back removes both outlines.
    card.StepBack();
    EXPECT_EQ(card.Objects().size(), before);
    // The level count must not fall below the one recorded before conversion.
    EXPECT_GE(card.UndoLevelCount(), levels);
}

TEST_F(TextOutlineTest, ConvertingTwiceAddsTwoOutlines) {
    CDrawText& text = AddText(QStringLiteral("AB"), DesignPoint{10, 50});
    card.Select(&text);
    card.ConvertSelectionToCurves();
    // Each conversion adds a new outline, even for a text converted before.
    card.ConvertSelectionToCurves();
    EXPECT_EQ(card.Objects().size(), 3u);
}

TEST_F(TextOutlineTest, DesignInCurvesHasOutlinesGroupsForParagraphsAndNoFonts) {
    const QTemporaryDir folder;
    COrvikMultiDoc design;
    // Two cards, each with one single-line text; the first also gets a two-line paragraph.
    COrvikDoc& first = design.AppendNewCard();
    COrvikDoc& card2 = design.AppendNewCard();
    for (COrvikDoc* each : {&first, &card2}) {
        auto text = std::make_unique<CDrawText>(each);
        text->text = QStringLiteral("名片");
        text->SetCornerA(DesignPoint{20, 40});
        text->SetAwaitingFirstPoint(false);
        each->Add(std::move(text));
    }
    auto paragraph = std::make_unique<CDrawMText>(&first);
    paragraph->LineTemplate().text = QStringLiteral("第一行\n第二行");
    paragraph->LineTemplate().SetCornerA(DesignPoint{300, 200});
    // Relayout runs after the template is set up and before the paragraph goes to the card.
    paragraph->Relayout();
    first.Add(std::move(paragraph));

    const QString path = folder.filePath(QStringLiteral("curves.dsn"));
    // Plain container mode keeps the file as readable XML for the searches below.
    design.containerMode = CStreamFile::kPlain;
    ASSERT_TRUE(WriteToFile(design, path, TextForm::Outlines, PrintCheck::Skip));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_FALSE(xml.contains("<FONT"));
    EXPECT_FALSE(xml.contains("<TEXT "));
    EXPECT_FALSE(xml.contains("<MTEXT"));
    // Four text records: one per single text and one per paragraph line.
    EXPECT_EQ(xml.count("<TEXTINFO"), 4);
    EXPECT_EQ(xml.count("from='text'"), 4);
    // The paragraph is a group of its lines' outlines and text records.
    const qsizetype groupStart = xml.indexOf("<GROUP");
    ASSERT_GE(groupStart, 0);
    // Takes the bytes from the first GROUP tag up to the first closing GROUP tag.
    const QByteArray inGroup = xml.mid(groupStart, xml.indexOf("</GROUP>") - groupStart);
    EXPECT_EQ(inGroup.count("<POLYGON"), 2);
    EXPECT_EQ(inGroup.count("<TEXTINFO"), 2);
}

// The container compresses at a work factor of its own; libbzip2 writes
// the same bytes at any work factor, which this holds to on the long,
// repetitive point lists of texts as outlines.
TEST(OutlineCompressionTest, CompressesToTheBytesOfWorkFactor30) {
    const QTemporaryDir folder;
    COrvikMultiDoc design;
    // Three cards of eight lines make 24 texts, so the plain file must hold at least 24 polygons.
    for (int number = 0; number < 3; ++number) {
        COrvikDoc& each = design.AppendNewCard();
        for (int line = 0; line < 8; ++line) {
            auto text = std::make_unique<CDrawText>(&each);
            text->text = QStringLiteral("芮朔设计 Corvessa %1-%2 电话 010 8888 %2").arg(number).arg(line);
            text->SetCornerA(DesignPoint{20, 30.0 + 30.0 * line});
            text->SetAwaitingFirstPoint(false);
            each.Add(std::move(text));
        }
    }
    // Writes the same design in the given container mode and returns the file's bytes; each mode
    // gets its own file name.
    const auto written = [&design, &folder](int containerMode) {
        const QString path = folder.filePath(QStringLiteral("curves%1.dsn").arg(containerMode));
        design.containerMode = containerMode;
        EXPECT_TRUE(WriteToFile(design, path, TextForm::Outlines, PrintCheck::Skip));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    QByteArray xml = written(CStreamFile::kPlain);
    const QByteArray packed = written(CStreamFile::kCompressed);
    ASSERT_GE(xml.count("<POLYGON"), 24);
    ASSERT_TRUE(packed.startsWith("BZ"));

    // Room for the input plus 1% and 1024 bytes, so even input that does not shrink fits.
    QByteArray atWorkFactor30(xml.size() + xml.size() / 100 + 1024, Qt::Uninitialized);
    auto length = static_cast<unsigned>(atWorkFactor30.size());
    // Block size kBzip2BlockSize100k, verbosity 0, work factor 30.
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(atWorkFactor30.data(), &length, xml.data(),
                                       static_cast<unsigned>(xml.size()), kBzip2BlockSize100k, 0,
                                       30),
              BZ_OK);
    // Trims to the length the compressor reported.
    atWorkFactor30.resize(length);
    // Past the container's own two leading bytes, the rest must equal the stream libbzip2 wrote at
    // work factor 30.
    EXPECT_EQ(packed.mid(2), atWorkFactor30);
}

} // namespace
