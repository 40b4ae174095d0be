#include "ui/view/print_dialog.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kMostCopies = 9999;

} // namespace

CSpecialPrintDlg::CSpecialPrintDlg(QPrinter* printer, double fit, QWidget* parent)
    : QPrintDialog(printer, parent), fitScale(fit), options(new QWidget(this)),
      blackAndWhiteBox(new QCheckBox(QStringLiteral("黑白打印"), options)),
      scaleEdit(new QLineEdit(options)),
      fitBox(new QCheckBox(QStringLiteral("适合在一页上"), options)),
      copiesEdit(new QSpinBox(options)),
      currentCardButton(new QRadioButton(QStringLiteral("打印当前文档"), options)),
      allCardsButton(new QRadioButton(QStringLiteral("打印所有文档"), options)) {
    setWindowTitle(QStringLiteral("打印"));
    setOption(QAbstractPrintDialog::PrintSelection, false);
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintToFile, true);
    options->setWindowTitle(QStringLiteral("具体的"));

    const COrvikRegistry settings;
    blackAndWhite = settings.GetPrintBandW();
    scale = settings.GetPrintScaleFactor();
    copies = printer->copyCount();
    blackAndWhiteBox->setChecked(blackAndWhite);
    scaleEdit->setText(FormatScale(scale));
    copiesEdit->setRange(1, kMostCopies);
    copiesEdit->setValue(copies);
    currentCardButton->setChecked(true);

    auto* copiesLabel = new QLabel(QStringLiteral("份数(&c):"), options);
    copiesLabel->setBuddy(copiesEdit);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel(QStringLiteral("尺度"), options));
    scaleRow->addWidget(scaleEdit);
    scaleRow->addWidget(new QLabel(QStringLiteral("%"), options));
    scaleRow->addWidget(fitBox);
    scaleRow->addStretch();
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(copiesEdit);
    copiesRow->addStretch();
    auto* layout = new QVBoxLayout(options);
    layout->addWidget(blackAndWhiteBox);
    layout->addLayout(scaleRow);
    layout->addLayout(copiesRow);
    layout->addWidget(currentCardButton);
    layout->addWidget(allCardsButton);
    layout->addStretch();
    setOptionTabs({options});

    // The choice counts even when the dialog is cancelled later.
    connect(blackAndWhiteBox, &QCheckBox::toggled, this, [this](bool checked) {
        blackAndWhite = checked;
        COrvikRegistry().SetPrintBandW(checked);
    });
    connect(fitBox, &QCheckBox::toggled, this, &CSpecialPrintDlg::OnFitToggled);
}

QString CSpecialPrintDlg::FormatScale(double percent) {
    return QString::asprintf("%3.3lg", percent);
}

void CSpecialPrintDlg::OnFitToggled(bool checked) {
    scaleEdit->setText(FormatScale(checked ? fitScale : scale));
    scaleEdit->setEnabled(!checked);
}

void CSpecialPrintDlg::SetWhichCards(int which) {
    whichCards = which == kAllCards ? kAllCards : kCurrentCard;
    (whichCards == kAllCards ? allCardsButton : currentCardButton)->setChecked(true);
}

void CSpecialPrintDlg::accept() {
    bool isNumber = false;
    const double entered = scaleEdit->text().trimmed().toDouble(&isNumber);
    if (!isNumber || !(entered > 0.0)) {
        ShowUserMessage(QStringLiteral("请输入一个大于 0 的比例。"), MessageIcon::Warning);
        return;
    }
    scale = entered;
    copies = copiesEdit->value();
    COrvikRegistry().SetPrintScaleFactor(scale);
    whichCards = allCardsButton->isChecked() ? kAllCards : kCurrentCard;
    QPrintDialog::accept();
}
