// Export and printing from the design view, driven through their dialogs.
#include "view_fixture.h"

#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "model/design_format/design_file.h"
#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"
#include "model/pictures/png_codec.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "render/output/card_png_export.h"
#include "support/command_id_printing.h"
#include "support/failing_writes.h"
#include "support/test_files.h"
#include "ui/view/export_dialog.h"
#include "ui/view/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Fixture for export and print tests. Each test works on the fixture's view and design, and writes
// files into its own temporary folder, which QTemporaryDir removes with the fixture.
class ViewOutputTest : public ViewTest {
protected:
    // The stored export and print choices outlast a test, and later tests read them back through
    // COrvikRegistry. So each test first resets them: PNG format, 100 % scaling, no turn, no DPI,
    // current card only, 100 % print scale, colour. ScalingOutsideOneToHundredIsRefused relies on
    // the 100 set here, and ExportFaultTest relies on the dialog exporting at this 100 %.
    ViewOutputTest() {
        COrvikRegistry settings;
        settings.SetBitmapType(0);
        settings.SetBitmapScaling(100);
        settings.SetBitmapRotation(false);
        settings.SetBitmapDpi(0);
        settings.SetBitmapAllCards(false);
        settings.SetPrintScaleFactor(100.0);
        settings.SetPrintBandW(false);
    }

    // Adds a filled rectangle from (x1, y1) to (x2, y2) in design units to the card, which takes
    // ownership of it.
    void AddBox(COrvikDoc& card, const DesignRect& box) {
        auto square = std::make_unique<CDrawSquare>(&card, kKindRectangle);
        square->SetCornerA(DesignPoint{box.x1, box.y1});
        square->SetCornerB(DesignPoint{box.x2, box.y2});
        square->fillStyle = 1;
        square->SetAwaitingFirstPoint(false);
        card.Add(std::move(square));
    }
    // Adds a text object whose first corner is at `at`; the card takes ownership.
    void AddText(COrvikDoc& card, const QString& words, DesignPoint at) {
        auto text = std::make_unique<CDrawText>(&card);
        text->text = words;
        text->SetCornerA(at);
        text->SetAwaitingFirstPoint(false);
        card.Add(std::move(text));
    }

    // Runs the command while `drive` works the modal dialog it opens;
    // returns the messages shown meanwhile.
    template <typename Dialog>
    QStringList RunWithDialog(const std::function<void()>& command,
                              const std::function<void(Dialog&)>& drive) {
        // The hook lives until the function returns, so messages raised by the command or by
        // `drive` are both collected.
        QStringList messages;
        const ScopedHook<UserMessageHandler> capture(
            &ProcessHooks::userMessage,
            [&messages](const QString& text, MessageIcon) { messages.append(text); });
        bool driven = false;
        // The zero-delay timer fires only once an event loop runs, which happens when `command`
        // blocks in the dialog's modal loop. An ASSERT failing here only leaves the lambda.
        // `driven` then stays false, and the EXPECT after `command` reports that no dialog of the
        // expected type was found.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            driven = true;
            drive(*dialog);
        });
        // `drive` must close the dialog, by accept, reject or a button that ends it, or this call
        // does not return.
        command();
        EXPECT_TRUE(driven);
        return messages;
    }

    // Opens the export dialog the way the view's Export Picture command does, and hands it to
    // `drive`.
    QStringList Export(const std::function<void(CDlgExportPNG&)>& drive) {
        return RunWithDialog<CDlgExportPNG>([this] { view->OnCommand(kCommandExportPicture); },
                                            drive);
    }

    // Declared after the base, so it is created after the view; every output path in these tests
    // is built from it.
    const QTemporaryDir folder;
};

// The dialog is built on its own, without a view. The checks show the coupling between the format
// box and the other controls: index 1 is the DSN curves format. Switching to it rewrites the file
// name with a "-曲线.dsn" ending and disables scaling and turning. Switching back restores the PNG
// name.
TEST_F(ViewOutputTest, ExportDialogKeepsItsControlsInStep) {
    CDlgExportPNG dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("作为图像文件导出"));
    ASSERT_EQ(dialog.FormatBox()->count(), 2);
    EXPECT_EQ(dialog.FormatBox()->itemText(0), QStringLiteral("Colour PNG bitmap"));
    EXPECT_EQ(dialog.FormatBox()->itemText(1), QStringLiteral("芮朔印刷转曲文件 (DSN)"));
    EXPECT_EQ(dialog.ScalingEdit()->text(), QStringLiteral("100"));
    EXPECT_FALSE(dialog.TurnBox()->toolTip().isEmpty());
    dialog.SetFileName(QStringLiteral("/tmp/x.png"));
    EXPECT_TRUE(dialog.ScalingEdit()->isEnabled());
    EXPECT_TRUE(dialog.TurnBox()->isEnabled());
    EXPECT_FALSE(dialog.CurrentCardBox()->isEnabled());

    // The expected text after this switch is "/tmp/x-曲线.dsn": the ".png" suffix is dropped and the
    // curves ending is added.
    dialog.FormatBox()->setCurrentIndex(CDlgExportPNG::kFormatCurves);
    EXPECT_EQ(dialog.FileNameEdit()->text(), QStringLiteral("/tmp/x-曲线.dsn"));
    EXPECT_FALSE(dialog.ScalingEdit()->isEnabled());
    EXPECT_FALSE(dialog.TurnBox()->isEnabled());
    EXPECT_FALSE(dialog.CurrentCardBox()->isEnabled());
    dialog.FormatBox()->setCurrentIndex(CDlgExportPNG::kFormatPng);
    EXPECT_EQ(dialog.FileNameEdit()->text(), QStringLiteral("/tmp/x.png"));
}

TEST_F(ViewOutputTest, ScalingOutsideOneToHundredIsRefused) {
    // "0" and "150" fall outside 1 to 100, and "x" is not a number. Each must give exactly one
    // message, leave the dialog open and not accept it.
    for (const char* entered : {"0", "150", "x"}) {
        SCOPED_TRACE(entered);
        CDlgExportPNG dialog;
        dialog.show();
        QStringList messages;
        const ScopedHook<UserMessageHandler> capture(
            &ProcessHooks::userMessage,
            [&messages](const QString& text, MessageIcon) { messages.append(text); });
        dialog.ScalingEdit()->setText(QString::fromLatin1(entered));
        QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
        EXPECT_EQ(messages.size(), 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Refused entries must not reach the settings; 100 is the value the fixture constructor
    // stored.
    EXPECT_EQ(COrvikRegistry().GetBitmapScaling(), 100);
}

TEST_F(ViewOutputTest, ExportWritesThePictureAndSaysSo) {
    // The box sets no picture size: both PNG tests that follow measure the whole card.
    AddBox(Card(), DesignRect(0, 0, 100, 50));
    // A name with two dots: the proposed picture name must replace only the last suffix, giving
    // "a.b.png".
    design.filePath = folder.filePath(QStringLiteral("a.b.dsn"));
    QString proposed;
    const QStringList messages = Export([&](CDlgExportPNG& dialog) {
        proposed = dialog.FileNameEdit()->text();
        dialog.ScalingEdit()->setText(QStringLiteral("50"));
        // Clicking the turn box checks it, because the fixture left rotation off.
        QTest::mouseClick(dialog.TurnBox(), Qt::LeftButton);
        QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
    });
    EXPECT_EQ(proposed, folder.filePath(QStringLiteral("a.b.png")));
    EXPECT_EQ(messages, QStringList{QStringLiteral("导出完成!")});
    QFile file(folder.filePath(QStringLiteral("a.b.png")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<DibSection> picture = DecodePng(file.readAll());
    ASSERT_NE(picture, nullptr);
    // The card at 50 % is 480 x 140 pixels, which is half of the 960 x 280 that the 254 dpi test
    // measures. Turning swaps the sides, giving 140 x 480.
    EXPECT_EQ(picture->Width(), 140);
    EXPECT_EQ(picture->Height(), 480);
    // The settings keep the choices for the next export.
    const COrvikRegistry settings;
    EXPECT_EQ(settings.GetBitmapScaling(), 50);
    EXPECT_TRUE(settings.GetBitmapRotation());
    EXPECT_EQ(settings.GetBitmapType(), 0);
}

// With no design path set, the proposed name is the bare "output.png". The chosen folder "missing"
// is never created, so the write fails. The one message must be the not-saved text naming the
// path, and the completion message must not appear.
TEST_F(ViewOutputTest, AnExportThatCannotBeWrittenIsReportedAndNotCompleted) {
    const QStringList messages = Export([&](CDlgExportPNG& dialog) {
        EXPECT_EQ(dialog.FileNameEdit()->text(), QStringLiteral("output.png"));
        dialog.FileNameEdit()->setText(folder.filePath(QStringLiteral("missing/card.png")));
        QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
    });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(UserMessageText(kMessageNotSaved))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("missing/card.png")));
    EXPECT_FALSE(messages.contains(QStringLiteral("导出完成!")));
}

// Runs the same export once for each WriteFault in kEveryWriteFault.
class ExportFaultTest : public ViewOutputTest,
                        public ::testing::WithParamInterface<WriteFault> {};

// Replacing an existing picture must not destroy it when a write fails. The folder must also hold
// no partial or temporary file afterwards, hidden ones included.
TEST_P(ExportFaultTest, LeavesThePreviousPictureAndSaysSo) {
    const QString path = folder.filePath(QStringLiteral("card.png"));
    AddBox(Card(), DesignRect(0, 0, 100, 50));
    // The first picture, at 50 %, is the "before" content that must survive; its width of 480 is
    // checked at the end.
    ASSERT_TRUE(ExportPng(Card(), path, {.scalingPercent = 50}, nullptr));
    const QByteArray before = ReadTestFile(path);
    AddText(Card(), QStringLiteral("名片"), {100, 100});
    // The measuring export runs at 100 %, the scale the fixture stored and so the scale the dialog
    // export uses. fullSize is therefore the size of the file the failing export tries to write.
    // The file is removed again so that the folder listing at the end only sees card.png.
    const QString measure = folder.filePath(QStringLiteral("measure.png"));
    ASSERT_TRUE(ExportPng(Card(), measure, {.scalingPercent = 100}, nullptr));
    const qint64 fullSize = ReadTestFile(measure).size();
    ASSERT_TRUE(QFile::remove(measure));
    // The added text makes the 100 % picture larger than the 50 % one, so the new file cannot be
    // the same bytes as before.
    ASSERT_GT(fullSize, before.size());

    int failedWrites = 0;
    QStringList messages;
    {
        // The picture is written once the dialog has closed.
        const FailingWrites failing(folder.path(), FailingByte(GetParam().block, fullSize),
                                    GetParam().fault);
        // The replace question is answered yes, so the export really tries to overwrite card.png
        // rather than stopping at the question.
        const ScopedHook<UserQuestionHandler> replace(&ProcessHooks::userQuestion,
                                                      [](const QString&) { return true; });
        messages = Export([&](CDlgExportPNG& dialog) {
            dialog.FileNameEdit()->setText(path);
            QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
        });
        // Read inside the block, while `failing` still exists. Leaving the block ends the injected
        // faults before the file is read back.
        failedWrites = failing.FailedWrites();
    }
    EXPECT_GE(failedWrites, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(UserMessageText(kMessageNotSaved)))
        << messages[0].toStdString();
    EXPECT_EQ(ReadTestFile(path), before);
    // Hidden files are listed too, so a leftover temporary file of any name would show up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"card.png"});
    // The surviving file must still be a whole PNG: 480 wide is the 50 % first export.
    const std::unique_ptr<DibSection> picture = DecodePng(ReadTestFile(path));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 480);
}

INSTANTIATE_TEST_SUITE_P(EveryBlockAndFault, ExportFaultTest,
                         ::testing::ValuesIn(kEveryWriteFault),
                         [](const ::testing::TestParamInfo<WriteFault>& test) {
                             // Each instance is named after its fault, so a failure report says
                             // which block and fault broke.
                             return std::string(test.param.name);
                         });

// The curves export covers every card: the text on the front and on the inserted back card both
// appear. Each text appears as a TEXTINFO entry marked as coming from text, and no FONT entry is
// written. No message is shown on success, unlike the PNG export.
TEST_F(ViewOutputTest, ExportInCurvesWritesTheWholeDesignWithoutFonts) {
    AddText(Card(), QStringLiteral("名片"), {100, 100});
    AddText(design.InsertCard(0, nullptr), QStringLiteral("背面"), {100, 100});
    const QString path = folder.filePath(QStringLiteral("curves.dsn"));
    design.containerMode = 0;
    const QStringList messages = Export([&](CDlgExportPNG& dialog) {
        dialog.FormatBox()->setCurrentIndex(CDlgExportPNG::kFormatCurves);
        dialog.FileNameEdit()->setText(path);
        QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(messages.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // One TEXTINFO for each of the two text objects, one per card.
    EXPECT_EQ(xml.count("<TEXTINFO"), 2);
    EXPECT_EQ(xml.count("from='text'"), 2);
    EXPECT_FALSE(xml.contains("<FONT"));
    // The stored type becomes 1, the curves index, so the next export starts in this format.
    EXPECT_EQ(COrvikRegistry().GetBitmapType(), 1);
}

// Whatever format was stored, switching to curves always appends "-曲线" to the design's base name.
// An already converted "b-曲线.dsn" gives "b-曲线-曲线.dsn", so the proposal never equals the open
// design's path. Switching back to PNG gives the design's base name with ".png".
TEST_F(ViewOutputTest, TheCurvesFormatNeverProposesTheOpenDesign) {
    const struct {
        const char* design;
        int storedFormat;
        const char* proposed;
        const char* picture;
    } cases[] = {
        {"a.dsn", CDlgExportPNG::kFormatPng, "a-曲线.dsn", "a.png"},
        {"a.dsn", CDlgExportPNG::kFormatCurves, "a-曲线.dsn", "a.png"},
        {"b-曲线.dsn", CDlgExportPNG::kFormatPng, "b-曲线-曲线.dsn", "b-曲线.png"},
        {"b-曲线.dsn", CDlgExportPNG::kFormatCurves, "b-曲线-曲线.dsn", "b-曲线.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        SCOPED_TRACE(c.storedFormat);
        const QString designPath = folder.filePath(QString::fromUtf8(c.design));
        // Each case saves a real design file at that path.
        ASSERT_TRUE(SaveDesignFile(design, designPath));
        COrvikRegistry().SetBitmapType(c.storedFormat);
        CDlgExportPNG dialog;
        dialog.SetDesignPath(designPath);
        dialog.FormatBox()->setCurrentIndex(CDlgExportPNG::kFormatCurves);
        EXPECT_EQ(dialog.FileNameEdit()->text(), folder.filePath(QString::fromUtf8(c.proposed)));
        dialog.FormatBox()->setCurrentIndex(CDlgExportPNG::kFormatPng);
        EXPECT_EQ(dialog.FileNameEdit()->text(), folder.filePath(QString::fromUtf8(c.picture)));
    }
}

// No name is typed: the curves file goes beside the saved design as "card-曲线.dsn". No replace
// question comes, because that file did not exist. The design file keeps its saved bytes.
TEST_F(ViewOutputTest, ExportInCurvesGoesBesideTheDesignAndLeavesItAlone) {
    AddText(Card(), QStringLiteral("名片"), {100, 100});
    const QString designPath = folder.filePath(QStringLiteral("card.dsn"));
    ASSERT_TRUE(SaveDesignFile(design, designPath));
    const QByteArray saved = ReadTestFile(designPath);
    QStringList questions;
    const ScopedHook<UserQuestionHandler> ask(&ProcessHooks::userQuestion,
                                              [&questions](const QString& text) {
                                                  questions.append(text);
                                                  return true;
                                              });
    const QStringList messages = Export([&](CDlgExportPNG& dialog) {
        dialog.FormatBox()->setCurrentIndex(CDlgExportPNG::kFormatCurves);
        QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(questions.isEmpty()) << "nothing was there to replace";
    EXPECT_EQ(ReadTestFile(designPath), saved);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("card-曲线.dsn"))));
}

// An export over a file that is there asks once, naming it; No keeps the
// file and the dialog, Yes replaces the file.
TEST_F(ViewOutputTest, ExportAsksBeforeReplacingAFile) {
    // Four runs: PNG and curves, each answered No and then Yes.
    AddBox(Card(), DesignRect(0, 0, 100, 50));
    for (const int format : {CDlgExportPNG::kFormatPng, CDlgExportPNG::kFormatCurves}) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(format);
            SCOPED_TRACE(yes);
            const QString path = folder.filePath(format == CDlgExportPNG::kFormatPng
                                                     ? QStringLiteral("there.png")
                                                     : QStringLiteral("there.dsn"));
            // "kept" marks the existing file; it survives only when the answer is No.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept");
            file.close();
            QStringList questions;
            const ScopedHook<UserQuestionHandler> ask(&ProcessHooks::userQuestion,
                                                      [&](const QString& text) {
                                                          questions.append(text);
                                                          return yes;
                                                      });
            bool stayedOpen = false;
            Export([&](CDlgExportPNG& dialog) {
                dialog.FormatBox()->setCurrentIndex(format);
                dialog.FileNameEdit()->setText(path);
                QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
                // After a No the dialog stays open, and is rejected here so the modal loop ends
                // and the command returns.
                stayedOpen = dialog.isVisible();
                if (stayedOpen) {
                    dialog.reject();
                }
            });
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions[0], UserMessageText(kMessageReplaceFile).arg(path));
            // The check on the next line compares the text in full, so the question must name
            // exactly the typed path, asked once per export.
            EXPECT_EQ(stayedOpen, !yes);
            EXPECT_EQ(ReadTestFile(path) == "kept", !yes);
        }
    }
}

// UpdateCommand returns whether the view handles a command, and fills `state` when it does. The
// four output commands are handled and enabled. Convert to curves is handled but disabled.
TEST_F(ViewOutputTest, OutputCommandsAreOfferedAndConvertingAndPageSetupAreNot) {
    for (const CommandId command :
         {kCommandExportPicture, kCommandPrint, kCommandPrintDirect, kCommandPrintPreview}) {
        CommandState state;
        EXPECT_TRUE(view->UpdateCommand(command, state)) << command;
        EXPECT_TRUE(state.enabled) << command;
    }
    CommandState state;
    ASSERT_TRUE(view->UpdateCommand(kCommandConvertToCurves, state));
    EXPECT_FALSE(state.enabled);
    // Nobody answers for page setup yet, so the frame shows it disabled.
    EXPECT_FALSE(view->UpdateCommand(kCommandPageSetup, state));
}

TEST_F(ViewOutputTest, PrintOptionsFollowTheirRules) {
    // The print dialog must start from this stored 120, not from the 100 the fixture set.
    COrvikRegistry().SetPrintScaleFactor(120.0);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // A 190 x 54 mm page fits on A4 at 156.3 %.
    CSpecialPrintDlg dialog(&printer, 950, 270);
    EXPECT_EQ(dialog.OptionsTab()->windowTitle(), QStringLiteral("具体的"));
    EXPECT_EQ(dialog.ScaleEdit()->text(), QStringLiteral("120"));
    EXPECT_TRUE(dialog.CurrentCardButton()->isChecked());

    dialog.FitBox()->setChecked(true);
    // Fitting shows the whole percent, 156, and locks the edit. Unchecking gives back the typed
    // 120.
    EXPECT_EQ(dialog.ScaleEdit()->text(), QStringLiteral("156"));
    EXPECT_FALSE(dialog.ScaleEdit()->isEnabled());
    dialog.FitBox()->setChecked(false);
    EXPECT_EQ(dialog.ScaleEdit()->text(), QStringLiteral("120"));
    EXPECT_TRUE(dialog.ScaleEdit()->isEnabled());

    // Black and white is kept at once, also when the dialog is cancelled.
    dialog.BlackAndWhiteBox()->setChecked(true);
    EXPECT_TRUE(COrvikRegistry().GetPrintBandW());
    dialog.reject();
    EXPECT_TRUE(COrvikRegistry().GetPrintBandW());
    // The print scale is stored only by an accepted dialog, so after the reject it is still 120.
    EXPECT_DOUBLE_EQ(COrvikRegistry().GetPrintScaleFactor(), 120.0);
    // FormatScale keeps a fraction such as 37.5 instead of rounding it away.
    EXPECT_EQ(CSpecialPrintDlg::FormatScale(37.5), QStringLiteral("37.5"));
}

TEST_F(ViewOutputTest, PrintingAllCardsToPdfGivesOnePagePerCard) {
    // Three cards, each with a box moved 250 units further right and its own label.
    for (int index = 0; index < 3; ++index) {
        COrvikDoc& card = index == 0 ? Card() : design.InsertCard(index - 1, nullptr);
        AddBox(card, DesignRect(50 + 250 * index, 50, 250 + 250 * index, 200));
        AddText(card, QStringLiteral("Card %1").arg(index + 1), {620, 240});
    }
    // Card 1 is current, yet the all-cards choice must print all three. The active card must still
    // be 1 afterwards.
    view->SelectCard(1);
    const QString path = folder.filePath(QStringLiteral("cards.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // setFullPage makes the page rectangle the whole sheet instead of the printable area inside
    // the margins.
    printer.setFullPage(true);
    bool printed = false;
    RunWithDialog<CSpecialPrintDlg>(
        [&] { printed = view->PrintWith(printer, kCommandPrint); },
        [](CSpecialPrintDlg& dialog) {
            QTest::mouseClick(dialog.AllCardsButton(), Qt::LeftButton);
            dialog.accept();
        });
    EXPECT_TRUE(printed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(file.readAll());
    // The \b after "Page" keeps "/Type /Pages", the page tree entry, out of the count.
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 3);
    // Landscape may be recorded either in the PDF text or only in the printer's layout, so either
    // passes.
    EXPECT_TRUE(pdf.contains(QStringLiteral("/Landscape")) ||
                printer.pageLayout().orientation() == QPageLayout::Landscape);
    EXPECT_EQ(design.ActiveIndex(), 1);
    // When this variable is set, the PDF is copied to the path it names, replacing any file there.
    // The checks above do not depend on it.
    const QString kept = qEnvironmentVariable("CORVESSA_KEEP_PRINT");
    if (!kept.isEmpty()) {
        QFile::remove(kept);
        QFile::copy(path, kept);
    }
}

// Prints through the print command's dialog to a PDF file on A4, with no
// default printer, choosing as a user does in the dialog; returns the
// number of pages written.
class PrintThroughTheDialogTest : public ViewOutputTest {
protected:
    // Any earlier PDF is removed first, so a print that writes nothing counts 0 pages instead of
    // an older file's pages.
    int PrintToPdf(const std::function<void(CSpecialPrintDlg&)>& choose) {
        const QString path = folder.filePath(QStringLiteral("printed.pdf"));
        QFile::remove(path);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        RunWithDialog<CSpecialPrintDlg>([&] { view->PrintWith(printer, kCommandPrint); },
                                        [&](CSpecialPrintDlg& dialog) {
                                            choose(dialog);
                                            dialog.accept();
                                        });
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return 0;
        }
        // Counts page objects the same way as PrintingAllCardsToPdfGivesOnePagePerCard, leaving
        // the page tree out.
        return QString::fromLatin1(file.readAll())
            .count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
    }

    // The platform dialog's own fields.
    template <typename Field> static Field* Find(CSpecialPrintDlg& dialog, const char* name) {
        // Looks a field up by object name. A missing one fails the test but still returns null, so
        // callers check before use.
        auto* field = dialog.findChild<Field*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }
    static void TypeCopies(CSpecialPrintDlg& dialog, int copies) {
        if (auto* box = Find<QSpinBox>(dialog, "copies")) {
            box->setValue(copies);
        }
    }
    static void ChooseSheets(CSpecialPrintDlg& dialog, int from, int to) {
        auto* range = Find<QRadioButton>(dialog, "printRange");
        auto* fromBox = Find<QSpinBox>(dialog, "from");
        auto* toBox = Find<QSpinBox>(dialog, "to");
        // The range radio must be usable, or the sheet choice could not be made from the dialog.
        // "to" is given its value before "from".
        if (range != nullptr && fromBox != nullptr && toBox != nullptr) {
            EXPECT_TRUE(range->isEnabled());
            range->setChecked(true);
            toBox->setValue(to);
            fromBox->setValue(from);
        }
    }
};

TEST_F(PrintThroughTheDialogTest, FitIsTakenOnThePaperTheDialogEndsWith) {
    // A default printer could change the paper the dialog ends with; the test expects A4.
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "the test needs no default printer";
    // 190 x 54 mm: 156.3 % on A4, as the command line's print --fit gives.
    Card().details.pageWidth = 950;
    Card().details.pageHeight = 270;
    AddBox(Card(), DesignRect(10, 10, 940, 260));
    const int pages = PrintToPdf([](CSpecialPrintDlg& dialog) {
        QTest::mouseClick(dialog.FitBox(), Qt::LeftButton);
    });
    EXPECT_EQ(pages, 1);
    // The stored factor keeps the fraction, 297 / 190 × 100 ≈ 156.3, while the edit only showed
    // 156.
    EXPECT_NEAR(COrvikRegistry().GetPrintScaleFactor(), 156.3, 0.05);
}

TEST_F(PrintThroughTheDialogTest, PrintsTheCopiesAndTheSheetsTypedInTheDialog) {
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "the test needs no default printer";
    // Three inserted cards plus the fixture's card make four, one sheet each.
    for (int index = 1; index < 4; ++index) {
        design.InsertCard(index - 1, nullptr);
    }
    const struct {
        int copies;
        int from; // 0 for all sheets
        int to;
        int pages;
    } cases[] = {
        {1, 0, 0, 4}, {3, 0, 0, 12}, {1, 2, 3, 2}, {2, 4, 4, 2}, {2, 2, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies of " << c.from << "-" << c.to);
        const int pages = PrintToPdf([&](CSpecialPrintDlg& dialog) {
            QTest::mouseClick(dialog.AllCardsButton(), Qt::LeftButton);
            TypeCopies(dialog, c.copies);
            if (c.from != 0) {
                ChooseSheets(dialog, c.from, c.to);
            }
        });
        EXPECT_EQ(pages, c.pages);
    }
}

// The copies spin box must be the platform dialog's own single field, and none may sit inside the
// options tab.
TEST_F(PrintThroughTheDialogTest, OffersOneCopiesField) {
    PrintToPdf([](CSpecialPrintDlg& dialog) {
        int copiesFields = 0;
        for (const QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
            copiesFields += box->objectName() == QLatin1String("copies") ? 1 : 0;
            EXPECT_FALSE(dialog.OptionsTab()->isAncestorOf(box)) << "a copies field of its own";
        }
        EXPECT_EQ(copiesFields, 1);
    });
}

// With two cards, the preview must lay out two pages, and PrintWith must report the preview as
// painted.
TEST_F(ViewOutputTest, PreviewPaintsTheSheetsOfEveryCard) {
    AddBox(Card(), DesignRect(50, 50, 200, 200));
    design.InsertCard(0, nullptr);
    QPrinter printer(QPrinter::HighResolution);
    bool painted = false;
    RunWithDialog<QPrintPreviewDialog>(
        [&] { painted = view->PrintWith(printer, kCommandPrintPreview); },
        [](QPrintPreviewDialog& preview) {
            auto* widget = preview.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(widget, nullptr);
            // updatePreview makes the widget lay out its pages before pageCount is read.
            widget->updatePreview();
            EXPECT_EQ(widget->pageCount(), 2);
            preview.reject();
        });
    EXPECT_TRUE(painted);
}

// A DPI of 0 leaves sizing to the scaling edit; any other DPI disables it. The curves format
// disables both DPI and all cards, and returning to PNG with DPI 0 enables scaling again.
TEST_F(ViewOutputTest, ExportDialogOffersAllCardsAndAResolutionUpTo1200Dpi) {
    CDlgExportPNG dialog;
    EXPECT_EQ(dialog.AllCardsBox()->text(), QStringLiteral("所有名片"));
    EXPECT_EQ(dialog.DpiBox()->maximum(), 1200);
    EXPECT_EQ(dialog.DpiBox()->value(), 0);
    EXPECT_TRUE(dialog.ScalingEdit()->isEnabled());
    dialog.DpiBox()->setValue(600);
    EXPECT_FALSE(dialog.ScalingEdit()->isEnabled());
    EXPECT_TRUE(dialog.AllCardsBox()->isEnabled());
    dialog.FormatBox()->setCurrentIndex(CDlgExportPNG::kFormatCurves);
    EXPECT_FALSE(dialog.DpiBox()->isEnabled());
    EXPECT_FALSE(dialog.AllCardsBox()->isEnabled());
    dialog.FormatBox()->setCurrentIndex(CDlgExportPNG::kFormatPng);
    dialog.DpiBox()->setValue(0);
    EXPECT_TRUE(dialog.ScalingEdit()->isEnabled());
}

TEST_F(ViewOutputTest, ExportOfAllCardsWritesOnePictureACardAtTheChosenDpi) {
    for (int index = 0; index < 3; ++index) {
        COrvikDoc& card = index == 0 ? Card() : design.InsertCard(index - 1, nullptr);
        AddBox(card, DesignRect(50 + 250 * index, 50, 250 + 250 * index, 200));
    }
    // With all cards chosen, this name itself is not written. "-1" to "-3" are added before the
    // suffix, one file per card.
    const QString name = folder.filePath(QStringLiteral("cards.png"));
    const QStringList messages = Export([&](CDlgExportPNG& dialog) {
        dialog.FileNameEdit()->setText(name);
        dialog.AllCardsBox()->setChecked(true);
        // 254 dpi: two pixels a design unit.
        dialog.DpiBox()->setValue(254);
        QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
    });
    EXPECT_EQ(messages, QStringList{QStringLiteral("导出完成!")});
    EXPECT_FALSE(QFileInfo::exists(name));
    for (int number = 1; number <= 3; ++number) {
        const std::unique_ptr<DibSection> picture = DecodePng(
            ReadTestFile(folder.filePath(QStringLiteral("cards-%1.png").arg(number))));
        ASSERT_NE(picture, nullptr) << number;
        EXPECT_EQ(picture->Width(), 1920);
        EXPECT_EQ(picture->Height(), 560);
    }
    const COrvikRegistry settings;
    EXPECT_EQ(settings.GetBitmapDpi(), 254);
    EXPECT_TRUE(settings.GetBitmapAllCards());
}

TEST_F(ViewOutputTest, PreviewShowsWhatThePrintDialogChoseAndTheViewKeepsItsScale) {
    AddBox(Card(), DesignRect(50, 50, 200, 200));
    AddText(Card(), QStringLiteral("名片 Card"), {120, 120});
    design.InsertCard(0, nullptr);
    view->SelectCard(0);
    view->SetZoom(2.0);
    view->SetScrollPosition(60, 40, true);
    const DesignPoint origin = view->Origin();
    // copy() gives an image of its own, so the last repaint is compared with the pixels as shown
    // before any printing.
    const QImage shown = view->RepaintAll().copy();
    // Opens the preview, reads how many pages it laid out, and cancels it.
    const auto previewPages = [&] {
        QPrinter printer(QPrinter::HighResolution);
        int pages = 0;
        RunWithDialog<QPrintPreviewDialog>(
            [&] { view->PrintWith(printer, kCommandPrintPreview); },
            [&pages](QPrintPreviewDialog& preview) {
                auto* widget = preview.findChild<QPrintPreviewWidget*>();
                ASSERT_NE(widget, nullptr);
                widget->updatePreview();
                pages = widget->pageCount();
                preview.reject();
            });
        return pages;
    };
    // Prints with the dialog: it offers what the preview showed; the choice
    // made in it is what the preview shows next.
    const auto print = [&](bool allCards) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("cards.pdf")));
        bool offeredAll = false;
        RunWithDialog<CSpecialPrintDlg>(
            [&] { view->PrintWith(printer, kCommandPrint); },
            [&](CSpecialPrintDlg& dialog) {
                offeredAll = dialog.AllCardsButton()->isChecked();
                EXPECT_NE(offeredAll, dialog.CurrentCardButton()->isChecked());
                QTest::mouseClick(allCards ? dialog.AllCardsButton() : dialog.CurrentCardButton(),
                                  Qt::LeftButton);
                dialog.accept();
            });
        return offeredAll;
    };
    // The preview starts with both cards. The dialog's choices are carried over: current card
    // gives 1 page, then all cards gives 2. Each dialog opens with the choice the preview had just
    // shown.
    EXPECT_EQ(previewPages(), 2);
    EXPECT_TRUE(print(false));
    EXPECT_EQ(previewPages(), 1);
    EXPECT_FALSE(print(true));
    EXPECT_EQ(previewPages(), 2);
    EXPECT_TRUE(print(true));

    // Preview and printing must leave the view's zoom, scroll origin and painted image as they
    // were.
    EXPECT_DOUBLE_EQ(view->Zoom(), 2.0);
    EXPECT_DOUBLE_EQ(view->Origin().x, origin.x);
    EXPECT_DOUBLE_EQ(view->Origin().y, origin.y);
    EXPECT_EQ(view->RepaintAll(), shown);
}

} // namespace
