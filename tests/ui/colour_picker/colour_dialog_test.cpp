/*
 * Drives the colour dialog through Qt's test events: typing into its edits, clicking its radios,
 * field and slider, and pressing keys. It checks that the screen colour, CMYK colour, edits,
 * swatch and slider stay in step. Each test builds its own dialog, except the last, which runs the
 * modal ChooseColour with a timer that presses a button once the dialog is open.
 */
#include "base/colour/colour_service.h"
#include "ui/colour_picker/gt_color_dialog_dlg.h"
#include "ui/colour_picker/gt_color_selector_wnd.h"
#include "ui/colour_picker/gt_color_slider_wnd.h"
#include "ui/colour_picker/gt_color_well_wnd.h"
#include "ui/colour_picker/hsv_colour.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Dlg = CGTColorDialogDlg;

const ScreenColour kRed = MakeScreenColour(255, 0, 0);

// Replaces the edit's text by typing, as a user would.
void Type(QLineEdit* edit, const QString& text) {
    // Selecting all and deleting leaves the edit empty, so the typed text replaces its content
    // instead of joining it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

QString Text(const Dlg& dialog, int id) {
    return dialog.Edit(id)->text();
}

// Presses a button of the modal dialog that is about to open.
void PressLater(const char* buttonName) {
    // A zero timer fires only once the modal dialog's event loop runs, after ChooseColour has
    // opened it.
    QTimer::singleShot(0, [buttonName] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<GTColorSelectorWnd*>();
        // Clicking the field's centre first changes the colour, so an accepted dialog hands back
        // something other than the starting red.
        QTest::mouseClick(field, Qt::LeftButton, {}, field->FieldRect().center());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(buttonName)),
                          Qt::LeftButton);
    });
}

TEST(ColourDialog, OpensOnTheGivenColourInEveryNotation) {
    const CmykColour given = MakeCmyk(0, 255, 255, 0);
    Dlg dialog(kRed, given);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选取颜色"));
    // Hue mode is the default: the hue radio is checked and the slider stands at hue 0 for red.
    EXPECT_TRUE(dialog.Radio(Dlg::kRadioHue)->isChecked());
    EXPECT_EQ(Text(dialog, Dlg::kEditHue), QStringLiteral("0.000000"));
    EXPECT_EQ(Text(dialog, Dlg::kEditSaturation), QStringLiteral("100"));
    EXPECT_EQ(Text(dialog, Dlg::kEditValue), QStringLiteral("100"));
    EXPECT_EQ(Text(dialog, Dlg::kEditRed), QStringLiteral("255"));
    EXPECT_EQ(Text(dialog, Dlg::kEditGreen), QStringLiteral("0"));
    EXPECT_EQ(Text(dialog, Dlg::kEditBlue), QStringLiteral("0"));
    EXPECT_EQ(Text(dialog, Dlg::kEditHex), QStringLiteral("#FF0000"));
    // The given CMYK is shown as it is, not taken again from the screen colour.
    EXPECT_EQ(Text(dialog, Dlg::kEditCyan), QStringLiteral("0"));
    EXPECT_EQ(Text(dialog, Dlg::kEditMagenta), QStringLiteral("100"));
    EXPECT_EQ(Text(dialog, Dlg::kEditYellow), QStringLiteral("100"));
    EXPECT_EQ(dialog.Cmyk(), given);
    EXPECT_FALSE(Text(dialog, Dlg::kEditLightness).isEmpty());
    EXPECT_EQ(dialog.Swatch()->Colour(), kRed);
    EXPECT_EQ(dialog.Slider()->Value(), 0);
}

TEST(ColourDialog, HexadecimalTextGivesBlackUntilItIsComplete) {
    Dlg dialog(kRed, CmykColour());
    dialog.show();
    QLineEdit* hex = dialog.Edit(Dlg::kEditHex);
    Type(hex, QStringLiteral("#00FF0"));
    // Five hex digits are incomplete, so the colour is black while the edit keeps the partial
    // text; the sixth digit completes #00FF00.
    EXPECT_EQ(dialog.Rgb(), ScreenColour());
    EXPECT_EQ(hex->text(), QStringLiteral("#00FF0"));
    EXPECT_EQ(Text(dialog, Dlg::kEditRed), QStringLiteral("0"));
    QTest::keyClicks(hex, QStringLiteral("0"));
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(0, 255, 0));
    EXPECT_EQ(Text(dialog, Dlg::kEditGreen), QStringLiteral("255"));
    // Hue is shown with six decimals, and pure green is 120.
    EXPECT_EQ(Text(dialog, Dlg::kEditHue), QStringLiteral("120.000000"));
}

TEST(ColourDialog, TypedCmykSurvivesAsCmyk) {
    const ColourService* service = ColourService::Instance();
    ASSERT_NE(service, nullptr);
    Dlg dialog(kRed, CmykColour());
    dialog.show();
    Type(dialog.Edit(Dlg::kEditCyan), QStringLiteral("100"));
    Type(dialog.Edit(Dlg::kEditMagenta), QStringLiteral("0"));
    Type(dialog.Edit(Dlg::kEditYellow), QStringLiteral("0"));
    Type(dialog.Edit(Dlg::kEditBlack), QStringLiteral("0"));
    // Typed percentages map to bytes, 100 to 255.
    const CmykColour cyan = MakeCmyk(255, 0, 0, 0);
    EXPECT_EQ(dialog.Cmyk(), cyan);
    ScreenColour expected;
    ASSERT_TRUE(service->CmykToRgb(cyan, expected));
    // The service's colour is cut to its low 24 bits before it is compared with the dialog's
    // colour.
    EXPECT_EQ(dialog.Rgb().value, expected.value & 0xFFFFFF);
    EXPECT_EQ(Text(dialog, Dlg::kEditHex), ScreenColourToText(expected));

    // Any other change takes the CMYK bytes from the screen colour again.
    Type(dialog.Edit(Dlg::kEditRed), QStringLiteral("10"));
    EXPECT_EQ(dialog.Cmyk(), service->RgbToCmyk(dialog.Rgb()));
}

TEST(ColourDialog, HueIsClampedAndTheHueEditKeepsWhatWasTyped) {
    Dlg dialog(kRed, CmykColour());
    dialog.show();
    Type(dialog.Edit(Dlg::kEditHue), QStringLiteral("400"));
    // 400 is clamped to 359 for the colour, with full saturation and value.
    EXPECT_EQ(dialog.Rgb(), HsvToRgb({359, 1, 1}));
    EXPECT_EQ(Text(dialog, Dlg::kEditHue), QStringLiteral("400"));
    // The slider takes the hue from the colour's bytes, a little past 359.
    EXPECT_NEAR(dialog.Slider()->Value(), 3590, 2);
}

TEST(ColourDialog, SwitchingModesKeepsTheColour) {
    const ScreenColour colour = MakeScreenColour(200, 40, 90);
    Dlg dialog(colour, CmykColour());
    dialog.show();
    const CmykColour cmyk = dialog.Cmyk();
    QTest::mouseClick(dialog.Radio(Dlg::kRadioRed), Qt::LeftButton);
    ASSERT_TRUE(dialog.Radio(Dlg::kRadioRed)->isChecked());
    EXPECT_EQ(dialog.Rgb(), colour);
    EXPECT_EQ(dialog.Cmyk(), cmyk);
    EXPECT_EQ(dialog.Slider()->Mode(), SelectorMode::kRed);
    // In red mode the slider shows red (200), and the field puts blue on x (90) and green on y
    // (40).
    EXPECT_EQ(dialog.Slider()->Value(), 200);
    EXPECT_EQ(dialog.Field()->Positions().x, 90);
    EXPECT_EQ(dialog.Field()->Positions().y, 40);
}

TEST(ColourDialog, KeysMoveTheFieldPointAndTheSlider) {
    Dlg dialog(kRed, CmykColour());
    dialog.show();
    QTest::mouseClick(dialog.Radio(Dlg::kRadioRed), Qt::LeftButton);
    GTColorSelectorWnd* field = dialog.Field();
    field->setFocus();
    // From red 255,0,0, PageUp goes to white, Down lowers green by one, End sets green and blue to
    // 0, and Home brings green back to 255 with blue at 0.
    QTest::keyClick(field, Qt::Key_PageUp);
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(255, 255, 255));
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(255, 254, 255));
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(255, 0, 0));
    QTest::keyClick(field, Qt::Key_Home);
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(255, 255, 0));
    EXPECT_EQ(Text(dialog, Dlg::kEditGreen), QStringLiteral("255"));

    GTColorSliderWnd* slider = dialog.Slider();
    slider->setFocus();
    // PageDown lowers the slider's red by 10 (255 to 245), Down lowers it by 1, and End takes it
    // to 0.
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(245, 255, 0));
    QTest::keyClick(slider, Qt::Key_Down);
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(244, 255, 0));
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(0, 255, 0));
    EXPECT_EQ(Text(dialog, Dlg::kEditRed), QStringLiteral("0"));
}

TEST(ColourDialog, MouseOnTheFieldAndSliderPicksTheColour) {
    Dlg dialog(kRed, CmykColour());
    dialog.show();
    QTest::mouseClick(dialog.Radio(Dlg::kRadioRed), Qt::LeftButton);
    GTColorSelectorWnd* field = dialog.Field();
    const QRect area = field->FieldRect();
    // A click one pixel below the field rectangle still lands on its bottom edge, green 0; the
    // top-left corner gives green 255 and blue 0.
    QTest::mouseClick(field, Qt::LeftButton, {}, area.bottomLeft() + QPoint(0, 1));
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(255, 0, 0));
    QTest::mouseClick(field, Qt::LeftButton, {}, area.topLeft());
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(255, 255, 0));
    GTColorSliderWnd* slider = dialog.Slider();
    // The bottom of the slider's gradient is red 0.
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() / 2, slider->GradientRect().bottom()));
    EXPECT_EQ(dialog.Rgb(), MakeScreenColour(0, 255, 0));
}

TEST(ColourDialog, CancelChangesNothingAndOkHandsBackBothColours) {
    ScreenColour rgb = kRed;
    CmykColour cmyk = MakeCmyk(1, 2, 3, 4);
    PressLater("cancel");
    // Cancel returns false and leaves both colours as they were given.
    EXPECT_FALSE(ChooseColour(rgb, cmyk, nullptr));
    EXPECT_EQ(rgb, kRed);
    EXPECT_EQ(cmyk, MakeCmyk(1, 2, 3, 4));

    PressLater("ok");
    EXPECT_TRUE(ChooseColour(rgb, cmyk, nullptr));
    EXPECT_NE(rgb, kRed);
    // After OK, the CMYK handed back is taken from the picked screen colour, not from the 1, 2, 3,
    // 4 passed in.
    EXPECT_EQ(cmyk, ColourService::Instance()->RgbToCmyk(rgb));
}

} // namespace
