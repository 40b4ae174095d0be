/*
 * A dialog that edits a map from colour key to screen colour. The constructor makes one swatch
 * button per entry of kButtons in a two-column grid. It then applies the initial map through
 * SetColour, the one path that updates both the map and a swatch. A click opens the Qt colour
 * chooser for that key, and the defaults button sets every colour of DrawingColourTable back to
 * its built-in value. StoreInSettings is static, works from any map and looks up built-in colours
 * in the same table.
 */
#include "ui/dialogs/dlg_colours.h"

#include "base/graphics/qt_colour.h"
#include "base/services/registry.h"
#include "model/document/card_options.h"
#include "ui/dialogs/property_sheet.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

struct ColourButton {
    int key;
    int id;
    const char* text;
};

// Keys 5 and 8 have no button; SetColour still keeps their colours in the map.
const ColourButton kButtons[] = {
    {1, 1049, "线路"}, {2, 1055, "总线"}, {3, 1050, "连接点"}, {4, 1051, "未连接"},
    {6, 1054, "电源"}, {7, 1052, "插脚"}, {9, 1057, "绘画背景"},
};

// A button that shows its colour as a black-framed rectangle beside its text.
class SwatchButton : public QPushButton {
public:
    SwatchButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
        setMinimumSize(120, 30);
    }
    void SetSwatch(ScreenColour colour) {
        swatch = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style draws only the button face; the text is drawn beside the swatch below.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        // On a 30-pixel-high button the box is 22 by 16 at (8, 7); its right edge is x 29, so the
        // text starts at 37.
        const QRect colourBox(8, 7, 22, height() - 14);
        painter.setPen(Qt::black);
        painter.setBrush(ToQColor(swatch));
        painter.drawRect(colourBox);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect().adjusted(colourBox.right() + 8, 0, -4, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    ScreenColour swatch;
};

ScreenColour BuiltIn(int key) {
    for (const DrawingColourEntry& entry : DrawingColourTable()) {
        if (entry.id == key) {
            return entry.builtIn;
        }
    }
    return ScreenColour();
}

} // namespace

CDlgColours::CDlgColours(const ColourSet& initial, QWidget* parent)
    : QDialog(parent), colours(initial) {
    setWindowTitle(QStringLiteral("定义颜色"));
    auto* grid = new QGridLayout;
    int place = 0;
    for (const ColourButton& entry : kButtons) {
        auto* button = new SwatchButton(QString::fromUtf8(entry.text), this);
        button->setObjectName(QStringLiteral("button%1").arg(entry.id));
        // Seven buttons fill rows 0 to 2 in pairs and leave the last alone in row 3.
        grid->addWidget(button, place / 2, place % 2);
        ++place;
        buttons.insert(entry.key, button);
        const int key = entry.key;
        connect(button, &QPushButton::clicked, this, [this, key] { ChooseFor(key); });
    }
    defaults = new QPushButton(QStringLiteral("设置默认状态"), this);
    defaults->setObjectName(QStringLiteral("defaultColoursButton"));
    connect(defaults, &QPushButton::clicked, this, &CDlgColours::ResetToBuiltIn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(defaults, 0, Qt::AlignLeft);
    layout->addWidget(MakeOkCancelButtons(*this));
    for (const auto& [key, colour] : colours) {
        SetColour(key, colour);
    }
    // The chooser's custom colours start black every time.
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        QColorDialog::setCustomColor(i, Qt::black);
    }
}

void CDlgColours::SetColour(int key, ScreenColour colour) {
    colours[key] = colour;
    if (auto* button = static_cast<SwatchButton*>(buttons.value(key))) {
        button->SetSwatch(colour);
    }
}

void CDlgColours::ChooseFor(int key) {
    // For a key not yet in the map, operator[] first adds it with a default colour.
    const QColor chosen = QColorDialog::getColor(ToQColor(colours[key]), this);
    // A cancelled chooser gives an invalid colour and leaves everything as it was.
    if (chosen.isValid()) {
        SetColour(key, MakeScreenColour(chosen.red(), chosen.green(), chosen.blue()));
    }
}

void CDlgColours::ResetToBuiltIn() {
    for (const DrawingColourEntry& entry : DrawingColourTable()) {
        SetColour(entry.id, entry.builtIn);
    }
}

void CDlgColours::StoreInSettings(const ColourSet& colours) {
    COrvikRegistry settings;
    for (const DrawingColourEntry& entry : DrawingColourTable()) {
        const auto found = colours.find(entry.id);
        // A key missing from the set counts as built-in, so its stored colour is removed.
        const ScreenColour colour = found != colours.end() ? found->second : BuiltIn(entry.id);
        const QString name = QString::fromLatin1(entry.valueName);
        if (colour == entry.builtIn) {
            settings.RemoveColour(name);
        } else {
            settings.SetColour(name, colour.value);
        }
    }
}
