/*
 * A dialog that edits a page size in whole millimetres and hands it back in design units. entries
 * holds each size radio's millimetre size, larger side first, and radios holds both the size and
 * the orientation radios by id. The edits lead: any change of their text runs EditsChanged, which
 * checks the matching orientation and size. Clicking a size or orientation rewrites the edits,
 * which runs EditsChanged again. accept converts to design units and closes only when both sides
 * reach kSmallestSide.
 */
#include "ui/dialogs/dlg_page_size_box.h"

#include "base/services/leading_number.h"
#include "base/services/registry.h"
#include "base/streams/xml_value_types.h"
#include "ui/dialogs/property_sheet.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDesignUnits = static_cast<int>(kDesignUnitsPerMillimetre);
constexpr int kSmallestSide = 10; // design units

struct SizeEntry {
    int id;
    const char* text;
    int width;
    int height;
};

const SizeEntry kSizes[] = {
    {235, "横版名片", 192, 56}, {236, "竖版名片", 156, 92}, {237, "横版V卡", 185, 56},
    {238, "竖版V卡", 156, 85},  {239, "打印机设定", 192, 56},
};

// Rounds each side to the nearest millimetre and puts the larger first: a 210 by 297 page gives
// 297 by 210.
QSize LargerSideFirst(const QSizeF& millimetres) {
    const int a = static_cast<int>(std::lround(millimetres.width()));
    const int b = static_cast<int>(std::lround(millimetres.height()));
    return QSize(std::max(a, b), std::min(a, b));
}

} // namespace

QSizeF DefaultPrinterPage() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        return {};
    }
    return printer.defaultPageSize().size(QPageSize::Millimeter);
}

CDlgPageSizeBox::CDlgPageSizeBox(QSize initial, const QSizeF& printerPage, QWidget* parent)
    : QDialog(parent), page(initial) {
    setWindowTitle(QStringLiteral("页面设置"));
    auto* sizeGroup = new QGroupBox(QStringLiteral("尺寸"), this);
    auto* sizeLayout = new QVBoxLayout(sizeGroup);
    auto* sizes = new QButtonGroup(this);
    for (const SizeEntry& entry : kSizes) {
        auto* radio = new QRadioButton(QString::fromUtf8(entry.text), sizeGroup);
        radio->setObjectName(QStringLiteral("radio%1").arg(entry.id));
        // The button id is the entry id, so idClicked hands SizeChosen the id that keys entries
        // and radios.
        sizes->addButton(radio, entry.id);
        sizeLayout->addWidget(radio);
        radios.insert(entry.id, radio);
        entries.insert(entry.id, QSize(entry.width, entry.height));
    }
    // idClicked comes only from clicks, so the setChecked calls in EditsChanged do not loop back
    // into SizeChosen.
    connect(sizes, &QButtonGroup::idClicked, this, &CDlgPageSizeBox::SizeChosen);

    auto* orientationGroup = new QGroupBox(QStringLiteral("方向"), this);
    auto* orientationLayout = new QVBoxLayout(orientationGroup);
    auto* orientations = new QButtonGroup(this);
    for (const auto& [id, text] : {std::pair{kLandscape, "横向"}, std::pair{kPortrait, "纵向"}}) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), orientationGroup);
        radio->setObjectName(QStringLiteral("radio%1").arg(id));
        orientations->addButton(radio, id);
        orientationLayout->addWidget(radio);
        radios.insert(id, radio);
    }
    connect(orientations, &QButtonGroup::idClicked, this, &CDlgPageSizeBox::OrientationChosen);

    widthEdit = new QLineEdit(this);
    widthEdit->setObjectName(QStringLiteral("pageWidthEdit"));
    heightEdit = new QLineEdit(this);
    heightEdit->setObjectName(QStringLiteral("pageHeightEdit"));
    printerButton = new QPushButton(QStringLiteral("打印机设定"), this);
    printerButton->setObjectName(QStringLiteral("printerSetupButton"));
    connect(printerButton, &QPushButton::clicked, this, &CDlgPageSizeBox::ChoosePrinter);
    // setText emits textChanged too, so every fill of the edits, here or in the constructor, runs
    // EditsChanged.
    connect(widthEdit, &QLineEdit::textChanged, this, &CDlgPageSizeBox::EditsChanged);
    connect(heightEdit, &QLineEdit::textChanged, this, &CDlgPageSizeBox::EditsChanged);

    auto* editGrid = new QGridLayout;
    editGrid->addWidget(new QLabel(QStringLiteral("宽度"), this), 0, 0);
    editGrid->addWidget(widthEdit, 0, 1);
    editGrid->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 2);
    editGrid->addWidget(new QLabel(QStringLiteral("高度"), this), 1, 0);
    editGrid->addWidget(heightEdit, 1, 1);
    editGrid->addWidget(new QLabel(QStringLiteral("mm"), this), 1, 2);
    editGrid->addWidget(orientationGroup, 2, 0, 1, 3);
    editGrid->addWidget(printerButton, 3, 0, 1, 3);

    auto* body = new QHBoxLayout;
    body->addWidget(sizeGroup);
    body->addLayout(editGrid);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(MakeOkCancelButtons(*this));

    if (!printerPage.isEmpty()) {
        SetPrinterEntry(printerPage);
    }
    // Integer division drops any fraction of a millimetre from the initial page.
    widthEdit->setText(QString::number(page.width() / kDesignUnits));
    heightEdit->setText(QString::number(page.height() / kDesignUnits));
}

void CDlgPageSizeBox::SetPrinterEntry(const QSizeF& millimetres) {
    entries.insert(kPrinterSize, LargerSideFirst(millimetres));
}

void CDlgPageSizeBox::EditsChanged() {
    const int width = LeadingInteger(widthEdit->text());
    const int height = LeadingInteger(heightEdit->text());
    // Equal sides count as landscape.
    radios.value(width < height ? kPortrait : kLandscape)->setChecked(true);
    // Sides are sorted like the entries, so 92 by 156 looks for 156 by 92 and checks 236. The
    // first match in kSizes wins, and with no match the size radio checked before stays checked.
    const QSize wanted(std::max(width, height), std::min(width, height));
    for (const SizeEntry& entry : kSizes) {
        if (entries.value(entry.id) == wanted) {
            radios.value(entry.id)->setChecked(true);
            break;
        }
    }
    edited = true;
}

void CDlgPageSizeBox::SizeChosen(int id) {
    const QSize entry = entries.value(id);
    const bool portrait = radios.value(kPortrait)->isChecked();
    // Entries are landscape; while portrait is checked the sides swap, so 235 fills 56 wide and
    // 192 high.
    widthEdit->setText(QString::number(portrait ? entry.height() : entry.width()));
    heightEdit->setText(QString::number(portrait ? entry.width() : entry.height()));
    // Filling the edits may check another entry of the same size.
    radios.value(id)->setChecked(true);
    edited = true;
}

void CDlgPageSizeBox::OrientationChosen(int id) {
    const int width = LeadingInteger(widthEdit->text());
    const int height = LeadingInteger(heightEdit->text());
    // Only swaps when the edits disagree with the chosen orientation; a square page never swaps.
    if ((id == kPortrait && height < width) || (id == kLandscape && width < height)) {
        const QString widthText = widthEdit->text();
        widthEdit->setText(heightEdit->text());
        heightEdit->setText(widthText);
    }
    edited = true;
}

void CDlgPageSizeBox::ChoosePrinter() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // fullRect is the whole paper without margins taken off.
    SetPrinterEntry(printer.pageLayout().fullRect(QPageLayout::Millimeter).size());
    // Checking the radio in code emits no idClicked, so SizeChosen is called directly to fill the
    // edits.
    radios.value(kPrinterSize)->setChecked(true);
    SizeChosen(kPrinterSize);
    printerChosen = true;
}

void CDlgPageSizeBox::accept() {
    const int width = LeadingInteger(widthEdit->text()) * kDesignUnits;
    const int height = LeadingInteger(heightEdit->text()) * kDesignUnits;
    if (edited || printerChosen) {
        COrvikRegistry().SetPageSize(QSize(width, height));
    }
    // A side below kSmallestSide, such as one typed as 0, rejects and leaves page unchanged.
    if (width < kSmallestSide || height < kSmallestSide) {
        reject();
        return;
    }
    page = QSize(width, height);
    QDialog::accept();
}
