// Inputs with which the player's fuzz target (fuzz/emf) found faults, kept
// as it wrote them under tests/base/graphics/data/fuzz_finds. Each plays
// without the sanitizers reporting anything, in bounded time and memory.
// Most end in a record cut short, so the player refuses them after playing
// the records before.
#include "emf_test_pictures.h"

#include "base/graphics/emf_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

TEST(EmfFuzzFinds, PlayWithoutFault) {
    struct Find {
        const char* file;
        const char* taught;
        bool wellFormed = false; // played to its end rather than refused
    };
    const Find finds[] = {
        // A font record asking for a cell 16 777 186 units high overflowed
        // the font layer's scaling; font sizes are now cut to a million units.
        {"font_cell_height_overflow.emf", "font heights beyond any real font"},
        // A dashed geometric pen 218 103 812 units wide over a long curve made
        // the stroker flatten millions of huge round dash caps and run out of
        // memory; pens are now at most twice as wide as the target.
        {"wide_dashed_pen.emf", "pens far wider than the picture"},
        // Text 30 pixels high in a font stretched forty times broke the
        // painter's glyph cache, which does not count the stretch; such
        // glyphs are now drawn from their outlines.
        {"stretched_font_glyph.emf", "glyphs stretched beyond the glyph cache"},
        // Text 53 440 pixels high turned by 47 539 degrees made the painter
        // ask for a 32 GiB picture; every glyph beyond the glyph cache is now
        // drawn from its outline.
        {"turned_huge_text.emf", "turned glyphs far beyond the glyph cache"},
        // A font turned by -2^31 tenths of a degree overflowed the negation
        // of its angle.
        {"font_escapement_minimum.emf", "the most negative escapement"},
        // Text squeezed on one axis and stretched far on the other kept a
        // small area, so the glyph-cache bound, taken from the area, let its
        // huge glyphs through to the cache; the bound is now the longest
        // axis.
        {"anisotropic_stretched_text.emf", "glyphs stretched along one axis only", true},
        // A dashed pen 1 660 943 876 units wide kept its width although it was
        // to be limited: QPen::setWidthF refuses widths from 32768 on, so the
        // limit now builds a new pen.
        {"wide_pen_beyond_pen_width_range.emf", "limited pens wider than QPen::setWidthF takes"},
        // Dashes a quarter of a pixel long along a curve 150 000 pixels long
        // took the stroker 50 seconds; a stroke of more than 20 000 dashes is
        // now drawn solid.
        {"fine_dashes_on_long_curve.emf", "strokes cut into hundreds of thousands of dashes"},
    };
    for (const Find& find : finds) {
        SCOPED_TRACE(find.taught);
        const QByteArray bytes = Fixture(QStringLiteral("fuzz_finds/") + find.file);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(Play(bytes).ok, find.wellFormed);
    }
}

// The limit on wide pens keeps what the pen covers: a geometric pen far
// wider than the picture still paints all of it.
TEST(EmfFuzzFinds, PenWiderThanThePictureCoversIt) {
    // Geometric, flat ends, 218 103 812 units wide, red.
    EmfBuilder builder;
    builder.Add(emf::kExtCreatePen, {1, 0, 0, 0, 0, 0x00010200, 0x0D000004, 0, 0x0000FF, 0, 0})
        .Add(emf::kSelectObject, {1})
        .Add(emf::kMoveToEx, {static_cast<std::uint32_t>(-50), 50})
        .Add(emf::kLineTo, {150, 50});
    const Played played = Play(builder.Finish());
    ASSERT_TRUE(played.ok);
    for (const QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99)}) {
        EXPECT_TRUE(IsColour(played.image, corner.x(), corner.y(), Qt::red, 0))
            << corner.x() << ", " << corner.y();
    }
}

// A dashed line keeps its dashes; one cut into more dashes than the stroker
// is given is drawn solid.
TEST(EmfFuzzFinds, DashesBeyondTheLimitGiveASolidLine) {
    const auto dashedLine = [](std::int32_t from, std::int32_t to) {
        // Geometric, flat ends, user style of 4 units on and 4 off, 4 units wide.
        EmfBuilder builder;
        builder.Add(emf::kExtCreatePen, {1, 0, 0, 0, 0, 0x00010207, 4, 0, 0x0000FF, 0, 2, 4, 4})
            .Add(emf::kSelectObject, {1})
            .Add(emf::kMoveToEx, {static_cast<std::uint32_t>(from), 50})
            .Add(emf::kLineTo, {static_cast<std::uint32_t>(to), 50});
        const Played played = Play(builder.Finish());
        EXPECT_TRUE(played.ok);
        int red = 0;
        for (int x = 0; x < played.image.width(); ++x) {
            red += IsColour(played.image, x, 50, Qt::red, 60) ? 1 : 0;
        }
        return std::pair(red, played.image.width());
    };
    const auto [dashedRed, dashedWidth] = dashedLine(0, 100);
    EXPECT_GT(dashedRed, dashedWidth / 4);
    EXPECT_LT(dashedRed, dashedWidth * 3 / 4);
    const auto [solidRed, solidWidth] = dashedLine(-1000000, 1000000);
    EXPECT_EQ(solidRed, solidWidth);
}

namespace {

// The width of the ink of an "H" 30 pixels high in DejaVu Sans, `width`
// units wide on average (0: its natural width).
int InkWidthOfH(std::uint32_t width) {
    EmfBuilder builder;
    builder.Add(emf::kExtCreateFontIndirectW,
                {1, static_cast<std::uint32_t>(-30), width, 0, 0, 400, 0, 0,
                 // "DejaVu Sans", two UTF-16 units a word
                 'D' | 'e' << 16, 'j' | 'a' << 16, 'V' | 'u' << 16, ' ' | 'S' << 16,
                 'a' | 'n' << 16, 's', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    builder.Add(emf::kSelectObject, {1}).Add(emf::kSetBkMode, {1});
    builder.Add(emf::kExtTextOutW,
                {0, 0, 100, 100, 1, 0x3F800000, 0x3F800000, 0, 20, 1, 76, 0, 0, 0, 0, 0, 0, 'H'});
    const Played played = Play(builder.Finish());
    EXPECT_TRUE(played.ok);
    int left = 100;
    int right = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (qGray(played.image.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left + 1;
}

} // namespace

// Text in a font stretched beyond the glyph cache is drawn from its
// outlines, at its stretch.
TEST(EmfFuzzFinds, StretchedTextIsDrawnStretched) {
    const int natural = InkWidthOfH(0);
    EXPECT_GT(natural, 10);
    EXPECT_GT(InkWidthOfH(60), 2.5 * natural);
}
