// A transparent logo (data/logo.png, a red disc on a transparent ground
// written by ImageMagick, see data/make-fixtures.sh) drawn over other
// objects and into targets with and without transparency of their own.
#include "picture_fixtures.h"
#include "support/recording_owner.h"

#include "base/graphics/device_context.h"
#include "base/graphics/dib_section.h"
#include "model/document/card_document.h"
#include "model/document/kind_codes.h"
#include "model/document/list_of_fill_styles.h"
#include "model/pictures/image_png.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_square.h"
#include "render/context/card_renderer.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The fill ink for the rectangle under the logo.
constexpr CmykColour kCyanInk{0x000000FF};

} // namespace

TEST(TransparentLogo, CardPictureShowsTheRectangleThroughTheTransparentParts) {
    RecordingOwner owner;
    COrvikDoc card(&owner);
    // A 100 × 60 card. The rectangle spans 10..90 by 10..50, and the logo sits inside it at 30..70
    // by 10..50.
    card.details.pageWidth = 100;
    card.details.pageHeight = 60;
    auto rectangle = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    rectangle->SetAwaitingFirstPoint(false);
    rectangle->SetCornerA({10, 10});
    rectangle->SetCornerB({90, 50});
    rectangle->fillStyle = static_cast<std::uint16_t>(
        card.options.fillStyles.Add(std::make_unique<ListOfFillStyles>(0, kCyanInk), -1));
    card.Add(std::move(rectangle));
    auto logo = std::make_unique<CDrawMetaFile>(&card);
    logo->SetAwaitingFirstPoint(false);
    // The test stops here if the logo file cannot be loaded.
    ASSERT_TRUE(logo->SetImageFromFile(PictureFixturePath(QStringLiteral("logo.png"))));
    logo->SetCornerA({30, 10});
    logo->SetCornerB({70, 50});
    card.Add(std::move(logo));

    // At scale 2.0 the logo's box becomes pixels 60..140 by 20..100, so (40, 40) falls in the
    // rectangle to its left.
    const QImage page = RenderCardPage(card, 2.0);
    const QRgb cyan = page.pixel(40, 40); // inside the rectangle, left of the logo
    EXPECT_GT(qBlue(cyan), 200);
    EXPECT_GT(qGreen(cyan), 100);
    EXPECT_LT(qRed(cyan), 60);
    // The logo's corners are transparent: the rectangle shows, not black.
    for (const QPoint corner : {QPoint(63, 23), QPoint(136, 23), QPoint(63, 96), QPoint(136, 96)}) {
        EXPECT_EQ(page.pixel(corner), cyan) << corner.x() << ", " << corner.y();
    }
    // (100, 60) is the centre of the logo's box, inside the disc.
    EXPECT_EQ(page.pixel(100, 60), qRgb(208, 16, 16)) << "the disc in the middle";
}

TEST(TransparentLogo, TargetsWithoutTransparencyGetTheLogoOverWhite) {
    CImagePNG logo;
    logo.SetData(PictureFixture(QStringLiteral("logo.png")));
    ASSERT_TRUE(logo.DibSection()->HasAlpha());
    // RenderToBitmap gives a 40 × 40 bitmap with no alpha, so the transparent corners come out
    // white and the disc keeps its red.
    const std::unique_ptr<DibSection> bitmap = logo.RenderToBitmap(40, 40);
    EXPECT_EQ(bitmap->Image().pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(bitmap->Image().pixel(20, 20), qRgb(208, 16, 16));
}

TEST(TransparentLogo, TargetsWithTransparencyKeepIt) {
    const QByteArray bytes = PictureFixture(QStringLiteral("logo.png"));
    CImagePNG logo;
    logo.SetData(bytes);
    // An ARGB target that starts fully transparent, so its final alpha is the logo's own.
    QImage target(40, 40, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    {
        DeviceContext device(target);
        logo.DrawInto(device, 0, 0, 40, 40, 0);
    }
    // Every pixel's alpha as Qt's own PNG reader finds it, smoothed edges
    // included.
    const QImage reference = QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(reference.size(), target.size());
    // Counts pixels with partial alpha in the reference, so the check fails if the file has no
    // smoothed edges to compare.
    int partial = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int alpha = qAlpha(reference.pixel(x, y));
            partial += alpha > 0 && alpha < 255 ? 1 : 0;
            // Within 1 of the reference, to allow for rounding.
            EXPECT_NEAR(qAlpha(target.pixel(x, y)), alpha, 1) << x << ", " << y;
        }
    }
    EXPECT_GT(partial, 0);
    // The disc's centre is fully opaque and keeps its colour.
    EXPECT_EQ(target.pixel(20, 20), qRgba(208, 16, 16, 255));
}
