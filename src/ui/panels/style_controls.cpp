/*
 * Builds the combo boxes shared by the line and shape panels and ties the width box to a
 * thickness. TakeWidthsFrom connects two paths. A list pick goes through ThicknessFromText. A
 * typed width goes through TypedThickness with a range check. Both end in the caller's take
 * callback. The current callback is read on each edit, so comparisons use the live thickness.
 */
#include "ui/panels/style_controls.h"

#include "base/services/user_messages.h"
#include "ui/panels/panel_units.h"

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {

// Widths in points; 0.216 pt is thickness 762.
constexpr const char* kWidths[] = {"0.216", "0.5", "1", "2", "4", "8", "16", "24"};
constexpr const char* kFillPatterns[] = {"Solid",     "Horizontal", "Vertical",
                                         "Downwards", "Upwards",    "Crosshatch",
                                         "Diagonal Crosshatch"};
constexpr int kLineStyleCount = 6;
const QSize kSampleSize(60, 12);

// Line styles 0 to 4 are solid, dash, dot, dash-dot and dash-dot-dot; 5 is
// no line.
QIcon LineSample(int style) {
    QPixmap sample(kSampleSize);
    sample.fill(Qt::white);
    // Style 5, no line, leaves the sample blank white.
    if (style < kLineStyleCount - 1) {
        QPainter painter(&sample);
        // Adding 1 maps styles 0 to 4 onto Qt::SolidLine through Qt::DashDotDotLine.
        painter.setPen(QPen(Qt::black, 1.0, static_cast<Qt::PenStyle>(style + 1)));
        painter.drawLine(2, kSampleSize.height() / 2, kSampleSize.width() - 3,
                         kSampleSize.height() / 2);
    }
    return QIcon(sample);
}

} // namespace

QComboBox* MakeWidthBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("lineWidthBox"));
    box->setEditable(true);
    // Typed widths are not added to the list, which keeps only these eight entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is the width: no entry completes it.
    box->setCompleter(nullptr);
    for (const char* width : kWidths) {
        box->addItem(QString::fromLatin1(width));
    }
    box->setMinimumWidth(70);
    return box;
}

void TakeWidthsFrom(QComboBox* box, const std::function<int()>& current,
                    const std::function<void(int thickness)>& take) {
    // A picked entry is always one of the numeric texts above, so the lenient parse is enough
    // here.
    QObject::connect(box, &QComboBox::activated, box,
                     [box, take](int entry) { take(ThicknessFromText(box->itemText(entry))); });
    QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, box, [box, current, take] {
        // The shown width stands for the thickness as it is, rounded for
        // showing; taking it again would change the thickness.
        if (box->currentText().trimmed() == ThicknessText(current())) {
            return;
        }
        const std::optional<int> thickness = TypedThickness(box->currentText());
        if (!thickness) {
            // The box returns to the live thickness before the warning is shown.
            box->setEditText(ThicknessText(current()));
            ShowUserMessage(LineWidthOutOfRangeMessage(ThicknessPoints(kLeastThickness),
                                                       ThicknessPoints(kMostThickness)),
                            MessageIcon::Warning);
            return;
        }
        // The callback runs only when the thickness really changes.
        if (*thickness != current()) {
            take(*thickness);
        }
    });
}

QComboBox* MakeLineStyleList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("lineStyleList"));
    list->setIconSize(kSampleSize);
    for (int style = 0; style < kLineStyleCount; ++style) {
        // The text is "a" plus the style, so the entry index equals the line style number.
        list->addItem(LineSample(style), QString(QChar(u'a' + style)));
    }
    return list;
}

QComboBox* MakeFillPatternList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("fillPatternList"));
    for (const char* pattern : kFillPatterns) {
        list->addItem(QString::fromLatin1(pattern));
    }
    return list;
}
