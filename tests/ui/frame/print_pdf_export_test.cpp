/*
 * Tests the export of print PDFs: the File menu command, which is enabled only with a design open,
 * and a full export checked with the external pdfinfo program. Other tests map the dialog's check
 * boxes and combo boxes to PdfPrintOptions, check that a long path is shown whole with Chinese
 * button texts, and check the message shown when the cards do not fit the sheet. The dialog tests
 * reach the widgets by object name through Child, and the tests that go through the frame answer
 * its modal dialog from a zero-delay timer.
 */
#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"
#include "render/pdf/pdf_layout.h"
#include "support/recorded_messages.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/print_pdf_export.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs pdfinfo on the file and waits up to 60 s. It returns the program's standard output, which
// is empty if the program prints nothing.
QString PdfInfo(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Finds a descendant widget of the given type by object name; returns null when there is none.
template <typename Widget> Widget* Child(QWidget& dialog, const char* name) {
    return dialog.findChild<Widget*>(QString::fromLatin1(name));
}

} // namespace

TEST(PrintPdfExport, TheFileMenuCommandWritesTheSheetsChosenInItsDialog) {
    COrvikRegistry registry;
    CMainFrame frame(registry);
    QAction* command = frame.CommandAction(kCommandExportPrintPdf);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("导出印刷PDF..."));
    EXPECT_TRUE(frame.menuBar()->actions().front()->menu()->actions().contains(command));
    // With no design open, there is nothing to export and the command is disabled.
    EXPECT_FALSE(command->isEnabled());

    frame.OnFileNew();
    COrvikMultiDoc& design = frame.ActiveDesignWindow()->Design();
    // The loop starts at the current card count and appends cards until there are three.
    for (int i = design.CardCount(); i < 3; ++i) {
        design.AppendNewCard();
    }
    for (int i = 0; i < design.CardCount(); ++i) {
        design.Card(i)->details.pageWidth = 960;
        design.Card(i)->details.pageHeight = 280;
    }
    // States are updated only on request, so the command stays disabled until this call.
    frame.UpdateCommandStates();
    EXPECT_TRUE(command->isEnabled());

    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cards.pdf"));
    const RecordedMessages recorded;
    bool dialogSeen = false;
    // The callback runs inside the dialog's modal loop once the command has opened it.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDlgPrintPdf*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogSeen = true;
        QLineEdit* file = Child<QLineEdit>(*dialog, "file");
        file->clear();
        // The path is typed key by key, so it goes through the field's editing signals.
        QTest::keyClicks(file, path);
        auto* sheets = Child<QCheckBox>(*dialog, "sheets");
        QComboBox* size = Child<QComboBox>(*dialog, "sheetSize");
        // The sheet size applies only when printing on sheets, so it stays disabled until that box
        // is checked.
        EXPECT_FALSE(size->isEnabled());
        // Clicking 5 px in from the left at mid-height hits the check box indicator.
        QTest::mouseClick(sheets, Qt::LeftButton, {}, QPoint(5, sheets->height() / 2));
        EXPECT_TRUE(size->isEnabled());
        size->setCurrentIndex(size->findText(QStringLiteral("A3")));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    command->trigger();
    ASSERT_TRUE(dialogSeen);
    // A single completion message and no error.
    EXPECT_EQ(recorded.messages, QStringList{QStringLiteral("导出完成!")});

    // Three cards with a front and a back fit one A3 sheet pair.
    const QString info = PdfInfo(path);
    // Any whitespace may separate the label from the count.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A3)"))) << info.toStdString();
}

TEST(PrintPdfExport, TheDialogChecksBecomeTheWriterOptions) {
    CDlgPrintPdf dialog(QStringLiteral("cards.pdf"), nullptr);
    // A dialog that was just opened already gives options: crop marks on, fonts not embedded.
    ASSERT_TRUE(dialog.Options().has_value());
    EXPECT_TRUE(dialog.Options()->cropMarks);
    EXPECT_FALSE(dialog.Options()->embedFonts);
    // One click on each box flips its default.
    for (const char* name : {"marks", "embedFonts", "wholePages"}) {
        auto* box = Child<QCheckBox>(dialog, name);
        ASSERT_NE(box, nullptr) << name;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    }
    const std::optional<PdfPrintOptions> options = dialog.Options();
    ASSERT_TRUE(options.has_value());
    EXPECT_FALSE(options->cropMarks);
    EXPECT_TRUE(options->embedFonts);
    EXPECT_TRUE(options->wholePages);
    // Sheets were not chosen, so no sheet size is set.
    EXPECT_FALSE(options->sheet.has_value());
}

TEST(PrintPdfExport, OverprintFlipAndVersionAreChosenInTheDialog) {
    CDlgPrintPdf dialog(QStringLiteral("cards.pdf"), nullptr);
    ASSERT_TRUE(dialog.Options().has_value());
    // By default black overprints and no PDF/X version is chosen.
    EXPECT_TRUE(dialog.Options()->overprintBlack);
    EXPECT_FALSE(dialog.Options()->pdfx.has_value());
    auto* overprint = Child<QCheckBox>(dialog, "overprintBlack");
    auto* sheets = Child<QCheckBox>(dialog, "sheets");
    QComboBox* duplex = Child<QComboBox>(dialog, "duplex");
    QComboBox* version = Child<QComboBox>(dialog, "pdfx");
    ASSERT_NE(overprint, nullptr);
    ASSERT_NE(duplex, nullptr);
    ASSERT_NE(version, nullptr);
    // The flip matters only for sheets with backs behind fronts.
    EXPECT_FALSE(duplex->isEnabled());
    QTest::mouseClick(overprint, Qt::LeftButton, {}, QPoint(5, overprint->height() / 2));
    // Checking sheets is what enables the duplex choice.
    QTest::mouseClick(sheets, Qt::LeftButton, {}, QPoint(5, sheets->height() / 2));
    EXPECT_TRUE(duplex->isEnabled());
    duplex->setCurrentIndex(duplex->findText(QStringLiteral("短边翻转")));
    // The entry at index 1 is the one the options report as PDF/X-1a.
    version->setCurrentIndex(1);
    const std::optional<PdfPrintOptions> options = dialog.Options();
    ASSERT_TRUE(options.has_value());
    EXPECT_FALSE(options->overprintBlack);
    EXPECT_EQ(options->duplex, DuplexFlip::kShortEdge);
    EXPECT_EQ(options->pdfx, PdfXVersion::kX1a);
}

// Checked with a short name and a long path with many non-Latin characters: the field shows the
// whole path, and the buttons are labelled in Chinese.
TEST(PrintPdfExport, TheDialogShowsTheWholePathAndChineseButtons) {
    for (const QString& path :
         {QStringLiteral("cards.pdf"),
          QStringLiteral(
              "/home/designer/名片设计/二〇二六年/客户资料/张三的名片（正面与背面）印刷版.pdf")}) {
        CDlgPrintPdf dialog(path, nullptr);
        dialog.show();
        // The dialog is at least 480 px wide for both paths.
        EXPECT_GE(dialog.width(), 480);
        // A field scrolls a path that does not fit when it draws the caret
        // at the end, which then lies less than the path's width from where
        // the caret at the start was drawn.
        QLineEdit* file = Child<QLineEdit>(dialog, "file");
        const auto caretAt = [file](int position) {
            file->setCursorPosition(position);
            // Grabbing paints the field, so the caret rectangle reflects the scroll after the
            // cursor moved.
            file->grab();
            return file->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        };
        const int start = caretAt(0);
        const int end = caretAt(static_cast<int>(path.size()));
        // The distance between the two caret positions must be at least the path's drawn width;
        // otherwise the field scrolled.
        EXPECT_GE(end - start, file->fontMetrics().horizontalAdvance(path)) << path.toStdString();

        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        // Comparing std::string values makes gtest print the texts when they differ.
        EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text().toStdString(), "确定");
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "取消");
    }
}

// A 20x20 sheet is smaller than a 960 × 280 card, so no card can be placed and the export writes
// nothing.
TEST(PrintPdfExport, AnExportThatWritesNothingSaysWhyInChinese) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    card.details.pageWidth = 960;
    card.details.pageHeight = 280;
    PdfPrintOptions options;
    options.sheet = ParseSheetSize(QStringLiteral("20x20"));
    ASSERT_TRUE(options.sheet.has_value());
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cards.pdf"));
    const RecordedMessages recorded;

    // The null first argument is the parent for the progress display; the call returns false when
    // nothing was written.
    EXPECT_FALSE(WritePrintPdfWithProgress(nullptr, design, path, options));
    ASSERT_EQ(recorded.messages.size(), 1);
    // The message includes the path and says that the card is larger than the paper.
    EXPECT_EQ(recorded.messages.front().toStdString(),
              QStringLiteral("无法导出 %1：名片比纸张大，放不下").arg(path).toStdString());
}
