#pragma once

#include "base/colour/cmyk_colour.h"
#include "base/colour/screen_colour.h"
#include "ui/colour_picker/selector_modes.h"

#include <QDialog>
#include <QMap>

#include <array>

class GTColorSelectorWnd;
class GTColorSliderWnd;
class GTColorWellWnd;
class QLineEdit;
class QRadioButton;

// The colour picker "选取颜色": one colour in five notations at once, chosen
// in the field with its slider or typed in any notation. It keeps the screen
// colour and the CMYK bytes; only CMYK typed by the user survives as CMYK,
// every other change takes the CMYK bytes from the screen colour.
class CGTColorDialogDlg : public QDialog {
    Q_OBJECT
public:
    // Edit and radio ids of the notation groups.
    static constexpr int kRadioRed = 1003;
    static constexpr int kRadioHue = 1006;
    static constexpr int kEditHue = 1010;
    static constexpr int kEditSaturation = 1011;
    static constexpr int kEditValue = 1012;
    static constexpr int kEditRed = 1013;
    static constexpr int kEditGreen = 1014;
    static constexpr int kEditBlue = 1015;
    static constexpr int kEditHex = 1016;
    static constexpr int kEditCyan = 1019;
    static constexpr int kEditMagenta = 1020;
    static constexpr int kEditYellow = 1021;
    static constexpr int kEditLightness = 1025;
    static constexpr int kEditA = 1026;
    static constexpr int kEditB = 1027;
    static constexpr int kEditBlack = 1029;

    CGTColorDialogDlg(ScreenColour rgb, CmykColour cmyk, QWidget* parent = nullptr);

    ScreenColour Rgb() const;
    CmykColour Cmyk() const { return cmyk; }

    QLineEdit* Edit(int id) const { return edits.value(id); }
    // The mode radios 1003 to 1008.
    QRadioButton* Radio(int id) const { return radios.value(id); }
    GTColorSelectorWnd* Field() const { return field; }
    GTColorSliderWnd* Slider() const { return slider; }
    GTColorWellWnd* Swatch() const { return swatch; }

private:
    enum Group { kHsv, kRgb, kHex, kCmyk, kLab, kGroupCount };

    void BuildLayout();
    void OnFieldColour(ScreenColour colour);
    void ShowColour(ScreenColour colour);
    void ShowCmykBytes();
    void OnTyped(Group group);
    void OnModeChosen(SelectorMode mode);
    void SetTexts(std::initializer_list<int> ids, std::initializer_list<QString> texts);

    GTColorSelectorWnd* field = nullptr;
    GTColorSliderWnd* slider = nullptr;
    GTColorWellWnd* swatch = nullptr;
    QMap<int, QLineEdit*> edits;
    QMap<int, QRadioButton*> radios;
    CmykColour cmyk;
    // Set while the user changes that group, so that it is not rewritten.
    std::array<bool, kGroupCount> guards{};
};

// Runs the picker owned by `owner`, starting from rgb and cmyk. On OK both
// take the chosen colour and the answer is true; otherwise both stay as they
// were.
bool ChooseColour(ScreenColour& rgb, CmykColour& cmyk, QWidget* owner);
