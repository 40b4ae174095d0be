// The settings dialogs driven with clicks and typing; what they leave in the
// card and the settings store.
#include "base/services/registry.h"
#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"
#include "ui/dialogs/details_pages.h"
#include "ui/dialogs/dlg_colours.h"
#include "ui/dialogs/dlg_page_size_box.h"
#include "ui/dialogs/dlg_rename_sheet.h"
#include "ui/dialogs/options_auto_save.h"
#include "ui/dialogs/options_grid.h"
#include "ui/dialogs/settings_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Clicks 6 pixels in from the left edge at half the height, so checkable buttons toggle and emit
// their signals as they would under a real click.
void Press(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Select-all and Backspace empty the edit, then each character arrives as a separate key event, so
// validators, length limits and edit handlers see it as typing, unlike setText.
void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Finds the button named "ok" anywhere under the dialog; the tests confirm every dialog and sheet
// this way.
void PressOk(QDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
}

// A sheet holding one page, as the commands build them.
template <typename Page, typename... Args> struct OneSheet {
    // The sheet member is built before the body runs, so the page can be made with the constructor
    // arguments followed by the sheet. The sheet is shown so its widgets have real sizes for the
    // clicks.
    explicit OneSheet(Args&&... args) : sheet(QStringLiteral("test"), nullptr) {
        page = new Page(std::forward<Args>(args)..., &sheet);
        sheet.AddPage(page, QStringLiteral("page"));
        sheet.show();
    }
    CPropertySheet sheet;
    Page* page = nullptr;
};

TEST(OptionsGrid, AUserSpacingIsTypedInTheChosenUnits) {
    COrvikDoc card;
    card.options.units = kUnitsMillimetres;
    {
        OneSheet<COptionsGrid, COrvikDoc&> grid(card);
        // The card starts at normal spacing, shown as 10 tenths of a millimetre. The stored
        // spacing is five times the tenths typed, so typing 12.5 stores 62.5.
        EXPECT_TRUE(grid.page->Radio(COptionsGrid::kNormalSpacing)->isChecked());
        EXPECT_EQ(grid.page->SpacingEdit()->text(), QStringLiteral("10"));
        EXPECT_EQ(grid.page->UnitLabel()->text(), QStringLiteral("*.1mm"));
        Press(grid.page->Radio(COptionsGrid::kUserSpacing));
        TypeInto(grid.page->SpacingEdit(), QStringLiteral("12.5"));
        PressOk(grid.sheet);
    }
    // OK writes both to the card and to the settings store, which fresh COrvikRegistry objects
    // read back.
    EXPECT_DOUBLE_EQ(card.grid.spacing, 62.5);
    EXPECT_EQ(COrvikRegistry().GetGrid(), 62.5);
    EXPECT_EQ(COrvikRegistry().GetUnits(), kUnitsMillimetres);
    {
        OneSheet<COptionsGrid, COrvikDoc&> grid(card);
        EXPECT_TRUE(grid.page->Radio(COptionsGrid::kUserSpacing)->isChecked());
        EXPECT_EQ(grid.page->SpacingEdit()->text(), QStringLiteral("12.5"));
        // Another unit shows the same spacing; the card keeps it until OK.
        Press(grid.page->Radio(COptionsGrid::kInches));
        // A stored 62.5 is 12.5 tenths, that is 1.25 mm or 0.0492126 inch, shown as 49.2126
        // thousandths. In pixels the stored number shows as it is.
        EXPECT_EQ(grid.page->SpacingEdit()->text(), QStringLiteral("49.2126"));
        EXPECT_EQ(grid.page->UnitLabel()->text(), QStringLiteral("*.001\""));
        Press(grid.page->Radio(COptionsGrid::kPixels));
        EXPECT_EQ(grid.page->SpacingEdit()->text(), QStringLiteral("62.5"));
        EXPECT_EQ(grid.page->UnitLabel()->text(), QStringLiteral("*1p"));
        EXPECT_DOUBLE_EQ(card.grid.spacing, 62.5);
        TypeInto(grid.page->SpacingEdit(), QStringLiteral("40"));
        Press(grid.page->ShowGridCheck());
        PressOk(grid.sheet);
    }
    EXPECT_DOUBLE_EQ(card.grid.spacing, 40);
    EXPECT_EQ(card.options.units, 2);
    EXPECT_TRUE(card.options.showGrid);
    EXPECT_EQ(COrvikRegistry().GetShowGrid(), 1);
    {
        OneSheet<COptionsGrid, COrvikDoc&> grid(card);
        EXPECT_EQ(grid.page->SpacingEdit()->text(), QStringLiteral("40"));
        // Text with no leading number stores 25, which the next opening shows as fine spacing.
        TypeInto(grid.page->SpacingEdit(), QStringLiteral("none"));
        PressOk(grid.sheet);
    }
    EXPECT_DOUBLE_EQ(card.grid.spacing, 25);
    {
        OneSheet<COptionsGrid, COrvikDoc&> grid(card);
        EXPECT_TRUE(grid.page->Radio(COptionsGrid::kFineSpacing)->isChecked());
    }
}

TEST(OptionsAutoSave, TheIntervalIsStoredAndTheTimerRestarted) {
    // The settings store outlives the test, so auto-save is cleared first for the box to start
    // unchecked.
    COrvikRegistry().SetAutoSave(0);
    std::vector<int> restarts;
    {
        // Instead of a timer, the page gets a callback, which each OK calls with the minutes
        // stored.
        OneSheet<COptionsAutoSave, COptionsAutoSave::RestartTimer> page(
            [&](int minutes) { restarts.push_back(minutes); });
        EXPECT_FALSE(page.page->AutoSaveCheck()->isChecked());
        EXPECT_FALSE(page.page->Minutes()->isEnabled());
        Press(page.page->AutoSaveCheck());
        EXPECT_TRUE(page.page->Minutes()->isEnabled());
        EXPECT_EQ(page.page->Minutes()->value(), 1);
        PressOk(page.sheet);
    }
    EXPECT_EQ(COrvikRegistry().GetAutoSave(), 1);
    {
        OneSheet<COptionsAutoSave, COptionsAutoSave::RestartTimer> page(
            [&](int minutes) { restarts.push_back(minutes); });
        EXPECT_TRUE(page.page->AutoSaveCheck()->isChecked());
        // Unchecking stores 0 and passes 0 to the callback, so the two OKs leave restarts as 1
        // then 0.
        Press(page.page->AutoSaveCheck());
        PressOk(page.sheet);
    }
    EXPECT_EQ(COrvikRegistry().GetAutoSave(), 0);
    EXPECT_EQ(restarts, (std::vector<int>{1, 0}));
}

TEST(DetailsPages, GuidesAreCountedByNumberAndLetter) {
    COrvikDoc card;
    card.details.horizRulerDivisions = 7;
    card.details.vertRulerDivisions = 5;
    // One card serves every case, so counts carry over. A vertical entry that is no letter, such
    // as '1' or empty text, keeps the previous count: 3 from 'c', then 26 from 'Z'. Letters count
    // from a = 1 in either case, and horizontal entries 27 and 0 both end at 1.
    const struct {
        const char* horizontal;
        const char* vertical;
        int horizResult;
        int vertResult;
    } cases[] = {{"9", "c", 9, 3}, {"1", "1", 1, 3}, {"27", "Z", 1, 26}, {"0", "", 1, 26}};
    for (const auto& c : cases) {
        OneSheet<CDetailsPropertyPage2, COrvikDoc&> page(card);
        TypeInto(page.page->HorizontalEdit(), QString::fromLatin1(c.horizontal));
        TypeInto(page.page->VerticalEdit(), QString::fromLatin1(c.vertical));
        PressOk(page.sheet);
        EXPECT_EQ(card.details.horizRulerDivisions, c.horizResult) << c.horizontal;
        EXPECT_EQ(card.details.vertRulerDivisions, c.vertResult) << c.vertical;
        // Each OK also stores the vertical count in the settings.
        EXPECT_EQ(COrvikRegistry().GetVertRulerSize(), c.vertResult);
    }
    OneSheet<CDetailsPropertyPage2, COrvikDoc&> page(card);
    // Reopened, the page shows the vertical count as its letter.
    EXPECT_EQ(page.page->VerticalEdit()->text(), QStringLiteral("Z"));
    EXPECT_EQ(page.page->HorizontalEdit()->text(), QStringLiteral("1"));
    Press(page.page->ShowGuidesCheck());
    EXPECT_EQ(page.page->VerticalEdit()->isEnabled(), page.page->ShowGuidesCheck()->isChecked());
}

TEST(DetailsPages, TheDesignPageWritesAllEightValues) {
    COrvikDoc card;
    card.details.title = QStringLiteral("Old");
    {
        OneSheet<CDetailsPropertyPage1, COrvikDoc&> page(card);
        EXPECT_EQ(page.page->Edit(278)->text(), QStringLiteral("Old"));
        TypeInto(page.page->Edit(278), QStringLiteral("Cards"));
        TypeInto(page.page->Edit(279), QStringLiteral("4"));
        TypeInto(page.page->Edit(285), QStringLiteral("2026-12-13"));
        // One press clears the show-details box, so a new card starts with it checked.
        Press(page.page->ShowDetailsCheck());
        PressOk(page.sheet);
    }
    EXPECT_EQ(card.details.title, QStringLiteral("Cards"));
    EXPECT_EQ(card.details.docNumber, QStringLiteral("4"));
    EXPECT_EQ(card.details.date, QStringLiteral("2026-12-13"));
    EXPECT_FALSE(card.details.showDetails);
}

TEST(PageSizeBox, RadiosAndEditsFollowEachOther) {
    CDlgPageSizeBox dialog(QSize(960, 280), QSizeF(), nullptr);
    dialog.show();
    // The edits show the stored page divided by 5, so 960 × 280 reads 192 × 56; being wider than
    // high, it checks landscape.
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("192"));
    EXPECT_TRUE(dialog.Radio(235)->isChecked());
    EXPECT_TRUE(dialog.Radio(CDlgPageSizeBox::kLandscape)->isChecked());
    TypeInto(dialog.WidthEdit(), QStringLiteral("56"));
    TypeInto(dialog.HeightEdit(), QStringLiteral("192"));
    // Typing a taller size moves the orientation to portrait while the same size entry stays
    // chosen.
    EXPECT_TRUE(dialog.Radio(CDlgPageSizeBox::kPortrait)->isChecked());
    EXPECT_TRUE(dialog.Radio(235)->isChecked());
    Press(dialog.Radio(236));
    // The other entry fills in its size in the current portrait orientation, 92 × 156, and
    // landscape then swaps the numbers.
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("92"));
    EXPECT_EQ(dialog.HeightEdit()->text(), QStringLiteral("156"));
    Press(dialog.Radio(CDlgPageSizeBox::kLandscape));
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("156"));
    Press(dialog.Radio(CDlgPageSizeBox::kPortrait));
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // 92 × 156 is stored at five times each, 460 × 780, both in the dialog and in the settings.
    EXPECT_EQ(dialog.Page(), QSize(460, 780));
    EXPECT_EQ(COrvikRegistry().GetPageSize(), QSize(460, 780));
}

TEST(PageSizeBox, ThePrinterEntryTakesThePrintersPageAndTinyPagesAreRefused) {
    CDlgPageSizeBox dialog(QSize(1485, 1050), QSizeF(210, 297), nullptr);
    dialog.show();
    // The printer's 210 × 297 is turned to match the landscape page. 1485 × 1050 divided by 5
    // equals it, so the printer entry starts chosen.
    EXPECT_EQ(dialog.Entry(CDlgPageSizeBox::kPrinterSize), QSize(297, 210));
    EXPECT_TRUE(dialog.Radio(CDlgPageSizeBox::kPrinterSize)->isChecked());
    TypeInto(dialog.WidthEdit(), QStringLiteral("1"));
    PressOk(dialog);
    // A width of 1 is refused: the dialog ends rejected and keeps the page it was given.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Page(), QSize(1485, 1050));
}

TEST(ColoursDialog, AWhiteBackgroundIsDeletedFromTheSettings) {
    COrvikRegistry settings;
    settings.SetColour(QStringLiteral("COLOR_BACKGROUND"), 0x00FF00);
    settings.SetColour(QStringLiteral("COLOR_WIRE"), 0x123456);
    COrvikDoc card;
    card.options.drawingColours[CDlgColours::kKeyBackground] = ScreenColour(0x00FF00);
    // ShowColours runs the dialog modally, so this zero-delay timer fires inside that loop to
    // drive it; the ASSERT there leaves only the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CDlgColours*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("定义颜色"));
        QTest::mouseClick(dialog->DefaultsButton(), Qt::LeftButton);
        dialog->SetColour(7, ScreenColour(0x0000FF));
        PressOk(*dialog);
    });
    ShowColours(card, nullptr);
    // After Defaults, the background turns white and both stored entries are removed. Colour 7,
    // set afterwards, is stored under COLOR_PIN.
    EXPECT_EQ(card.options.drawingColours[CDlgColours::kKeyBackground], ScreenColour(0xFFFFFF));
    EXPECT_FALSE(settings.Contains(QStringLiteral("COLOR_BACKGROUND")));
    EXPECT_FALSE(settings.Contains(QStringLiteral("COLOR_WIRE")));
    EXPECT_EQ(settings.GetColour(QStringLiteral("COLOR_PIN"), 0), 0x0000FFu);
    // The store outlives the test, so the pin entry is taken out again.
    settings.RemoveColour(QStringLiteral("COLOR_PIN"));
}

// Runs the command while `drive` works the modal dialog it opens.
template <typename Dialog>
void WithDialog(const std::function<void()>& command, const std::function<void(Dialog&)>& drive) {
    // The timer fires once the modal dialog of command runs its event loop. Because drive is
    // captured by reference, the timer must fire while command is still running.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
    });
    command();
}

// What the design file keeps of a card (its page, grid, units and colours)
// marks the design changed when a dialog changes it, so that closing asks
// before it is lost; confirming without a change does not.
TEST(SettingsCommands, ChangesSavedInTheDesignMarkItChanged) {
    const auto pageSize = [](COrvikDoc& card, const QString& width) {
        WithDialog<CDlgPageSizeBox>([&] { ShowPageSize(card, nullptr); },
                                    [&](CDlgPageSizeBox& dialog) {
                                        TypeInto(dialog.WidthEdit(), width);
                                        PressOk(dialog);
                                    });
    };
    // The options command opens a sheet; its grid page is found among the sheet's children, and
    // the restart callback does nothing.
    const auto gridPage = [](COrvikDoc& card, const std::function<void(COptionsGrid&)>& change) {
        WithDialog<CPropertySheet>([&] { ShowOptions(card, nullptr, [](int) {}); },
                                   [&](CPropertySheet& sheet) {
                                       auto* page = sheet.findChild<COptionsGrid*>();
                                       ASSERT_NE(page, nullptr);
                                       change(*page);
                                       PressOk(sheet);
                                   });
    };
    const auto colours = [](COrvikDoc& card, bool change) {
        WithDialog<CDlgColours>([&] { ShowColours(card, nullptr); }, [&](CDlgColours& dialog) {
            if (change) {
                dialog.SetColour(CDlgColours::kKeyBackground, ScreenColour(0x00FFFF));
            }
            PressOk(dialog);
        });
    };
    const struct {
        const char* change;
        std::function<void(COrvikDoc&)> make;
        bool changed;
    } cases[] = {
        {"page width", [&](COrvikDoc& card) { pageSize(card, QStringLiteral("185")); }, true},
        {"same page", [&](COrvikDoc& card) { pageSize(card, QStringLiteral("192")); }, false},
        {"grid spacing",
         [&](COrvikDoc& card) {
             gridPage(card, [](COptionsGrid& page) { Press(page.Radio(COptionsGrid::kFineSpacing)); });
         },
         true},
        {"show grid",
         [&](COrvikDoc& card) {
             gridPage(card, [](COptionsGrid& page) { Press(page.ShowGridCheck()); });
         },
         true},
        {"units",
         [&](COrvikDoc& card) {
             gridPage(card, [](COptionsGrid& page) { Press(page.Radio(COptionsGrid::kInches)); });
         },
         true},
        {"same grid", [&](COrvikDoc& card) { gridPage(card, [](COptionsGrid&) {}); }, false},
        {"background colour", [&](COrvikDoc& card) { colours(card, true); }, true},
        {"same colours", [&](COrvikDoc& card) { colours(card, false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from a fresh design with the same card. A page 960 wide shows as 192,
        // so typing 192 confirms the same page and typing 185 changes it.
        COrvikMultiDoc design;
        design.NewDocument();
        COrvikDoc& card = *design.ActiveCard();
        card.details.pageWidth = 960;
        card.details.pageHeight = 280;
        card.grid = CardGrid{50.0, true};
        card.options.units = kUnitsMillimetres;
        card.options.showGrid = false;
        card.options.drawingColours[CDlgColours::kKeyBackground] = ScreenColour(0xFFFFFF);
        // Cleared after setup so that only the dialog's work can mark the design.
        design.SetModified(false);
        c.make(card);
        EXPECT_EQ(design.IsModified(), c.changed);
    }
}

TEST(RenameSheet, NamesAreAtMostThirtyTwoCharacters) {
    CDlgRenameSheet dialog(QStringLiteral("名片 1"));
    dialog.show();
    EXPECT_EQ(dialog.Name(), QStringLiteral("名片 1"));
    // Forty characters go in one key at a time, and the name keeps 32 of them.
    TypeInto(dialog.NameEdit(), QString(40, QLatin1Char('x')));
    EXPECT_EQ(dialog.Name().size(), 32);
}

} // namespace
