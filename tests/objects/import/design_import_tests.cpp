/*
 * Tests for importing pictures, design files and converted drawings into a card, and for opening a
 * converted drawing as the whole design. Each test gets a fresh design with one card, a temporary
 * folder, and a hook that records every user message raised while it runs. WriteDesign builds real
 * design files through the writer. InstallConverter places a shell script that logs its arguments
 * and copies a prepared design to the path it is given. The tests then check the card's objects,
 * selection, details and messages after ImportFile, OpenDesign or LoadObjectsFromFile.
 */
#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "model/design_format/design_file.h"
#include "model/design_format/drawing_converter.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/import/design_import.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_square.h"
#include "support/picture_files.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A card to import into, a folder for files, and the messages shown.
class DesignImportTest : public ::testing::Test {
protected:
    // Card() dereferences the front card, so every test needs this one card to exist.
    void SetUp() override { design.AppendNewCard(); }

    COrvikDoc& Card() { return *design.Cards().front(); }
    QString PathOf(const QString& name) const { return folder.filePath(name); }

    // A design file of one card with rectangles whose common box starts at
    // (40, 60).
    QString WriteDesign(const QString& name, int rectangles) const {
        COrvikMultiDoc stored;
        COrvikDoc& card = stored.AppendNewCard();
        // 450 differs from a fresh card's page width, so importing tests can tell whether the
        // file's details were copied.
        card.details.pageWidth = 450;
        for (int i = 0; i < rectangles; ++i) {
            auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
            // Rectangle i spans (40+10i, 60+5i)-(90+10i, 100), so the common box always starts at
            // (40, 60) and ends at x = 90+10(n-1). For three rectangles that is 110.
            square->SetCornerA(DesignPoint{40.0 + 10 * i, 60.0 + 5 * i});
            square->SetCornerB(DesignPoint{90.0 + 10 * i, 100.0});
            card.Add(std::move(square));
        }
        const QString path = PathOf(name);
        // EXPECT rather than ASSERT because the helper returns a value; a failed write is recorded
        // and the test goes on.
        EXPECT_TRUE(WriteToFile(stored, path, TextForm::Text, PrintCheck::Skip));
        return path;
    }

    // A converter in folder/program that records its arguments, one a line,
    // and writes the design at sourceDesign as its result.
    QString InstallConverter(const QString& sourceDesign) const {
        const QString program = PathOf(QStringLiteral("program"));
        // Both program and its python subfolder must exist before the script file below can be
        // created.
        EXPECT_TRUE(QDir().mkpath(program + QStringLiteral("/python")));
        QFile script(ConverterPath(program));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes each argument on a line of its own to arguments.txt, then copies
        // sourceDesign to "$4". The tests expect that fourth argument to be the output path
        // drawing~.dsn. Both filled-in paths are single-quoted in the script.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; "
                                    "done > '%1'\n"
                                    "cp '%2' \"$4\"\n")
                         .arg(ArgumentsFile(), sourceDesign)
                         .toUtf8());
        script.close();
        // Owner execute permission lets the script run directly; its first line selects /bin/sh.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }
    QString ArgumentsFile() const { return PathOf(QStringLiteral("arguments.txt")); }
    QStringList ConverterArguments() const {
        // SkipEmptyParts drops the empty piece after the last newline, so the list holds exactly
        // the logged arguments.
        return QString::fromUtf8(ReadTestFile(ArgumentsFile()))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    COrvikMultiDoc design;
    std::vector<std::pair<QString, MessageIcon>> messages;

private:
    // Declared after messages, the hook is destroyed before it, so the lambda is removed from
    // ProcessHooks::userMessage while messages still exists.
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage,
        [this](const QString& text, MessageIcon icon) { messages.emplace_back(text, icon); }};
};

// The filter is a list of label|pattern pairs ending in "||". Passing true replaces the design
// entry with one that also lists *.cdr and *.ai.
TEST_F(DesignImportTest, FilterOffersDrawingsOnlyWithTheConverter) {
    EXPECT_EQ(ImportFilter(false),
              QStringLiteral("Image files(*.png;*.emf;*.bmp;*.jpeg;*.jpe;*.jpg)|*.png;*.emf;*.bmp;"
                             "*.jpeg;*.jpe;*.jpg|Design files (*.dsn,*.dst)|*.dsn;*.dst||"));
    EXPECT_EQ(ImportFilter(true),
              QStringLiteral("Image files(*.png;*.emf;*.bmp;*.jpeg;*.jpe;*.jpg)|*.png;*.emf;*.bmp;"
                             "*.jpeg;*.jpe;*.jpg|All Design files (*.dsn,*.dst,*.cdr,*.ai)|*.dsn;"
                             "*.dst;*.cdr;*.ai||"));
}

TEST_F(DesignImportTest, DesignIsAddedAsOneSelectedObject) {
    struct Case {
        int rectangles;
        ObjectKind kind;
    };
    // One rectangle comes in as itself, while three come in wrapped in one group. Either way
    // exactly one object is added and selected.
    for (const Case c : {Case{1, kKindRectangle}, Case{3, kKindGroup}}) {
        SCOPED_TRACE(c.rectangles);
        // The upper-case .DSN extension is still imported as a design file.
        const QString path = WriteDesign(QStringLiteral("part.DSN"), c.rectangles);
        Card().DeselectAll();
        const std::size_t before = Card().Objects().size();
        const int pageWidth = Card().details.pageWidth;
        // If the card already had width 450, the later check could not show that the file's
        // details were left out.
        ASSERT_NE(pageWidth, 450);
        // folder.path() is passed as the program folder, which holds no converter; design files
        // need none.
        ASSERT_TRUE(ImportFile(Card(), path, folder.path()));
        ASSERT_EQ(Card().Objects().size(), before + 1);
        CDrawingObject& added = *Card().Objects().back();
        EXPECT_EQ(added.KindCode(), c.kind);
        EXPECT_EQ(Card().Selection(), std::vector<CDrawingObject*>{&added});
        const DesignRect box = added.Box().Normalised();
        EXPECT_DOUBLE_EQ(box.x1, 40.0);
        EXPECT_DOUBLE_EQ(box.y1, 60.0);
        EXPECT_DOUBLE_EQ(box.x2, 90.0 + 10 * (c.rectangles - 1));
        // A fragment brings no details.
        EXPECT_EQ(Card().details.pageWidth, pageWidth);
        EXPECT_TRUE(design.IsModified());
    }
    EXPECT_TRUE(messages.empty());
}

// A missing file gives false, exactly one warning message built from CannotOpen with ENOENT and
// the path, and no object.
TEST_F(DesignImportTest, MissingDesignShowsMessage1001) {
    EXPECT_FALSE(ImportFile(Card(), PathOf(QStringLiteral("missing.dsn")), folder.path()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().first, FileProblemMessage({FileFailure::CannotOpen, ENOENT},
                                                         PathOf(QStringLiteral("missing.dsn"))));
    // Pins the fixed leading sentence of the message, so a change in the message text shows up
    // here.
    EXPECT_TRUE(messages.front().first.startsWith(
        QStringLiteral("无法打开选定的文档,请检查文件名和路径名然后再重试.")));
    EXPECT_EQ(messages.front().second, MessageIcon::Warning);
    EXPECT_TRUE(Card().Objects().empty());
}

// A 600×300 picture placed on a 450×270 page comes in 254 by 127 units, which keeps its 2:1 ratio,
// and becomes the sole selection.
TEST_F(DesignImportTest, PictureIsSizedToThePageAndSelected) {
    Card().details.pageWidth = 450;
    Card().details.pageHeight = 270;
    const QString path =
        WriteTestFile(PathOf(QStringLiteral("logo.png")), MakePng(600, 300, PngKind::Rgb, Qt::red));

    ASSERT_TRUE(ImportFile(Card(), path, folder.path()));
    ASSERT_EQ(Card().Objects().size(), 1u);
    auto& picture = dynamic_cast<CDrawMetaFile&>(*Card().Objects().front());
    ASSERT_NE(picture.Image(), nullptr);
    EXPECT_DOUBLE_EQ(picture.CornerB().x - picture.CornerA().x, 254.0);
    EXPECT_DOUBLE_EQ(picture.CornerB().y - picture.CornerA().y, 127.0);
    EXPECT_EQ(Card().SoleSelection(), &picture);
}

// Content that is no picture makes ImportFile return false and leaves the card empty.
TEST_F(DesignImportTest, FileThatIsNoPictureAddsNothing) {
    const QString path =
        WriteTestFile(PathOf(QStringLiteral("notes.txt")), "plain words, not a picture");
    EXPECT_FALSE(ImportFile(Card(), path, folder.path()));
    EXPECT_TRUE(Card().Objects().empty());
}

// The drawing's name holds quotes, a semicolon, $(...) and backticks. The converter must receive
// it as one argument, and no embedded touch command may run. The arguments expected are -c,
// "import uniconvertor", the drawing path, and the output path drawing~.dsn.
TEST_F(DesignImportTest, ConverterGetsAHostileNameAsOneArgument) {
    const QString program = InstallConverter(WriteDesign(QStringLiteral("converted.dsn"), 2));
    const QString drawing =
        PathOf(QStringLiteral("a \"b\" 'c'; touch pwned; $(touch pwned2) `touch pwned3`.CDR"));

    ASSERT_TRUE(ImportFile(Card(), drawing, program));
    EXPECT_EQ(ConverterArguments(),
              (QStringList{QStringLiteral("-c"), QStringLiteral("import uniconvertor"), drawing,
                           drawing + QStringLiteral("~.dsn")}));
    // No pwned* file may appear in the temporary folder, the working directory or the program
    // folder.
    for (const QString& dir : {folder.path(), QDir::currentPath(), program}) {
        EXPECT_TRUE(QDir(dir).entryList({QStringLiteral("pwned*")}).isEmpty()) << dir.toStdString();
    }
    // The converted design is gone once imported.
    EXPECT_FALSE(QFile::exists(drawing + QStringLiteral("~.dsn")));
    // The converted design of two rectangles arrives as a single group.
    ASSERT_EQ(Card().Objects().size(), 1u);
    EXPECT_EQ(Card().Objects().front()->KindCode(), kKindGroup);
}

// The script copies a design whose objects start at (40, 60). After opening, the first object's
// box starts at (0, 0), and both the file path and the template path become the A.CDR~.dsn output.
TEST_F(DesignImportTest, OpenedDrawingIsConvertedAndMovedToTheOrigin) {
    const QString program = InstallConverter(WriteDesign(QStringLiteral("converted.dsn"), 2));
    const QString drawing = PathOf(QStringLiteral("A.CDR"));

    ASSERT_TRUE(OpenDesign(design, drawing, program));
    const QString target = PathOf(QStringLiteral("A.CDR~.dsn"));
    // value(2) gives an empty string if fewer than three lines were logged, so a converter that
    // never ran fails here instead of reading out of range.
    EXPECT_EQ(ConverterArguments().value(2), drawing);
    EXPECT_EQ(design.FilePath(), target);
    EXPECT_EQ(design.TemplatePath, target);
    ASSERT_EQ(design.CardCount(), 1);
    ASSERT_EQ(Card().Objects().size(), 2u);
    const DesignRect first = Card().Objects().front()->Box().Normalised();
    EXPECT_DOUBLE_EQ(first.x1, 0.0);
    EXPECT_DOUBLE_EQ(first.y1, 0.0);
}

// With no converter in folder.path(), opening fails, the design keeps its single card and empty
// path, and the source drawing is left in place.
TEST_F(DesignImportTest, DrawingWithoutConverterOrResultFailsToOpen) {
    const QString drawing = WriteTestFile(PathOf(QStringLiteral("plan.ai")), "%!PS-Adobe drawing");
    EXPECT_FALSE(OpenDesign(design, drawing, folder.path()));
    EXPECT_EQ(design.CardCount(), 1);
    EXPECT_TRUE(design.FilePath().isEmpty());
    EXPECT_TRUE(QFile::exists(drawing));
}

// The stored card's three objects are returned without being added to the card, yet its page width
// of 450 is copied. A missing file gives an empty list.
TEST_F(DesignImportTest, LoadObjectsFromFileGivesTheCardsObjectsAndDetails) {
    const QString path = WriteDesign(QStringLiteral("template.dst"), 3);
    const COrvikDoc::ObjectList objects = LoadObjectsFromFile(Card(), path);
    EXPECT_EQ(objects.size(), 3u);
    EXPECT_EQ(Card().details.pageWidth, 450);
    EXPECT_TRUE(Card().Objects().empty());
    EXPECT_TRUE(LoadObjectsFromFile(Card(), PathOf(QStringLiteral("missing.dst"))).empty());
}

} // namespace
