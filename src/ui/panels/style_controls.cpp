#include "ui/panels/style_controls.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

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
    if (style < kLineStyleCount - 1) {
        QPainter painter(&sample);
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
    box->setInsertPolicy(QComboBox::NoInsert);
    for (const char* width : kWidths) {
        box->addItem(QString::fromLatin1(width));
    }
    box->setMinimumWidth(70);
    return box;
}

QString SelectedWidthText(const QComboBox* box) {
    const int typed = box->findText(box->currentText(), Qt::MatchExactly);
    return typed >= 0 ? box->itemText(typed) : QString();
}

QComboBox* MakeLineStyleList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("lineStyleList"));
    list->setIconSize(kSampleSize);
    for (int style = 0; style < kLineStyleCount; ++style) {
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
