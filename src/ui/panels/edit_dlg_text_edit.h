#pragma once

#include "ui/panels/edit_dlg.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

class CDrawText;
class CFontPreviewCombo;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the text panel needs of the application: template edit mode, the
// field names it offers then, and the personal information by key. Empty
// functions mean the mode is off and no information is known.
struct TextPanelEnvironment {
    std::function<bool()> templateEditMode;
    std::function<QStringList()> fieldNames;
    std::function<std::optional<QString>(const QString& key)> information;
};

// The text panel: text, letter spacing, direction, field name, font, size,
// weight, slant, underline, embedded font and colour of a text. Every change
// applies at once: the text's own fields are written into it, the font
// becomes the card's current font for the text's kind, and the text takes
// it.
class CEditDlgTextEdit : public CEditDlg {
    Q_OBJECT
public:
    // Control ids.
    static constexpr int kRadioRight = 230;
    static constexpr int kRadioUp = 231;
    static constexpr int kRadioStacked = 232;
    static constexpr int kCheckBold = 1583;
    static constexpr int kCheckItalic = 1584;
    static constexpr int kCheckUnderline = 1585;
    static constexpr int kCheckEmbed = 1586;

    CEditDlgTextEdit(CEditToolbar& host, TextPanelEnvironment environment);
    // Takes effect at the next open.
    void SetEnvironment(TextPanelEnvironment newEnvironment) {
        environment = std::move(newEnvironment);
    }

    QLineEdit* TextEdit() const { return textEdit; }
    QLineEdit* SpacingEdit() const { return spacingEdit; }
    QComboBox* FieldNameBox() const { return fieldNameBox; }
    CFontPreviewCombo* FontList() const { return fontList; }
    QComboBox* SizeBox() const { return sizeBox; }
    QLabel* Caption() const { return caption; }
    QRadioButton* Radio(int id) const { return radios.value(id); }
    QAbstractButton* Check(int id) const { return checks.value(id); }
    QPushButton* FontButton() const { return fontButton; }
    QPushButton* ColourButton() const { return colourButton; }

protected:
    void FillControls() override;

private:
    void BuildControls();
    void Apply(bool sizeFromList);
    void ChooseFont();
    void ChooseTextColour();
    CDrawText* Text() const;

    TextPanelEnvironment environment;
    bool updating = false;
    QLineEdit* textEdit = nullptr;
    QLineEdit* spacingEdit = nullptr;
    QComboBox* fieldNameBox = nullptr;
    CFontPreviewCombo* fontList = nullptr;
    QComboBox* sizeBox = nullptr;
    QLabel* caption = nullptr;
    QPushButton* fontButton = nullptr;
    QPushButton* colourButton = nullptr;
    QMap<int, QRadioButton*> radios;
    QMap<int, QAbstractButton*> checks;
};
