/*
 * Tests the template library: paging template names five to a page, listing a folder's template
 * files, reading a template's thumbnail, applying a template's objects to a design, switching
 * template edit mode and removing a template file. The fixture records every user message raised
 * through ProcessHooks::userMessage for its whole lifetime. That lets a test check that a failure
 * stays silent or is reported exactly once. Designs and templates are written as XML files into
 * the fixture's temporary folder and read back through the loaders under test.
 */
#include "base/services/process_hooks.h"
#include "base/services/template_edit_mode.h"
#include "base/services/user_messages.h"
#include "carddata/template_files.h"
#include "carddata/templates/template_apply.h"
#include "carddata/templates/template_edit.h"
#include "carddata/templates/template_folder.h"
#include "carddata/templates/template_pages.h"
#include "carddata/templates/template_thumbnail.h"
#include "model/design_format/design_file.h"
#include "model/document/multi_card_document.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives t1.dst up to t<count>.dst in ascending order, or an empty list for 0.
QStringList Names(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        names << QStringLiteral("t%1.dst").arg(i);
    }
    return names;
}

// The names of each page, from the first page forward until ">" would leave
// for the web page; then back to the first page again.
std::vector<QStringList> WalkPages(TemplatePages& pages) {
    // The first page is taken as it stands. GoForward returning false ends the walk and leaves the
    // pages on their last page, which the caller then checks.
    std::vector<QStringList> shown{pages.FilesOnPage()};
    while (pages.GoForward()) {
        shown.push_back(pages.FilesOnPage());
    }
    return shown;
}

QStringList ObjectNames(const COrvikDoc& card) {
    QStringList names;
    // Names come in the card's object order, with an empty string for each unnamed object.
    for (const auto& object : card.Objects()) {
        names << object->Name();
    }
    return names;
}

class TemplateLibraryTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder.filePath(name); }

    // A design loaded from a file of one card with these objects.
    void LoadDesign(COrvikMultiDoc& design, const QByteArray& objects) const {
        // No thumbnail is written, so the colour passed is unused.
        LoadXml(design, TemplateXml(ThumbnailKind::Missing, Qt::white, objects));
    }
    void LoadXml(COrvikMultiDoc& design, const QByteArray& xml) const {
        // Every load writes the same design.dsn over the last one; ASSERT fits here because the
        // helper returns void.
        ASSERT_TRUE(LoadDesignFile(design, WriteTestFile(PathOf(QStringLiteral("design.dsn")), xml)));
    }

    QTemporaryDir folder;
    // Declared before recording so that it outlives the hook. Fields are destroyed in reverse
    // order, so the hook is removed before the list its lambda appends to goes away.
    QStringList messages;
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage, [this](const QString& text, MessageIcon) { messages << text; }};
};

} // namespace

TEST(TemplatePages, PagesHoldFiveNamesInSearchOrderAndTheLastPageLeadsToTheWeb) {
    struct Case {
        int count;
        std::vector<QStringList> pages;
    };
    const QStringList seven = Names(7);
    // Five names fill a page, kept in the order given. Ten names make exactly two full pages with
    // no empty third, eleven spill one name onto a third page, and no names still give one empty
    // page.
    const Case cases[] = {
        {0, {{}}},
        {3, {Names(3)}},
        {5, {Names(5)}},
        {7, {seven.mid(0, 5), seven.mid(5)}},
        {10, {Names(10).mid(0, 5), Names(10).mid(5)}},
        {11, {Names(11).mid(0, 5), Names(11).mid(5, 5), Names(11).mid(10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TemplatePages pages;
        pages.SetFileNames(Names(c.count));
        EXPECT_FALSE(pages.CanGoBack());
        EXPECT_EQ(WalkPages(pages), c.pages);
        // Still on the last page after ">" was refused.
        EXPECT_EQ(pages.PageIndex(), static_cast<int>(c.pages.size()) - 1);
        while (pages.CanGoBack()) {
            pages.GoBack();
        }
        EXPECT_EQ(pages.FilesOnPage(), c.pages.front());
    }
}

TEST(TemplatePages, ARefreshKeepsThePageEvenWhenItIsNowEmpty) {
    TemplatePages pages;
    pages.SetFileNames(Names(7));
    // The pages move to the second page of seven names. After the list shrinks to three, that page
    // index is kept though the page is now empty; forward is refused and back shows the three
    // names.
    ASSERT_TRUE(pages.GoForward());
    pages.SetFileNames(Names(3));
    EXPECT_EQ(pages.PageIndex(), 1);
    EXPECT_TRUE(pages.FilesOnPage().isEmpty());
    EXPECT_FALSE(pages.GoForward());
    pages.GoBack();
    EXPECT_EQ(pages.FilesOnPage(), Names(3));
}

TEST_F(TemplateLibraryTest, TheFolderListsTemplatesOnlyByName) {
    for (const char* name : {"b.dst", "a.dst", "c.dsn", "d.DST.bak"}) {
        WriteTemplate(folder.path(), QString::fromLatin1(name));
    }
    // Only names ending in lower-case .dst are listed, and they come sorted: a before b though b
    // was written first. c.dsn and d.DST.bak are left out.
    EXPECT_EQ(FindTemplateFiles(folder.path()), (QStringList{"a.dst", "b.dst"}));
    EXPECT_TRUE(FindTemplateFiles(PathOf(QStringLiteral("missing"))).isEmpty());
    // TemplateFilePath appends .dst to the bare name inside the folder.
    EXPECT_EQ(TemplateFilePath(folder.path(), QStringLiteral("a")), PathOf(QStringLiteral("a.dst")));
}

TEST_F(TemplateLibraryTest, AThumbnailIsTheFirstThumbPictureStretchedOverTheBarsSize) {
    const QColor colour(20, 120, 220);
    const QImage thumbnail = ReadTemplateThumbnail(
        WriteTemplate(folder.path(), QStringLiteral("blue.dst"), ThumbnailKind::Png, colour));
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(thumbnail.size(), kTemplateThumbnailSize);
    // The stored PNG is 96 x 28, yet the far point (191, 55) and the middle both read the single
    // colour. So the picture was stretched over kTemplateThumbnailSize rather than drawn at its
    // own size.
    for (const QPoint at : {QPoint(0, 0), QPoint(191, 55), QPoint(96, 28)}) {
        EXPECT_EQ(thumbnail.pixelColor(at), colour) << at.x() << ',' << at.y();
    }
}

TEST_F(TemplateLibraryTest, TemplatesWithoutAReadableThumbnailHaveNoneAndSayNothing) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each case must give a null image and raise no message. The cases are: no thumbnail, a
    // thumbnail that is no picture, a PNG under a root of another name, a thumbnail typed
    // METAFILE, bytes that are not XML, and an empty file.
    const Case cases[] = {
        {"missing thumbnail", TemplateXml(ThumbnailKind::Missing, Qt::red, {})},
        {"undecodable picture", TemplateXml(ThumbnailKind::Undecodable, Qt::red, {})},
        {"other root", TemplateXml(ThumbnailKind::WrongRoot, Qt::red, {})},
        {"metafile thumbnail",
         "<CorvessaSheets><CorvessaThumb type='METAFILE'><BASE64>AAAA</BASE64></CorvessaThumb>"
         "</CorvessaSheets>"},
        {"not xml", QByteArray("BZ not a container")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteTestFile(PathOf(QStringLiteral("t.dst")), c.bytes);
        EXPECT_TRUE(ReadTemplateThumbnail(path).isNull());
    }
    EXPECT_TRUE(ReadTemplateThumbnail(PathOf(QStringLiteral("absent.dst"))).isNull());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(TemplateLibraryTest, ApplyingAddsTheTemplatesObjectsAsOneStepAndRemembersThePath) {
    COrvikMultiDoc design;
    LoadDesign(design, RectangleElement(QStringLiteral("姓名")));
    COrvikDoc& card = *design.ActiveCard();
    const QString path = WriteTemplate(folder.path(), QStringLiteral("gold.dst"),
                                       ThumbnailKind::Png, Qt::yellow,
                                       RectangleElement(QString()) + RectangleElement("职务"));

    // AppendTemplateObjects is the merge step handed in. The template's two objects follow the
    // card's own 姓名 in file order, and each now reports the card as its document.
    ASSERT_TRUE(ApplyTemplateFile(design, path, AppendTemplateObjects));
    EXPECT_EQ(design.TemplatePath, path);
    EXPECT_EQ(ObjectNames(card), (QStringList{"姓名", "", "职务"}));
    for (const auto& object : card.Objects()) {
        EXPECT_EQ(object->Document(), &card);
    }
    // One StepBack removes both added objects, so the apply was recorded as a single step.
    card.StepBack();
    EXPECT_EQ(ObjectNames(card), QStringList{"姓名"});
}

TEST_F(TemplateLibraryTest, AnUnreadableTemplateChangesNothingButThePath) {
    COrvikMultiDoc design;
    LoadDesign(design, RectangleElement(QStringLiteral("姓名")));
    const QString path = WriteTestFile(PathOf(QStringLiteral("broken.dst")), "BA broken");
    bool merged = false;
    EXPECT_FALSE(ApplyTemplateFile(design, path,
                                   [&merged](COrvikDoc&, COrvikDoc::ObjectList) { merged = true; }));
    EXPECT_FALSE(merged);
    EXPECT_EQ(design.TemplatePath, path);
    EXPECT_EQ(ObjectNames(*design.ActiveCard()), QStringList{"姓名"});
}

TEST_F(TemplateLibraryTest, EditModeNamesAndUnnamesTheCurrentCardsArtworkAfterTellingThePanel) {
    COrvikMultiDoc design;
    LoadXml(design, "<CorvessaSheets><Corvessa><NAME>a</NAME>" + RectangleElement(QString()) +
                        RectangleElement(QStringLiteral("姓名")) +
                        RectangleElement(QStringLiteral("_tmpl")) + RectangleElement(QString()) +
                        "</Corvessa><Corvessa><NAME>b</NAME>" + RectangleElement(QString()) +
                        RectangleElement(QStringLiteral("_tmpl")) + "</Corvessa></CorvessaSheets>");
    ASSERT_EQ(design.CardCount(), 2);
    COrvikDoc& current = *design.ActiveCard();
    const COrvikDoc& other = *design.Card(1);
    // Edit mode is process-wide state, so it is switched off first and each toggle is measured
    // from there.
    SetTemplateEditMode(false);

    std::vector<std::pair<bool, QStringList>> heard;
    // The hook stores the mode and the card's names at the moment the panel is told. The first
    // entry matching the names before any change shows the panel hears before the renaming.
    const ScopedHook<TemplateEditModeHandler> panel(&ProcessHooks::templateEditMode, [&](bool on) {
        heard.emplace_back(on, ObjectNames(current));
    });
    const QStringList before = ObjectNames(current);

    ToggleTemplateEditMode(current);
    EXPECT_TRUE(TemplateEditMode());
    // Turning the mode on names every unnamed object _tmpl and leaves named ones alone.
    EXPECT_EQ(ObjectNames(current), (QStringList{"_tmpl", "姓名", "_tmpl", "_tmpl"}));

    ToggleTemplateEditMode(current);
    EXPECT_FALSE(TemplateEditMode());
    // Every "_tmpl" goes, also the one the card had before.
    EXPECT_EQ(ObjectNames(current), (QStringList{"", "姓名", "", ""}));

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(true, before));
    EXPECT_FALSE(heard[1].first);
    // Only the current card is renamed; the second card keeps both of its names.
    EXPECT_EQ(ObjectNames(other), (QStringList{"", "_tmpl"}));
}

TEST_F(TemplateLibraryTest, AFileThatCannotBeRemovedIsReported) {
    const QString path = WriteTemplate(folder.path(), QStringLiteral("a.dst"));
    // An existing file is removed without any message. Removing it again fails and raises exactly
    // one message, which contains the path.
    EXPECT_TRUE(RemoveTemplateFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(RemoveTemplateFile(path));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(path));
}
