/*
 * A card holding one object of each shape kind is written through the design writer, read into a
 * second card and written again, and both outputs must be byte for byte the same. Line and fill
 * styles added beyond the defaults mean the reader must map their ids into the loading card's
 * style lists, and the loaded line and polygon are checked to point at the same thickness and
 * fill. The polygon's outline is rebuilt on load.
 */
#include "support/recording_owner.h"

#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_reader.h"
#include "model/design_format/design_writer.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "objects/kinds/draw_line.h"
#include "objects/kinds/draw_polygon.h"
#include "objects/kinds/draw_square.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The block ends the writer's lifetime before the stream's content is taken.
QByteArray CardBytes(COrvikDoc& card) {
    CStreamClipboard stream;
    {
        CXMLWriter writer(stream);
        WriteCard(card, writer, CardDetail::Full, ObjectChoice::All, TextForm::Text);
    }
    return stream.Content();
}

// Reads the card element into a fresh card and moves its objects in.
void LoadCard(COrvikDoc& card, const QByteArray& bytes) {
    // A failing ASSERT_TRUE in a void helper returns from this helper only; the calling test goes
    // on and fails at its own checks.
    CStreamClipboard stream(bytes);
    CXMLReader reader(stream);
    COrvikDoc::ObjectList objects;
    ASSERT_TRUE(ReadCard(card, reader, true, false, objects));
    for (auto& object : objects) {
        card.Add(std::move(object));
    }
}

TEST(ShapeCardRoundTripTest, SaveLoadSaveOfEveryShapeKindGivesTheSameBytes) {
    RecordingOwner owner;
    COrvikDoc card(&owner);
    // Resources beyond the defaults, so that their ids must be translated.
    const auto thick = static_cast<std::uint16_t>(card.options.styles.Add(
        std::make_unique<ListOfStyles>(2, 3000, CmykColour(0x00FF0000)), -1));
    const auto hatch = static_cast<std::uint16_t>(card.options.fillStyles.Add(
        std::make_unique<ListOfFillStyles>(5, CmykColour(0x0000FFFF)), -1));

    auto rectangle = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    rectangle->SetCornerA({50, 100});
    rectangle->SetCornerB({300, 250});
    rectangle->fillStyle = hatch;
    card.Add(std::move(rectangle));

    auto ellipse = std::make_unique<CDrawSquare>(&card, kKindEllipse);
    ellipse->SetCornerA({400, 300});
    // Corner B lies above and to the left of corner A, so the writer gets reversed corners.
    ellipse->SetCornerB({320, 260});
    ellipse->lineStyle = thick;
    card.Add(std::move(ellipse));

    auto line = std::make_unique<CDrawLine>(&card, kKindLine);
    line->SetName(QStringLiteral("横线"));
    line->SetCornerA({12.5, 33.3});
    line->SetCornerB({612.5, 33.3});
    line->lineStyle = thick;
    card.Add(std::move(line));

    auto polygon = std::make_unique<CDrawPolygon>(&card);
    polygon->SetCornerA({500, 500});
    // The second and third vertices have bent edges (2 and 1), which is why the loaded outline
    // counts 1 + 22 + 22 points.
    polygon->vertices = {{0, 0, 0, 0}, {120, 0, 0, 2}, {60, 90, 0, 1}};
    polygon->fillStyle = hatch;
    polygon->NormaliseOrigin();
    card.Add(std::move(polygon));

    const QByteArray first = CardBytes(card);
    EXPECT_TRUE(first.contains("<RECTANGLE "));
    EXPECT_TRUE(first.contains("<ELLIPSE "));
    EXPECT_TRUE(first.contains("<LINE name='横线' "));
    EXPECT_TRUE(first.contains("<POLYGON "));

    COrvikDoc loaded(&owner);
    LoadCard(loaded, first);
    ASSERT_EQ(loaded.Objects().size(), 4u);
    const auto& loadedLine = dynamic_cast<const CDrawLine&>(*loaded.Objects()[2]);
    EXPECT_EQ(loadedLine.CornerB(), (DesignPoint{612.5, 33.3}));
    EXPECT_EQ(loaded.options.styles.Get(loadedLine.lineStyle).thickness, 3000);
    const auto& loadedPolygon = dynamic_cast<const CDrawPolygon&>(*loaded.Objects()[3]);
    EXPECT_EQ(loaded.options.fillStyles.Get(loadedPolygon.fillStyle).fillIndex, 5);
    EXPECT_EQ(loadedPolygon.outline.size(), 1u + 22u + 22u);

    EXPECT_EQ(CardBytes(loaded), first);
}

} // namespace
