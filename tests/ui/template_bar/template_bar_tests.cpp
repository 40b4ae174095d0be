/*
 * Tests the template bar against a temporary folder of template files it writes itself. The bar
 * pages through the templates five at a time and shows each page in reverse order. Pressing Next
 * on the last page opens the vendor's template web page instead of moving on. Templates are
 * applied to the current card by a double-click or from the context menu, and deleting one asks
 * first. Opening URLs, yes/no questions and user messages go through process hooks, which the
 * fixture replaces with recorders. The `answer` field sets what each question returns.
 */
#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/url_opener.h"
#include "base/services/user_messages.h"
#include "carddata/template_files.h"
#include "carddata/weblinks/vendor_pages.h"
#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"
#include "ui/template_bar/dlg_temp_list.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Returns the item texts in the order the list shows them.
QStringList ShownNames(const CDlgTempList& bar) {
    QStringList names;
    for (int i = 0; i < bar.List()->count(); ++i) {
        names << bar.List()->item(i)->text();
    }
    return names;
}

// A template bar over a folder of its own, shown, with the pages it opens
// and the questions and messages it puts recorded.
class TemplateBarTest : public ::testing::Test {
protected:
    // Templates t1 to t<count>, those in unreadable without a thumbnail.
    void WriteTemplates(int count, const QList<int>& unreadable = {}) {
        for (int i = 1; i <= count; ++i) {
            WriteTemplate(folder.path(), QStringLiteral("t%1.dst").arg(i),
                          unreadable.contains(i) ? ThumbnailKind::Missing : ThumbnailKind::Png,
                          QColor(i * 30, 100, 200), RectangleElement(QStringLiteral("n%1").arg(i)));
        }
    }

    // The design provider returns null while `withDesign` is false, so a test can take the design
    // window away after the bar is built.
    std::unique_ptr<CDlgTempList> MakeBar() {
        auto bar = std::make_unique<CDlgTempList>(
            folder.path(), [this] { return withDesign ? &design : nullptr; },
            AppendTemplateObjects);
        bar->resize(1200, 120);
        bar->show();
        return bar;
    }

    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    QListWidgetItem* ItemNamed(const CDlgTempList& bar, const QString& name) {
        const QList<QListWidgetItem*> found = bar.List()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }

    // Sends a click before the double-click, so the viewport gets the press and release that come
    // before a real double-click.
    void DoubleClick(CDlgTempList& bar, QListWidgetItem* item) {
        QWidget* viewport = bar.List()->viewport();
        const QPoint at = bar.List()->visualItemRect(item).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    }

    QTemporaryDir folder;
    COrvikMultiDoc design;
    bool withDesign = true;
    QList<QUrl> opened;
    // Keeps each URL the bar asks to open and reports that it was opened.
    const ScopedHook<UrlOpener> opener{&ProcessHooks::urlOpener, [this](const QUrl& url) {
                                           opened << url;
                                           return true;
                                       }};
    bool answer = true;
    QStringList questions;
    const ScopedHook<UserQuestionHandler> asking{&ProcessHooks::userQuestion,
                                                 [this](const QString& text) {
                                                     questions << text;
                                                     return answer;
                                                 }};
    QStringList messages;
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage, [this](const QString& text, MessageIcon) { messages << text; }};
};

} // namespace

TEST_F(TemplateBarTest, SevenTemplatesShowFiveThenTwoEachPageReversedThenTheWebPage) {
    WriteTemplates(7);
    const std::unique_ptr<CDlgTempList> bar = MakeBar();
    // Seven templates with five per page: the first page is t1 to t5 in reverse order, and the
    // second page holds the remaining t6 and t7.
    EXPECT_EQ(ShownNames(*bar), (QStringList{"t5", "t4", "t3", "t2", "t1"}));
    EXPECT_FALSE(bar->PreviousButton()->isEnabled());
    EXPECT_EQ(bar->List()->iconSize(), QSize(192, 56));

    Click(bar->NextButton());
    EXPECT_EQ(ShownNames(*bar), (QStringList{"t7", "t6"}));
    EXPECT_TRUE(bar->PreviousButton()->isEnabled());
    EXPECT_TRUE(opened.isEmpty());

    Click(bar->NextButton());
    // Next on the last page opens the template web page once and leaves the list on that page.
    EXPECT_EQ(opened, QList<QUrl>{VendorTemplatePage(COrvikRegistry())});
    EXPECT_EQ(opened.front().toString(),
              QStringLiteral("https://www.corvessa.example/template.php?from=client"));
    EXPECT_EQ(ShownNames(*bar), (QStringList{"t7", "t6"}));

    Click(bar->PreviousButton());
    EXPECT_EQ(ShownNames(*bar), (QStringList{"t5", "t4", "t3", "t2", "t1"}));
    EXPECT_FALSE(bar->PreviousButton()->isEnabled());
}

TEST_F(TemplateBarTest, WithoutTemplatesTheNextButtonOpensTheWebPage) {
    const std::unique_ptr<CDlgTempList> bar = MakeBar();
    EXPECT_EQ(bar->List()->count(), 0);
    EXPECT_FALSE(bar->PreviousButton()->isEnabled());
    Click(bar->NextButton());
    // With an empty folder there is a single page, so the first Next already opens the web page.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(TemplateBarTest, UnreadableTemplatesAreLeftOutButCountInThePaging) {
    WriteTemplates(7, {3});
    const std::unique_ptr<CDlgTempList> bar = MakeBar();
    // t3 has no thumbnail and is left out, but it still takes a place in the first page of five,
    // so the second page is still t7 and t6. No message is shown for it.
    EXPECT_EQ(ShownNames(*bar), (QStringList{"t5", "t4", "t2", "t1"}));
    Click(bar->NextButton());
    EXPECT_EQ(ShownNames(*bar), (QStringList{"t7", "t6"}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TemplateBarTest, DoubleClickAppliesTheTemplateToTheCurrentCard) {
    WriteTemplates(2);
    design.NewDocument();
    const std::unique_ptr<CDlgTempList> bar = MakeBar();
    DoubleClick(*bar, ItemNamed(*bar, QStringLiteral("t2")));

    const COrvikDoc& card = *design.ActiveCard();
    ASSERT_EQ(card.Objects().size(), 1u);
    EXPECT_EQ(card.Objects().front()->Name(), QStringLiteral("n2"));
    // Applying a template also records its file path on the document.
    EXPECT_EQ(design.TemplatePath, QDir(folder.path()).filePath(QStringLiteral("t2.dst")));

    // Without a design window nothing happens.
    withDesign = false;
    DoubleClick(*bar, ItemNamed(*bar, QStringLiteral("t1")));
    EXPECT_EQ(card.Objects().size(), 1u);
}

TEST_F(TemplateBarTest, TheContextMenuAppliesAndDeletesAfterTheQuestion) {
    WriteTemplates(3);
    design.NewDocument();
    const std::unique_ptr<CDlgTempList> bar = MakeBar();
    bar->List()->setCurrentItem(ItemNamed(*bar, QStringLiteral("t1")));

    const std::unique_ptr<QMenu> menu = bar->MakeContextMenu();
    const QList<QAction*> items = menu->actions();
    // The menu holds apply, a separator and delete, in that order.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("应用模板"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QStringLiteral("删除模板"));

    items[0]->trigger();
    ASSERT_EQ(design.ActiveCard()->Objects().size(), 1u);
    EXPECT_EQ(design.ActiveCard()->Objects().front()->Name(), QStringLiteral("n1"));

    // The first delete is refused, so the file stays. The second is accepted, so the file is
    // removed and the list drops t1.
    answer = false;
    items[2]->trigger();
    EXPECT_EQ(questions, QStringList{"确定要删除这个模板吗?"});
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("t1.dst"))));

    answer = true;
    items[2]->trigger();
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("t1.dst"))));
    EXPECT_EQ(ShownNames(*bar), (QStringList{"t3", "t2"}));

    // Nothing selected: the question comes, nothing is deleted.
    bar->List()->clearSelection();
    // The command still reports that it was handled.
    EXPECT_TRUE(bar->OnCommand(kCommandDeleteTemplate));
    EXPECT_EQ(ShownNames(*bar), (QStringList{"t3", "t2"}));
}

TEST_F(TemplateBarTest, RefreshRereadsTheFolderAndKeepsThePage) {
    WriteTemplates(7);
    const std::unique_ptr<CDlgTempList> bar = MakeBar();
    Click(bar->NextButton());
    for (const char* name : {"t6.dst", "t7.dst"}) {
        QFile::remove(QDir(folder.path()).filePath(QString::fromLatin1(name)));
    }
    WriteTemplate(folder.path(), QStringLiteral("t0.dst"));
    // After the refresh the folder holds t0 to t5, six templates. The bar stays on page index 1,
    // which now holds only the sixth, t5, and page 0 shows t0 to t4 in reverse order.
    EXPECT_TRUE(bar->OnCommand(kCommandRefreshTemplates));
    EXPECT_EQ(bar->Pages().PageIndex(), 1);
    EXPECT_EQ(ShownNames(*bar), QStringList{"t5"});
    Click(bar->PreviousButton());
    EXPECT_EQ(ShownNames(*bar), (QStringList{"t4", "t3", "t2", "t1", "t0"}));
}
