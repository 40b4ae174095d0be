/*
 * Tests picture columns in a batch. For each record, the template's picture named 照片 takes the
 * file its cell names, either relative to the list folder or absolute. The image is fitted into
 * the template box keeping its aspect, centred and turned upright, and a group holding the picture
 * grows to the fitted box. A file that cannot be used is reported with its card, list line, file
 * and reason, and that card keeps the template's picture; an empty cell keeps it without a report.
 * Cards naming one file share one image, and every test runs with the picture placed on the card
 * and inside a group.
 */
#include "carddata/batch/batch_list.h"
#include "carddata/batch/merge_preview.h"
#include "carddata/batch/record_pictures.h"
#include "carddata/card_fixture.h"
#include "carddata/photo_folder.h"
#include "model/document/draw_group.h"
#include "model/document/image_factory.h"
#include "model/document/list_of_meta_files.h"
#include "objects/kinds/draw_meta_file.h"
#include "support/test_files.h"
#include "support/unstamped_pdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The template's picture box, 100 by 100 design units.
constexpr DesignPoint kBoxA{200, 20};
constexpr DesignPoint kBoxB{300, 120};

// Depth-first search in which a group's members are searched before the objects after it. Only a
// non-group picture object named 照片 is returned, and null when there is none.
const CDrawMetaFile* Picture(const COrvikDoc::ObjectList& objects) {
    for (const auto& object : objects) {
        if (const auto* group = dynamic_cast<const CDrawGroupBase*>(object.get())) {
            if (const CDrawMetaFile* member = Picture(group->Members())) {
                return member;
            }
        } else if (const auto* picture = dynamic_cast<const CDrawMetaFile*>(object.get());
                   picture != nullptr && picture->Name() == QStringLiteral("照片")) {
            return picture;
        }
    }
    return nullptr;
}

const CDrawMetaFile* Picture(const COrvikDoc& card) {
    return Picture(card.Objects());
}

// Returns the first card with that name, or null.
const COrvikDoc* CardNamed(COrvikMultiDoc& design, const QString& name) {
    for (int i = 0; i < design.CardCount(); ++i) {
        if (design.CardName(i) == name) {
            return design.Card(i);
        }
    }
    return nullptr;
}

// Where the template's picture sits: on the card itself, or in a group
// with a rectangle spanning kGroupA-kGroupB.
enum class PicturePlace { OnCard, InGroup };

constexpr DesignPoint kGroupA{10, 40};
constexpr DesignPoint kGroupB{60, 80};

// A template whose picture 照片 shows logo.png in the box kBoxA-kBoxB,
// with the fields 姓名 and 手机; a list folder with photos/ holding the
// upright-by-EXIF portrait (16 x 32 when turned), a wide PNG (200 x 100) and
// a text file named like a picture.
class RecordPicturesTest : public ::testing::TestWithParam<PicturePlace> {
protected:
    // Writes the photo folder and a text file named fake.png, then builds the one-card template.
    // The template is saved as card.dst and made the design's default template.
    void SetUp() override {
        const QDir root(folder.path());
        ASSERT_TRUE(WritePhotoFolder(root));
        WriteTestFile(root.filePath(QStringLiteral("photos/fake.png")), "not a picture at all");

        COrvikMultiDoc templateDesign;
        COrvikDoc& card = templateDesign.AppendNewCard();
        AddText(card, QStringLiteral("姓名"), QStringLiteral("name"));
        AddText(card, QStringLiteral("手机"), QStringLiteral("mobile"), 100);
        auto picture = std::make_unique<CDrawMetaFile>(&card);
        picture->SetName(QStringLiteral("照片"));
        picture->SetCornerA(kBoxA);
        picture->SetCornerB(kBoxB);
        ASSERT_TRUE(
            picture->SetImageFromFile(QStringLiteral(CORVESSA_PICTURE_DATA_DIR "/logo.png")));
        if (GetParam() == PicturePlace::InGroup) {
            std::unique_ptr<CDrawGroupBase> group = MakeGroup(&card);
            group->AddMember(std::move(picture));
            auto rectangle = std::make_unique<CDrawSquare>(&card, kKindRectangle);
            rectangle->SetCornerA(kGroupA);
            rectangle->SetCornerB(kGroupB);
            group->AddMember(std::move(rectangle));
            // The group's box is recomputed after both members are in, so that it spans the
            // picture box and the rectangle.
            group->RecomputeBox();
            card.Add(std::move(group));
        } else {
            card.Add(std::move(picture));
        }
        templatePath = root.filePath(QStringLiteral("card.dst"));
        ASSERT_TRUE(WriteToFile(templateDesign, templatePath, TextForm::Text, PrintCheck::Skip));
        design.TemplatePath = templatePath;
    }

    BatchReport Run(const QString& list) {
        // The batch is given the fixture folder, with a trailing slash, as its template folder.
        return BatchFromList(design, list, {folder.path() + QStringLiteral("/"), {}});
    }

    QTemporaryDir folder;
    QString templatePath;
    COrvikMultiDoc design;
};

TEST_P(RecordPicturesTest, PicturesOfASpreadsheetAreFittedCentredAndUpright) {
    const QString list = QDir(folder.path()).filePath(QStringLiteral("staff.xlsx"));
    // Copied into the fixture folder so that the list's photos/ paths find the photos written
    // there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVESSA_LIST_DATA_DIR "/staff.xlsx"), list));
    {
        // Before any card is made, the preview already shows the picture field as filled from its
        // column.
        const MergePreview preview(design, list, folder.path() + QStringLiteral("/"));
        const std::vector<MergeField>& fields = preview.Fields();
        EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](const MergeField& field) {
            return field.name == QStringLiteral("照片") && field.picture && field.filled;
        })) << "the preview shows the picture as filled by its column";
    }
    const BatchReport report = Run(list);
    ASSERT_TRUE(report.ran);
    EXPECT_EQ(report.cardsAdded, 3);
    ASSERT_EQ(report.pictureProblems.size(), 1U);
    EXPECT_EQ(report.pictureProblems[0].card, QStringLiteral("李四"));
    EXPECT_EQ(report.pictureProblems[0].line, 4);
    EXPECT_EQ(report.pictureProblems[0].file, QStringLiteral("photos/missing.png"));

    const COrvikDoc* zhang = CardNamed(design, QStringLiteral("张三"));
    ASSERT_NE(zhang, nullptr);
    EXPECT_EQ(FieldText(*zhang, QStringLiteral("手机")), QStringLiteral("13812345678"));
    const CDrawMetaFile* portrait = Picture(*zhang);
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(portrait->Image(), nullptr);
    // The 16 x 32 portrait in the 100 x 100 box scales to 50 x 100 and is centred across. That
    // puts x from 200 + 25 = 225 to 275, with y covering the full 20 to 120.
    EXPECT_EQ(portrait->Image()->PixelSize(), QSize(16, 32));
    EXPECT_EQ(portrait->CornerA(), (DesignPoint{225, 20}));
    EXPECT_EQ(portrait->CornerB(), (DesignPoint{275, 120}));
    if (GetParam() == PicturePlace::InGroup) {
        // The group's box follows its fitted member.
        const CDrawingObject& group = *zhang->Objects().back();
        // The group spans the rectangle (10,40)-(60,80) and the fitted picture (225,20)-(275,120),
        // giving (10,20)-(275,120).
        EXPECT_EQ(group.CornerA(), (DesignPoint{kGroupA.x, kBoxA.y}));
        EXPECT_EQ(group.CornerB(), (DesignPoint{275, kBoxB.y}));
    }

    const CDrawMetaFile* wide = Picture(*CardNamed(design, QStringLiteral("王五")));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->Image()->PixelSize(), QSize(200, 100));
    // The 200 x 100 picture scales to 100 x 50 and is centred down the box, so y runs from 20 + 25
    // = 45 to 95.
    EXPECT_EQ(wide->CornerA(), (DesignPoint{200, 45}));
    EXPECT_EQ(wide->CornerB(), (DesignPoint{300, 95}));

    // The card whose picture is missing keeps the template's, where it was.
    const CDrawMetaFile* kept = Picture(*CardNamed(design, QStringLiteral("李四")));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->CornerA(), kBoxA);
    EXPECT_EQ(kept->CornerB(), kBoxB);
    EXPECT_EQ(kept->Image()->PixelSize(),
              QImage(QStringLiteral(CORVESSA_PICTURE_DATA_DIR "/logo.png")).size());
}

TEST_P(RecordPicturesTest, OneFileIsOnePictureForEveryCardAndNoPictureIsReported) {
    const QString list = WriteTestFile(
        QDir(folder.path()).filePath(QStringLiteral("list.csv")),
        QStringLiteral("姓名,照片\n,\n甲,photos/wide.png\n乙,%1\n丙,photos/fake.png\n丁,\n")
            .arg(QDir(folder.path()).filePath(QStringLiteral("photos/wide.png")))
            .toUtf8());
    const BatchReport report = Run(list);
    ASSERT_EQ(report.cardsAdded, 4);
    ASSERT_EQ(report.pictureProblems.size(), 1U);
    EXPECT_EQ(report.pictureProblems[0].card, QStringLiteral("丙"));
    EXPECT_EQ(report.pictureProblems[0].line, 5);
    EXPECT_EQ(report.pictureProblems[0].file, QStringLiteral("photos/fake.png"));
    EXPECT_FALSE(report.pictureProblems[0].reason.isEmpty());

    const COrvikDoc& first = *CardNamed(design, QStringLiteral("甲"));
    const COrvikDoc& second = *CardNamed(design, QStringLiteral("乙"));
    ASSERT_NE(Picture(first)->Image(), nullptr);
    // Both paths lead to the same file, so both cards point at the one image.
    EXPECT_EQ(Picture(first)->Image(), Picture(second)->Image());
    EXPECT_EQ(Picture(first)->Image()->PixelSize(), QSize(200, 100));
    // An empty cell keeps the template's picture without a report.
    const COrvikDoc& unfilled = *CardNamed(design, QStringLiteral("丁"));
    EXPECT_EQ(Picture(unfilled)->CornerA(), kBoxA);
    // The filled card holds one more picture entry than the card left with the template's picture.
    EXPECT_EQ(first.options.metaFiles.Count(), unfilled.options.metaFiles.Count() + 1);
    const QString text = PictureProblemsText(report.pictureProblems);
    EXPECT_TRUE(text.contains(QStringLiteral("丙"))) << text.toStdString();
    // The report text must give the card, the line written as 第 5 行, and the file.
    EXPECT_TRUE(text.contains(QStringLiteral("第 5 行"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("photos/fake.png"))) << text.toStdString();
}

// Cards that keep the template's picture draw from one decoded copy, and
// print exactly as cards that each decoded their own.
TEST_P(RecordPicturesTest, CardsKeepingTheTemplatesPictureShareOneDecodedCopy) {
    const QString list = WriteTestFile(QDir(folder.path()).filePath(QStringLiteral("list.csv")),
                                       QStringLiteral("姓名,照片\n,\n甲,\n乙,\n").toUtf8());
    // Both records leave the picture cell empty, so both cards keep the template's picture.
    ASSERT_EQ(Run(list).cardsAdded, 2);
    const CImage* shared = Picture(*CardNamed(design, QStringLiteral("甲")))->Image();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Picture(*CardNamed(design, QStringLiteral("乙")))->Image(), shared);
    const QByteArray sharedPdf = PdfWithoutDatesAndIds(design, {});

    // Gives each card its own decoded copy of the same bytes. Every picture on the card, grouped
    // or not, is then pointed at that copy's id.
    for (const auto& card : design.Cards()) {
        std::unique_ptr<CImage> own = MakeImage(shared->TypeName());
        own->SetData(shared->Bytes());
        // The id that Add returns is what each picture's imageId is set to, narrowed to 16 bits.
        const int id = card->options.metaFiles.Add(
            std::make_unique<ListOfMetaFiles>(std::shared_ptr<const CImage>(std::move(own))), -1);
        // Written as a std::function so the lambda can call itself for group members; it captures
        // itself by reference.
        const std::function<void(const COrvikDoc::ObjectList&)> showOwn =
            [&showOwn, id](const COrvikDoc::ObjectList& objects) {
                for (const auto& object : objects) {
                    if (const auto* group = dynamic_cast<const CDrawGroupBase*>(object.get())) {
                        showOwn(group->Members());
                    } else if (auto* picture = dynamic_cast<CDrawMetaFile*>(object.get())) {
                        picture->imageId = static_cast<std::int16_t>(id);
                    }
                }
            };
        showOwn(card->Objects());
    }
    EXPECT_NE(Picture(*CardNamed(design, QStringLiteral("甲")))->Image(),
              Picture(*CardNamed(design, QStringLiteral("乙")))->Image());
    EXPECT_EQ(PdfWithoutDatesAndIds(design, {}), sharedPdf);
}

INSTANTIATE_TEST_SUITE_P(Places, RecordPicturesTest,
                         ::testing::Values(PicturePlace::OnCard, PicturePlace::InGroup),
                         [](const ::testing::TestParamInfo<PicturePlace>& place) {
                             // Names the instances OnCard and InGroup in the test output.
                             return place.param == PicturePlace::OnCard ? "OnCard" : "InGroup";
                         });

} // namespace
