/*
 * Tests the thumbnail that a template carries when it is saved in template edit mode. The fixture
 * switches the mode on, builds one 950 by 270 card holding a filled rectangle, and keeps a pointer
 * to that rectangle so the tests can check whether saving renamed it. TearDown switches the mode
 * off again, so later tests start with it off. Save produces the XML text, and ReadThumbnail
 * parses it back the way the template bar does; SaveDesignFile is tested for writing the thumbnail
 * into a real file and for keeping the old path when it fails.
 */
#include "design_format_fixture.h"

#include "base/services/template_edit_mode.h"
#include "model/design_format/design_file.h"
#include "model/design_format/template_thumbnail.h"
#include "model/document/kind_codes.h"
#include "model/document/list_of_meta_files.h"
#include "objects/kinds/draw_square.h"

#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Template edit mode on, as the application switches it for templates.
class TemplateThumbnailTest : public DesignFormatTest {
protected:
    void SetUp() override {
        DesignFormatTest::SetUp();
        SetTemplateEditMode(true);
        COrvikDoc& card = design.AppendNewCard();
        card.SetCardName(QStringLiteral("正面"));
        // The page size sets the thumbnail's pixel size, which the first test checks against 480
        // by 140.
        card.details.pageWidth = 950;
        card.details.pageHeight = 270;
        auto box = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        box->SetCornerA(DesignPoint{100, 50});
        box->SetCornerB(DesignPoint{300, 200});
        box->fillStyle = 1;
        box->SetAwaitingFirstPoint(false);
        artwork = card.Add(std::move(box));
    }
    void TearDown() override { SetTemplateEditMode(false); }

    // The thumbnail element's attributes and picture entry, read as the
    // template bar reads it; false when there is none.
    static bool ReadThumbnail(const QByteArray& xml, QString& name, ListOfMetaFiles& picture) {
        CStreamClipboard stream(xml);
        CXMLReader reader(stream);
        QString element;
        // The first element is the root; empty or unreadable input returns false here.
        if (!reader.NextElement(element)) {
            return false;
        }
        reader.EnterChildren();
        // Only the root's direct children are scanned, and the first CorvessaThumb found is used;
        // if there is none, the result is false.
        while (reader.NextElement(element)) {
            if (element == QLatin1String("CorvessaThumb")) {
                reader.ReadAttribute("name", name);
                picture.ReadEntry(reader);
                return true;
            }
        }
        return false;
    }

    COrvikMultiDoc design;
    CDrawingObject* artwork = nullptr;
};

TEST_F(TemplateThumbnailTest, TemplateInEditModeCarriesItsFirstCardAtHalfSize) {
    // The extension is upper case, and it still counts as a template.
    design.filePath = QStringLiteral("/tmp/名片.DST");
    const QByteArray xml = Save(design);
    const qsizetype thumbnail = xml.indexOf("<CorvessaThumb");
    ASSERT_GE(thumbnail, 0);
    // The thumbnail must come before the card element, so a reader can get it without reading the
    // card.
    EXPECT_LT(thumbnail, xml.indexOf("<Corvessa>"));
    EXPECT_TRUE(xml.contains("id='0'"));

    QString name;
    ListOfMetaFiles pictures;
    ASSERT_TRUE(ReadThumbnail(xml, name, pictures));
    EXPECT_EQ(name, QStringLiteral("正面"));
    // Takes the last picture entry that ReadEntry added.
    const ListOfMetaFiles& entry = pictures.Get(pictures.Count() - 1);
    EXPECT_EQ(entry.typeName, QStringLiteral("PNG"));
    ASSERT_NE(entry.image, nullptr);
    EXPECT_EQ(entry.image->PixelSize(), QSize(480, 140));
    // The palette form: colour type 3 in the header.
    EXPECT_EQ(static_cast<int>(entry.bytes.at(25)), 3);
    // Writing it named the artwork as the template's.
    EXPECT_EQ(artwork->Name(), QStringLiteral("_tmpl"));
    // The template name is written to the file as well as being set on the object.
    EXPECT_TRUE(xml.contains("name='_tmpl'"));
}

// A template path with the mode off, a design path with the mode on, and an empty path with the
// mode on: none of them gets a thumbnail or a renamed object.
TEST_F(TemplateThumbnailTest, NoThumbnailOutsideTemplateEditModeOrForDesigns) {
    struct Case {
        const char* path;
        bool mode;
    };
    for (const Case& c : {Case{"/tmp/a.dst", false}, Case{"/tmp/a.dsn", true}, Case{"", true}}) {
        SCOPED_TRACE(c.path);
        design.filePath = QString::fromUtf8(c.path);
        SetTemplateEditMode(c.mode);
        const QByteArray xml = Save(design);
        EXPECT_FALSE(xml.contains("CorvessaThumb"));
        EXPECT_TRUE(artwork->Name().isEmpty());
    }
}

TEST_F(TemplateThumbnailTest, SavingUnderATemplateNameWritesTheThumbnail) {
    const QTemporaryDir folder;
    design.filePath = folder.filePath(QStringLiteral("card.dsn"));
    // A plain container keeps the saved bytes readable as XML, so the file can be searched for the
    // thumbnail element.
    design.containerMode = CStreamFile::kPlain;
    const QString path = folder.filePath(QStringLiteral("card.dst"));
    ASSERT_TRUE(SaveDesignFile(design, path));
    // A successful save moves the design to its new path.
    EXPECT_EQ(design.filePath, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<CorvessaThumb"));
    // No picture file is left beside the template.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("card.dst")});
}

// The target folder does not exist, so the save fails and filePath still points at the earlier
// file.
TEST_F(TemplateThumbnailTest, AFailedSaveKeepsTheEarlierPath) {
    const QTemporaryDir folder;
    design.filePath = folder.filePath(QStringLiteral("card.dsn"));
    EXPECT_FALSE(SaveDesignFile(design, folder.filePath(QStringLiteral("missing/card.dst"))));
    EXPECT_EQ(design.filePath, folder.filePath(QStringLiteral("card.dsn")));
}

} // namespace
