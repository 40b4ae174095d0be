// Copy, cut, paste and copy to a file through the program's clipboard on the
// offscreen platform, checked against the cards' objects and resources.
#include "base/services/process_hooks.h"
#include "support/failing_writes.h"
#include "support/picture_files.h"
#include "support/recording_owner.h"
#include "support/test_files.h"

#include "base/graphics/logfont.h"
#include "base/services/file_choice.h"
#include "base/services/user_messages.h"
#include "editing/blocks/block_import.h"
#include "editing/clipboard/clipboard_commands.h"
#include "editing/clipboard/clipboard_formats.h"
#include "editing/clipboard/copy_data.h"
#include "editing/clipboard/copy_pictures.h"
#include "editing/clipboard/copy_to_file.h"
#include "editing/clipboard/paste.h"
#include "model/design_format/design_file.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/command_target.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_group.h"
#include "objects/kinds/draw_meta_file.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "render/output/card_png_export.h"
#include "support/command_id_printing.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    // Each test starts from a new design whose active card is 450 by 270 and from an empty system
    // clipboard, so data copied by an earlier test cannot enable or feed a paste in a later one.
    ClipboardTest() {
        design.NewDocument();
        Card().details.pageWidth = 450;
        Card().details.pageHeight = 270;
        QGuiApplication::clipboard()->clear();
    }

    // Assumes NewDocument left an active card; every test uses this card unless it builds its own
    // design.
    COrvikDoc& Card() { return *design.ActiveCard(); }
    QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }

    // Clears the awaiting-first-point state so the rectangle counts as a finished shape and not
    // one still being drawn. The returned reference is to the object as the card holds it after
    // Add; the reference cast throws std::bad_cast if Add hands back something that is not a
    // CDrawSquare.
    CDrawSquare& AddRectangle(COrvikDoc& card, const DesignRect& box) {
        auto rectangle = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        rectangle->SetCornerA(DesignPoint{box.x1, box.y1});
        rectangle->SetCornerB(DesignPoint{box.x2, box.y2});
        rectangle->SetAwaitingFirstPoint(false);
        return dynamic_cast<CDrawSquare&>(*card.Add(std::move(rectangle)));
    }
    // A red, thick-lined, blue-filled rectangle, a text in its own font and a
    // picture: each needs a resource of the card's lists.
    void FillCard(COrvikDoc& card) {
        // The objects go in as rectangle, text, picture, and later tests depend on that order:
        // Objects()[2] is taken as the picture and group members 0, 1 and 2 are cast to these
        // three kinds.
        CDrawSquare& box = AddRectangle(card, DesignRect(20, 20, 200, 120));
        // Add with -1 returns the index of the new entry, which the object stores as a 16-bit
        // index into the card's list rather than as the style itself.
        box.lineStyle = static_cast<std::uint16_t>(card.options.styles.Add(
            std::make_unique<ListOfStyles>(0, 5000, MakeCmyk(0, 255, 255, 0)), -1));
        box.fillStyle = static_cast<std::uint16_t>(card.options.fillStyles.Add(
            std::make_unique<ListOfFillStyles>(kFillSolid, MakeCmyk(255, 255, 0, 0)), -1));

        // Starts from the card's first font and changes its height and face, so the copied font
        // differs from font 0 and the second-design test can tell whether it was carried over.
        LOGFONTW font = card.options.fonts.Get(0).font;
        font.lfHeight = -40;
        SetFaceName(font, QStringLiteral("宋体"));
        auto text = std::make_unique<CDrawText>(&card);
        text->text = QStringLiteral("名片");
        text->fontIndex = static_cast<std::uint16_t>(card.options.AddFont(font, -1));
        text->SetCornerA(DesignPoint{240, 100});
        text->SetAwaitingFirstPoint(false);
        card.Add(std::move(text));

        // The folder and the PNG in it are deleted when FillCard returns, so the picture object
        // must keep the image bytes itself; later tests compare Image()->Bytes() long after the
        // file is gone.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("green.png"));
        QFile file(path);
        // An ASSERT in a void helper only returns from FillCard; the calling test goes on with a
        // card that may lack the picture, but the recorded failure still fails it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MakePng(40, 20, PngKind::Rgb, Qt::green));
        file.close();
        auto picture = std::make_unique<CDrawMetaFile>(&card);
        ASSERT_TRUE(picture->SetImageFromFile(path));
        picture->SetCornerA(DesignPoint{240, 150});
        picture->SetCornerB(DesignPoint{400, 230});
        picture->SetAwaitingFirstPoint(false);
        card.Add(std::move(picture));
    }
    // Counts only the card's top-level objects; members inside a group are not visited.
    static int CountOfKind(const COrvikDoc& card, ObjectKind kind) {
        int count = 0;
        for (const auto& object : card.Objects()) {
            count += object->KindCode() == kind ? 1 : 0;
        }
        return count;
    }

    COrvikMultiDoc design;
    // Filled by the hook below with every user message shown during the test, as text and icon, in
    // the order they were shown.
    std::vector<std::pair<QString, MessageIcon>> messages;

private:
    // Declared after messages, so messages is built before the hook is installed and is destroyed
    // only after the hook is removed, which keeps the captured this from reaching a destroyed
    // vector.
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage,
        [this](const QString& text, MessageIcon icon) { messages.emplace_back(text, icon); }};
};

// With nothing selected, the copy takes the whole card and offers three clipboard formats; the
// paste wraps the three objects in one new group.
TEST_F(ClipboardTest, CopyWithNothingSelectedPastesTheWholeCardAsOneGroup) {
    FillCard(Card());
    ASSERT_TRUE(CopySelection(Card(), Clipboard()));
    const QMimeData* data = Clipboard().mimeData();
    ASSERT_NE(data, nullptr);
    for (const QString& type : {kDesignMimeType, kSvgMimeType, kPngMimeType}) {
        EXPECT_TRUE(data->hasFormat(type)) << type.toStdString();
    }
    ASSERT_TRUE(PasteFromClipboard(Card(), Clipboard()));
    // The three objects from FillCard plus the one pasted group.
    ASSERT_EQ(Card().Objects().size(), 4u);
    const auto* group = dynamic_cast<const CDrawGroup*>(Card().TopObject());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Members().size(), 3u);
    EXPECT_TRUE(Card().IsSelected(group));
    auto* tool = dynamic_cast<CDrawBlockImport*>(Card().CurrentTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->IsCarrying()) << "the pasted group follows the pointer";
}

// A single selected object is pasted as itself rather than wrapped in a group, with the same box
// as the original.
TEST_F(ClipboardTest, PasteOfOneObjectAddsItselfAndARightClickDeletesIt) {
    CDrawSquare& box = AddRectangle(Card(), DesignRect(20, 20, 60, 60));
    AddRectangle(Card(), DesignRect(100, 20, 160, 60));
    Card().Select(&box);
    ASSERT_TRUE(CopySelection(Card(), Clipboard()));
    ASSERT_TRUE(PasteFromClipboard(Card(), Clipboard()));
    ASSERT_EQ(Card().Objects().size(), 3u);
    EXPECT_EQ(Card().TopObject()->KindCode(), kKindRectangle);
    EXPECT_EQ(Card().TopObject()->Box(), box.Box());
    // After the paste the current tool carries the new rectangle; a right press cancels the paste
    // and removes that object, going from 3 objects back to 2, and the handler returns false.
    EXPECT_FALSE(Card().CurrentTool()->OnRightDown({0, 0}, {0, 0}, PointerModifiers{}));
    EXPECT_EQ(Card().Objects().size(), 2u);
}

// While a tool other than the edit tool is current, copy and cut both refuse, the text already on
// the clipboard survives and no object is removed.
TEST_F(ClipboardTest, CopyWithAnotherToolCurrentLeavesTheClipboardAlone) {
    AddRectangle(Card(), DesignRect(20, 20, 60, 60));
    Clipboard().setText(QStringLiteral("kept"));
    Card().SetCurrentTool(std::make_unique<CDrawText>(&Card()));
    EXPECT_FALSE(CopySelection(Card(), Clipboard()));
    EXPECT_FALSE(CutSelection(Card(), Clipboard()));
    EXPECT_EQ(Clipboard().text(), QStringLiteral("kept"));
    EXPECT_FALSE(Clipboard().mimeData()->hasFormat(kDesignMimeType));
    EXPECT_EQ(Card().Objects().size(), 1u);
}

// Only the selected rectangle is cut, which leaves the second one at index 0; StepBack puts the
// cut rectangle back at index 0, its old place, and the clipboard keeps the cut data after the
// undo.
TEST_F(ClipboardTest, CutDeletesTheSelectionAndUndoRestoresIt) {
    CDrawSquare& box = AddRectangle(Card(), DesignRect(20, 20, 60, 60));
    AddRectangle(Card(), DesignRect(100, 20, 160, 60));
    Card().Select(&box);
    ASSERT_TRUE(CutSelection(Card(), Clipboard()));
    ASSERT_EQ(Card().Objects().size(), 1u);
    EXPECT_EQ(Card().Objects()[0]->Box(), DesignRect(100, 20, 160, 60));
    Card().StepBack();
    ASSERT_EQ(Card().Objects().size(), 2u);
    EXPECT_EQ(Card().Objects()[0]->Box(), DesignRect(20, 20, 60, 60));
    EXPECT_TRUE(Clipboard().mimeData()->hasFormat(kDesignMimeType));
}

// The target design starts with only its default lists, so the paste has to add the line style,
// fill style, font and picture to them. Indexes in the target may differ from those in the source,
// so each one is looked up in the target's lists and its values are compared.
TEST_F(ClipboardTest, ASecondDesignReceivesFontsStylesAndPictures) {
    FillCard(Card());
    ASSERT_TRUE(CopySelection(Card(), Clipboard()));
    COrvikMultiDoc other;
    other.NewDocument();
    COrvikDoc& target = *other.ActiveCard();
    ASSERT_TRUE(PasteFromClipboard(target, Clipboard()));
    ASSERT_EQ(target.Objects().size(), 1u);
    const auto& group = dynamic_cast<const CDrawGroup&>(*target.Objects()[0]);
    ASSERT_EQ(group.Members().size(), 3u);

    const auto& box = dynamic_cast<const CDrawSquare&>(*group.Members()[0]);
    const ListOfStyles& line = target.options.styles.Get(box.lineStyle);
    EXPECT_EQ(line.thickness, 5000);
    EXPECT_EQ(line.colour, MakeCmyk(0, 255, 255, 0));
    const ListOfFillStyles& fill = target.options.fillStyles.Get(box.fillStyle);
    EXPECT_EQ(fill.fillIndex, kFillSolid);
    EXPECT_EQ(fill.colour, MakeCmyk(255, 255, 0, 0));

    const auto& text = dynamic_cast<const CDrawText&>(*group.Members()[1]);
    const LOGFONTW& font = target.options.fonts.Get(text.fontIndex).font;
    EXPECT_EQ(FaceNameOf(font), QStringLiteral("宋体"));
    EXPECT_EQ(font.lfHeight, -40);
    EXPECT_EQ(text.text, QStringLiteral("名片"));

    const auto& picture = dynamic_cast<const CDrawMetaFile&>(*group.Members()[2]);
    // The source card's third object is the picture FillCard added last.
    const auto& original = dynamic_cast<const CDrawMetaFile&>(*Card().Objects()[2]);
    ASSERT_NE(picture.Image(), nullptr);
    EXPECT_EQ(picture.Image()->Bytes(), original.Image()->Bytes());
}

TEST_F(ClipboardTest, ThePicturesOnTheClipboardShowTheObjects) {
    FillCard(Card());
    ASSERT_TRUE(CopySelection(Card(), Clipboard()));
    const QMimeData* data = Clipboard().mimeData();
    const QImage png = QImage::fromData(data->data(kPngMimeType), "PNG");
    ASSERT_FALSE(png.isNull());
    QSvgRenderer svg(data->data(kSvgMimeType));
    ASSERT_TRUE(svg.isValid());
    // The SVG is drawn onto white paper at the PNG's size, so both images can be sampled at the
    // same design points.
    QImage drawnSvg(png.size(), QImage::Format_RGB32);
    drawnSvg.fill(Qt::white);
    {
        QPainter painter(&drawnSvg);
        svg.render(&painter);
    }
    const DesignRect box = ExportBox(Card());
    EXPECT_EQ(box, DesignRect(0, 0, 460, 280)) << "the page grown by 10";
    // Inside the blue fill, the green picture, and blank paper between them.
    const auto pixelAt = [&](const QImage& image, DesignPoint p) {
        return image.pixelColor(static_cast<int>((p.x + 1) * image.width() / (box.x2 + 1)),
                                static_cast<int>((p.y + 1) * image.height() / (box.y2 + 1)));
    };
    for (const QImage* image : {&png, static_cast<const QImage*>(&drawnSvg)}) {
        SCOPED_TRACE(image == &png ? "png" : "svg");
        // (110, 70) lies inside the rectangle spanning 20 to 200 and 20 to 120, and (320, 190)
        // inside the picture spanning 240 to 400 and 150 to 230. (220, 250) is below both of them
        // and below the text placed at (240, 100).
        const QColor fill = pixelAt(*image, {110, 70});
        EXPECT_GT(fill.blue(), 120);
        EXPECT_LT(fill.red(), 120);
        const QColor picture = pixelAt(*image, {320, 190});
        EXPECT_GT(picture.green(), 150);
        EXPECT_LT(picture.red(), 100);
        EXPECT_EQ(pixelAt(*image, {220, 250}), QColor(Qt::white));
    }
}

TEST_F(ClipboardTest, PasteTakesMetafilesAndBitmapsFromOtherPrograms) {
    // The path comes from a macro the build defines; the one file is pasted once under each
    // metafile MIME type.
    QFile emf(QStringLiteral(CORVESSA_EMF_FROM_ANOTHER_PROGRAM));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    for (const QString& type : kEmfMimeTypes) {
        SCOPED_TRACE(type.toStdString());
        auto data = std::make_unique<QMimeData>();
        // readAll leaves the file at its end, so the seek back to 0 is needed for the next type to
        // receive the same bytes instead of an empty array.
        data->setData(type, emf.readAll());
        emf.seek(0);
        ASSERT_TRUE(PasteMimeData(Card(), data.get()));
        const auto& picture = dynamic_cast<const CDrawMetaFile&>(*Card().TopObject());
        ASSERT_NE(picture.Image(), nullptr);
        EXPECT_EQ(picture.Image()->TypeName(), QStringLiteral("METAFILE"));
        // The paste leaves the carrying tool current, so this left press at (300, 200) is
        // delivered to it before the next type is pasted.
        Card().CurrentTool()->OnLeftDown({300, 200}, {300, 200}, PointerModifiers{});
    }
    auto bitmap = std::make_unique<QMimeData>();
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A plain bitmap is stored as a PNG picture. No press follows it, so the carrying tool is
    // still current when the test checks.
    bitmap->setImageData(image);
    ASSERT_TRUE(PasteMimeData(Card(), bitmap.get()));
    const auto& picture = dynamic_cast<const CDrawMetaFile&>(*Card().TopObject());
    ASSERT_NE(picture.Image(), nullptr);
    EXPECT_EQ(picture.Image()->TypeName(), QStringLiteral("PNG"));
    EXPECT_NE(dynamic_cast<CDrawBlockImport*>(Card().CurrentTool()), nullptr);
}

// Text alone cannot be pasted; the refusal is reported to the user exactly once.
TEST_F(ClipboardTest, PasteOfNothingOrOfUnreadableDataAddsNothing) {
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("plain text"));
    EXPECT_FALSE(CanPaste(text.get()));
    EXPECT_FALSE(PasteMimeData(Card(), text.get()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, QStringLiteral("Cannot paste"));

    auto broken = std::make_unique<QMimeData>();
    // Truncated design XML still passes CanPaste, which looks at the format here and not at the
    // content. Only the paste itself fails, adding no object and leaving the edit tool current.
    broken->setData(kDesignMimeType, QByteArray("<Corvessa><RECT"));
    EXPECT_TRUE(CanPaste(broken.get()));
    EXPECT_FALSE(PasteMimeData(Card(), broken.get()));
    EXPECT_TRUE(Card().Objects().empty());
    EXPECT_EQ(Card().CurrentTool()->KindCode(), kKindEditTool);
}

// Only the selected rectangle is written. The design's modified flag stays set because writing a
// part of the design does not save the design itself.
TEST_F(ClipboardTest, CopyToFileWritesTheSelectionAndKeepsTheModifiedFlag) {
    FillCard(Card());
    Card().Select(Card().Objects()[0].get());
    design.SetModified(true);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("part.dsn"));
    ASSERT_TRUE(SaveSelectionAs(Card(), path));
    EXPECT_TRUE(design.IsModified()) << "the design itself is still unsaved";
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(2), QByteArray("BA")) << "the enciphered container";

    COrvikMultiDoc loaded;
    ASSERT_TRUE(LoadDesignFile(loaded, path));
    ASSERT_EQ(loaded.ActiveCard()->Objects().size(), 1u);
    EXPECT_EQ(loaded.ActiveCard()->Objects()[0]->KindCode(), kKindRectangle);
    EXPECT_TRUE(messages.empty());

    // The folder named in the path does not exist, so the write fails and one "not saved" warning
    // is shown.
    EXPECT_FALSE(SaveSelectionAs(Card(), folder.filePath(QStringLiteral("missing/part.dsn"))));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, UserMessageText(kMessageNotSaved));
    EXPECT_EQ(messages[0].second, MessageIcon::Warning);
}

TEST_F(ClipboardTest, CopyToAsksForAFileToSaveAndWritesTheSelectionThere) {
    FillCard(Card());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("part.dsn"));
    std::vector<FileChoice> asked;
    QString answer;
    // Records every file request and answers with the current value of answer; the empty answer
    // given first acts as a cancelled dialog.
    const ScopedHook<FileChooser> chooser(&ProcessHooks::fileChooser,
                                          [&](const FileChoice& choice) {
                                              asked.push_back(choice);
                                              return answer;
                                          });

    EXPECT_FALSE(RunCopyToCommand(Card()));
    EXPECT_TRUE(asked.empty()) << "nothing selected: nothing is asked";

    Card().Select(Card().Objects()[0].get());
    // Returns true although the dialog was cancelled and nothing was written to disk.
    EXPECT_TRUE(RunClipboardCommand(Card(), kCommandCopyTo));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].mode, FileChoiceMode::Save);
    EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("dsn"));
    // The filter also lists *.dst, while the default suffix for a new name stays dsn.
    EXPECT_TRUE(asked[0].filter.contains(QStringLiteral("*.dst"))) << asked[0].filter.toStdString();
    EXPECT_FALSE(QFile::exists(path)) << "cancelled";

    answer = path;
    EXPECT_TRUE(RunCopyToCommand(Card()));
    COrvikMultiDoc loaded;
    ASSERT_TRUE(LoadDesignFile(loaded, path));
    ASSERT_EQ(loaded.ActiveCard()->Objects().size(), 1u);
    EXPECT_EQ(loaded.ActiveCard()->Objects()[0]->KindCode(),
              Card().Objects()[0]->KindCode());
    EXPECT_TRUE(Card().IsSelected(Card().Objects()[0].get())) << "the selection is kept";
}

class CopyToFileFaultTest : public ClipboardTest,
                            public ::testing::WithParamInterface<WriteFault> {};

// First writes a one-rectangle file as the contents that must survive. Then all four objects are
// written once to a scratch file only to learn the full size, which FailingByte uses to pick where
// the write breaks; the scratch file is removed so the folder holds only part.dsn.
TEST_P(CopyToFileFaultTest, LeavesThePreviousFileAndSaysSo) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("part.dsn"));
    Card().Select(&AddRectangle(Card(), DesignRect(5, 5, 40, 30)));
    ASSERT_TRUE(SaveSelectionAs(Card(), path));
    const QByteArray before = ReadTestFile(path);
    FillCard(Card());
    Card().DeselectAll();
    for (const auto& object : Card().Objects()) {
        Card().Select(object.get());
    }
    const QString measure = folder.filePath(QStringLiteral("measure.dsn"));
    ASSERT_TRUE(SaveSelectionAs(Card(), measure));
    const qint64 fullSize = ReadTestFile(measure).size();
    ASSERT_TRUE(QFile::remove(measure));
    ASSERT_GT(fullSize, before.size());
    // Clears the messages so the count below covers only the failing save.
    messages.clear();

    bool written = true;
    int failedWrites = 0;
    {
        const FailingWrites failing(folder.path(), FailingByte(GetParam().block, fullSize),
                                    GetParam().fault);
        written = SaveSelectionAs(Card(), path);
        failedWrites = failing.FailedWrites();
    }
    EXPECT_FALSE(written);
    EXPECT_GE(failedWrites, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, UserMessageText(kMessageNotSaved));
    EXPECT_EQ(messages[0].second, MessageIcon::Warning);
    // After the failure the earlier file is byte for byte the same, and no other file, hidden ones
    // included, is left in the folder.
    EXPECT_EQ(ReadTestFile(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"part.dsn"});
    COrvikMultiDoc loaded;
    ASSERT_TRUE(LoadDesignFile(loaded, path));
    ASSERT_EQ(loaded.ActiveCard()->Objects().size(), 1u);
    EXPECT_EQ(loaded.ActiveCard()->Objects()[0]->KindCode(), kKindRectangle);
}

INSTANTIATE_TEST_SUITE_P(EveryBlockAndFault, CopyToFileFaultTest,
                         ::testing::ValuesIn(kEveryWriteFault),
                         [](const ::testing::TestParamInfo<WriteFault>& test) {
                             return std::string(test.param.name);
                         });

// Copy works with nothing selected because it then takes the whole card; cut, copy-and-paste and
// copy-to need a selection.
TEST_F(ClipboardTest, EnablingRules) {
    struct Case {
        CommandId command;
        bool withoutSelection;
        bool withSelection;
    };
    const Case cases[] = {
        {kCommandCopy, true, true},
        {kCommandCut, false, true},
        {kCommandCopyPaste, false, true},
        {kCommandCopyTo, false, true},
    };
    CDrawSquare& box = AddRectangle(Card(), DesignRect(20, 20, 60, 60));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // One state object serves both calls, so the second check passes only if
        // UpdateClipboardCommand writes enabled in both directions.
        CommandState state;
        Card().DeselectAll();
        ASSERT_TRUE(UpdateClipboardCommand(Card(), c.command, state));
        EXPECT_EQ(state.enabled, c.withoutSelection);
        Card().Select(&box);
        ASSERT_TRUE(UpdateClipboardCommand(Card(), c.command, state));
        EXPECT_EQ(state.enabled, c.withSelection);
    }
    CommandState paste;
    Clipboard().setText(QStringLiteral("text only"));
    ASSERT_TRUE(UpdateClipboardCommand(Card(), kCommandPaste, paste));
    EXPECT_FALSE(paste.enabled);
    // The box is still selected from the loop's last pass, so the copy puts design data on the
    // clipboard and paste becomes enabled.
    ASSERT_TRUE(CopySelection(Card(), Clipboard()));
    ASSERT_TRUE(UpdateClipboardCommand(Card(), kCommandPaste, paste));
    EXPECT_TRUE(paste.enabled);
    CommandState other;
    // A command outside the clipboard set is not handled, and the call returns false.
    EXPECT_FALSE(UpdateClipboardCommand(Card(), kCommandAlignLeft, other));
}

TEST_F(ClipboardTest, CopyPasteCarriesACopyOfTheSelection) {
    CDrawSquare& box = AddRectangle(Card(), DesignRect(20, 20, 60, 60));
    Card().Select(&box);
    ASSERT_TRUE(CopyAndPaste(Card(), Clipboard()));
    ASSERT_EQ(Card().Objects().size(), 2u);
    auto* tool = dynamic_cast<CDrawBlockImport*>(Card().CurrentTool());
    ASSERT_NE(tool, nullptr);
    // The copy's bottom-right corner follows the pointer: moving it from (60, 60) to (165, 65)
    // shifts the box by 105 and 5, from (20, 20, 60, 60) to (125, 25, 165, 65), while the original
    // stays put.
    tool->OnPointerMove({165, 65}, {165, 65}, PointerModifiers{});
    EXPECT_EQ(Card().Objects()[1]->Box(), DesignRect(125, 25, 165, 65))
        << "the bottom-right corner (60, 60) follows the pointer";
    EXPECT_EQ(Card().Objects()[0]->Box(), DesignRect(20, 20, 60, 60));
}

} // namespace
