#pragma once

#include "base/colour/screen_colour.h"

#include <QDialog>
#include <QMap>

#include <map>

class QPushButton;

// The drawing colours "定义颜色": one button per colour key showing its
// colour, which opens the colour chooser; "设置默认状态" goes back to the
// built-in colours. OK gives the set to the card and keeps in the settings
// only the colours that differ from the built-in ones.
class CDlgColours : public QDialog {
    Q_OBJECT
public:
    using ColourSet = std::map<int, ScreenColour>;
    static constexpr int kKeyBackground = 9;

    CDlgColours(const ColourSet& colours, QWidget* parent = nullptr);

    const ColourSet& Colours() const { return colours; }
    void SetColour(int key, ScreenColour colour);
    // The button of a colour key, null for keys without one.
    QPushButton* Button(int key) const { return buttons.value(key); }
    QPushButton* DefaultsButton() const { return defaults; }

    // Writes the set to the settings: the built-in colours are deleted.
    static void StoreInSettings(const ColourSet& colours);

private:
    void ChooseFor(int key);
    void ResetToBuiltIn();

    ColourSet colours;
    QMap<int, QPushButton*> buttons;
    QPushButton* defaults = nullptr;
};
