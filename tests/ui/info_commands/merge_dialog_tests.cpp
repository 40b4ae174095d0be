/*
 * Checks the merge preview and its dialog against a fixed two-sheet workbook, copied into a
 * temporary folder beside a photo folder. The fixture also writes a template with three text
 * fields and one picture to card.dst. MergePreview reads the list against the design's
 * TemplatePath, maps template fields to columns, and gathers records, counts and per-line
 * problems. CDlgMerge shows one preview as a field table, a problem list, a rendered card for the
 * current record and a sheet chooser, and rereads the preview when another sheet is chosen. The
 * tests also check that previewing or browsing adds no card to the design.
 */
#include "base/services/user_messages.h"
#include "carddata/batch/merge_preview.h"
#include "carddata/card_fixture.h"
#include "carddata/photo_folder.h"
#include "objects/kinds/draw_meta_file.h"
#include "ui/info_commands/dlg_merge.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The list LibreOffice wrote (staff.xlsx) beside its photos, and a template
// with the fields 姓名, 手机 and 地址1 and the picture 照片.
class MergeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir root(folder.path());
        // The photos and the workbook share one temporary folder. Each test gives that folder,
        // with a trailing slash, to the preview as its base path.
        ASSERT_TRUE(WritePhotoFolder(root));
        list = root.filePath(QStringLiteral("staff.xlsx"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVESSA_LIST_DATA_DIR "/staff.xlsx"), list));

        COrvikMultiDoc templateDesign;
        COrvikDoc& card = templateDesign.AppendNewCard();
        // The rectangle named _tmpl is not among the fields the preview reports. Only the three
        // named texts and the picture are.
        AddRectangle(card, QStringLiteral("_tmpl"));
        AddText(card, QStringLiteral("姓名"), QStringLiteral("name"), 200);
        AddText(card, QStringLiteral("手机"), QStringLiteral("mobile"), 300);
        AddText(card, QStringLiteral("地址1"), QStringLiteral("address"), 400);
        auto picture = std::make_unique<CDrawMetaFile>(&card);
        picture->SetName(QStringLiteral("照片"));
        picture->SetCornerA(DesignPoint{20, 100});
        picture->SetCornerB(DesignPoint{160, 260});
        // The picture is given image data before it is written. Setup stops if the image file
        // cannot be read.
        ASSERT_TRUE(
            picture->SetImageFromFile(QStringLiteral(CORVESSA_PICTURE_DATA_DIR "/logo.png")));
        card.Add(std::move(picture));
        const QString templatePath = root.filePath(QStringLiteral("card.dst"));
        // The template lives only on disk. The design under test keeps one empty card of its own
        // and reaches the template through TemplatePath.
        ASSERT_TRUE(WriteToFile(templateDesign, templatePath, TextForm::Text, PrintCheck::Skip));
        design.AppendNewCard();
        design.TemplatePath = templatePath;
    }

    QTemporaryDir folder;
    QString list;
    COrvikMultiDoc design;
};

TEST_F(MergeDialogTest, ThePreviewMapsFieldsToColumnsAndFindsTheProblems) {
    const MergePreview preview(design, list, folder.path() + QLatin1Char('/'));
    ASSERT_TRUE(preview.Read());
    std::vector<std::tuple<QString, bool, bool>> fields;
    // Reduces each MergeField to its name, picture flag and filled flag, so the whole list
    // compares in one expectation.
    for (const MergeField& field : preview.Fields()) {
        fields.emplace_back(field.name, field.picture, field.filled);
    }
    // 地址1 finds no column and is not filled. 照片 is a picture field filled from a column of the
    // list.
    EXPECT_EQ(fields,
              (std::vector<std::tuple<QString, bool, bool>>{{QStringLiteral("姓名"), false, true},
                                                            {QStringLiteral("手机"), false, true},
                                                            {QStringLiteral("地址1"), false, false},
                                                            {QStringLiteral("照片"), true, true}}));
    // Lists the workbook columns that no template field takes.
    EXPECT_EQ(preview.UnusedColumns(),
              (QStringList{QStringLiteral("职位"), QStringLiteral("入职")}));
    EXPECT_EQ(preview.RecordCount(), 3);
    EXPECT_EQ(preview.SkippedCount(), 0);
    EXPECT_EQ(preview.EmptyCardCount(), 0);
    ASSERT_EQ(preview.Problems().size(), 1U);
    EXPECT_EQ(preview.Problems()[0].line, 4);
    EXPECT_TRUE(preview.Problems()[0].text.contains(QStringLiteral("photos/missing.png")));
    EXPECT_EQ(design.CardCount(), 1) << "the preview adds no card";
    EXPECT_FALSE(design.IsModified());
}

TEST_F(MergeDialogTest, TheRecordBrowserDrawsEachRecordsCard) {
    MergePreview preview(design, list, folder.path() + QLatin1Char('/'));
    CDlgMerge dialog(preview, nullptr);
    // The size leaves room for the card picture, which must be at least kCardWidth wide.
    dialog.resize(1000, 700);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    auto* table = dialog.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    // One table row per field, in the order Fields() gives. Column 1 names the source, or 无 when
    // there is none, and a picture field names its picture column.
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("地址1"));
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("无"));
    EXPECT_EQ(table->item(3, 0)->text(), QStringLiteral("照片（图片）"));
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("图片列“照片”"));
    // The problem list holds the single missing-photo problem.
    EXPECT_EQ(dialog.findChild<QListWidget*>()->count(), 1);

    // The card label is the one showing a picture.
    const auto cardPicture = [&dialog] {
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) {
                return label->pixmap().toImage();
            }
        }
        return QImage();
    };
    ASSERT_EQ(dialog.CurrentRecord(), 0);
    const QImage first = cardPicture();
    ASSERT_FALSE(first.isNull());
    EXPECT_GE(first.width(), CDlgMerge::kCardWidth);
    // Only when this environment variable names a folder is a screenshot of the dialog saved
    // there.
    if (const QByteArray shots = qgetenv("CORVESSA_TEST_SHOTS"); !shots.isEmpty()) {
        dialog.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/merge-dialog.png"));
    }

    // Clicks every button labelled 下一条; the expectation below needs exactly one step forward.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("下一条")) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    EXPECT_EQ(dialog.CurrentRecord(), 1);
    EXPECT_NE(cardPicture(), first) << "another record draws another card";
    // FindRecord jumps to a record holding the text. 王 lands on record 2, then 张 returns to record
    // 0, whose card redraws pixel for pixel like the first image.
    dialog.FindRecord(QStringLiteral("王"));
    EXPECT_EQ(dialog.CurrentRecord(), 2);
    dialog.FindRecord(QStringLiteral("张"));
    EXPECT_EQ(dialog.CurrentRecord(), 0);
    EXPECT_EQ(cardPicture(), first);
    EXPECT_EQ(design.CardCount(), 1) << "browsing adds no card";
}

// The label of the dialog whose text holds text; null when none does.
QLabel* LabelHolding(const QWidget& dialog, const QString& text) {
    // Matches by substring, so a label with more text around the searched text is found, and the
    // first such label is returned.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().contains(text)) {
            return label;
        }
    }
    return nullptr;
}

TEST_F(MergeDialogTest, AWorkbookOfSeveralSheetsOffersThemAndAChosenSheetIsShown) {
    MergePreview preview(design, list, folder.path() + QLatin1Char('/'));
    CDlgMerge dialog(preview, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The only combo box is the sheet chooser. It is visible because the workbook has two sheets,
    // and the first sheet is chosen at the start.
    auto* sheets = dialog.findChild<QComboBox*>();
    ASSERT_NE(sheets, nullptr);
    EXPECT_TRUE(sheets->isVisible());
    ASSERT_EQ(sheets->count(), 2);
    EXPECT_EQ(sheets->itemText(0), QStringLiteral("员工"));
    EXPECT_EQ(sheets->itemText(1), QStringLiteral("备用"));
    EXPECT_EQ(sheets->currentText(), QStringLiteral("员工"));

    sheets->setFocus();
    // Down moves the chooser to the second sheet. The preview rereads at once, so Sheet,
    // RecordCount and the labels follow the keypress.
    QTest::keyClick(sheets, Qt::Key_Down);
    EXPECT_EQ(preview.Sheet(), QStringLiteral("备用"));
    EXPECT_EQ(preview.RecordCount(), 1);
    EXPECT_NE(LabelHolding(dialog, QStringLiteral("赵六")), nullptr) << "the sheet's record";
    EXPECT_NE(LabelHolding(dialog, QStringLiteral("共 1 条记录")), nullptr);
    auto* table = dialog.findChild<QTableWidget*>();
    ASSERT_EQ(table->rowCount(), 4);
    // The second sheet lacks the 手机 column, so that row now reads 无. Its one record has no
    // problem, so the problem list is hidden.
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("无")) << "the sheet has no 手机 column";
    EXPECT_FALSE(dialog.findChild<QListWidget*>()->isVisible()) << "its record has no problem";

    // A sheet that cannot be read is told in place of the counts, and
    // nothing can be made of it.
    dialog.ChooseSheet(QStringLiteral("没有"));
    EXPECT_FALSE(preview.Read());
    EXPECT_EQ(preview.RecordCount(), 0);
    EXPECT_NE(LabelHolding(dialog, SpreadsheetSheetMissingMessage(QStringLiteral("没有"))),
              nullptr);
    QPushButton* ok = nullptr;
    // Keeps the last button whose text is 确定, or null when there is none.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        ok = button->text() == QStringLiteral("确定") ? button : ok;
    }
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());
    // Choosing a readable sheet again restores its three records and enables 确定.
    dialog.ChooseSheet(QStringLiteral("员工"));
    EXPECT_EQ(preview.RecordCount(), 3);
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(MergeDialogTest, AListOfOneSheetOffersNoSheets) {
    const QString csv = QDir(folder.path()).filePath(QStringLiteral("list.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A UTF-8 list of two columns: a header, a line of commas only, and one record.
    file.write(QStringLiteral("姓名,手机\n,\n甲,1\n").toUtf8());
    file.close();
    MergePreview preview(design, csv, folder.path() + QLatin1Char('/'));
    CDlgMerge dialog(preview, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A CSV has no sheets, so the chooser is hidden and the preview's Sheet stays empty.
    EXPECT_FALSE(dialog.findChild<QComboBox*>()->isVisible());
    EXPECT_TRUE(preview.Sheet().isEmpty());
}

} // namespace
