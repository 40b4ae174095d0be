/*
 * Runs the export settings dialog. The constructor loads the last choices from the registry.
 * UpdateControls keeps the file name's extension and the enabled controls in step with the format
 * and dpi. Accept validates, asks before replacing files, and writes every choice back to the
 * registry. The format value doubles as the format box's index, so the box's item order must match
 * kFormatPng and kFormatCurves. The design path seeds the file name and keeps a curves export from
 * landing on the design itself.
 */
#include "ui/view/export_dialog.h"

#include "base/services/registry.h"
#include "base/services/same_file.h"
#include "base/services/user_messages.h"
#include "render/output/card_picture_files.h"
#include "render/output/card_png_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLowestScaling = kBitmapScaling.lowest;
constexpr int kHighestScaling = kBitmapScaling.highest;
// Marks a design in curves beside the design it was made from.
const QString kCurvesMark = QStringLiteral("-曲线");

} // namespace

CDlgExportPNG::CDlgExportPNG(QWidget* parent)
    : QDialog(parent), formatBox(new QComboBox(this)), fileEdit(new QLineEdit(this)),
      browseButton(new QPushButton(QStringLiteral("浏览"), this)),
      scalingEdit(new QLineEdit(this)), turnBox(new QCheckBox(QStringLiteral("旋转90度"), this)),
      currentCardBox(new QCheckBox(QStringLiteral("只导出当前名片"), this)),
      dpiBox(new QSpinBox(this)), allCardsBox(new QCheckBox(QStringLiteral("所有名片"), this)),
      exportButton(nullptr) {
    setWindowTitle(QStringLiteral("作为图像文件导出"));
    const COrvikRegistry settings;
    // Any stored type other than curves falls back to PNG, so the box index below is one of the
    // two items.
    format = settings.GetBitmapType() == kFormatCurves ? kFormatCurves : kFormatPng;
    scaling = settings.GetBitmapScaling();
    turn = settings.GetBitmapRotation();
    currentCardOnly = settings.GetBitmapActive();
    dpi = settings.GetBitmapDpi();
    allCards = settings.GetBitmapAllCards();

    formatBox->addItem(QStringLiteral("Colour PNG bitmap"));
    formatBox->addItem(QStringLiteral("芮朔印刷转曲文件 (DSN)"));
    formatBox->setCurrentIndex(format);
    scalingEdit->setText(QString::number(scaling));
    turnBox->setChecked(turn);
    turnBox->setToolTip(
        QStringLiteral("顺时针旋转四分之一圈：名片的上边成为图片的右边，宽和高互换"));
    currentCardBox->setChecked(currentCardOnly);
    // 0 leaves the size to the scaling.
    dpiBox->setRange(kBitmapDpi.lowest, kBitmapDpi.highest);
    // The special text replaces the number when the box is at its lowest value.
    dpiBox->setSpecialValueText(QStringLiteral("按缩放比例"));
    dpiBox->setSuffix(QStringLiteral(" dpi"));
    dpiBox->setValue(dpi);
    dpiBox->setToolTip(QStringLiteral("印刷用的图片常用 300 dpi 或更高"));
    allCardsBox->setChecked(allCards);
    allCardsBox->setToolTip(QStringLiteral("每张名片一个文件：名称-1.png、名称-2.png……"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("导出文件格式:"), this), 0, 0);
    grid->addWidget(formatBox, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("导出文件:"), this), 1, 0);
    grid->addWidget(fileEdit, 1, 1);
    grid->addWidget(browseButton, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("缩放比例:"), this), 2, 0);
    auto* scalingRow = new QHBoxLayout;
    scalingRow->addWidget(scalingEdit);
    scalingRow->addWidget(new QLabel(QStringLiteral("%"), this));
    scalingRow->addStretch();
    grid->addLayout(scalingRow, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("分辨率:"), this), 3, 0);
    grid->addWidget(dpiBox, 3, 1);
    grid->addWidget(turnBox, 4, 1);
    grid->addWidget(allCardsBox, 5, 1);
    grid->addWidget(currentCardBox, 6, 1);

    auto* buttons = new QDialogButtonBox(this);
    exportButton = buttons->addButton(QStringLiteral("导出"), QDialogButtonBox::AcceptRole);
    exportButton->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgExportPNG::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the initial values are set, so these signals do not fire during setup;
    // UpdateControls is called once explicitly at the end.
    connect(formatBox, &QComboBox::currentIndexChanged, this, &CDlgExportPNG::UpdateControls);
    connect(browseButton, &QPushButton::clicked, this, &CDlgExportPNG::Browse);
    connect(dpiBox, &QSpinBox::valueChanged, this, &CDlgExportPNG::UpdateControls);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("作为一个位图文件设计导出"), this));
    layout->addLayout(grid);
    layout->addWidget(buttons);
    UpdateControls();
}

QString CDlgExportPNG::ExtensionOf(int chosen) {
    return chosen == kFormatCurves ? QStringLiteral(".dsn") : QStringLiteral(".png");
}

void CDlgExportPNG::SetFileName(const QString& name) {
    fileEdit->setText(name);
    UpdateControls();
}

void CDlgExportPNG::SetDesignPath(const QString& path) {
    designPath = path;
    // The initial name passes through SetFileName into UpdateControls, and so through
    // NameForFormat.
    SetFileName(ExportFileName(path, ExtensionOf(format)));
}

QString CDlgExportPNG::NameForFormat(const QString& name) const {
    const QString extension = ExtensionOf(format);
    const QString replaced = ReplaceExtension(name, extension);
    if (!replaced.endsWith(extension)) {
        return replaced; // a name without an extension stays as it is
    }
    QString stem = replaced.chopped(extension.size());
    // Strips one curves mark, so a name already marked is not marked twice and returns to its
    // plain stem for PNG.
    if (stem.endsWith(kCurvesMark)) {
        stem.chop(kCurvesMark.size());
    }
    if (format != kFormatCurves) {
        return stem + extension;
    }
    QString curves = stem + kCurvesMark + extension;
    // E.g. for design card-曲线.dsn, the stem is card, and card-曲线.dsn is the design itself, so
    // another mark gives card-曲线-曲线.dsn.
    while (IsSameFile(curves, designPath)) {
        curves = curves.chopped(extension.size()) + kCurvesMark + extension;
    }
    return curves;
}

bool CDlgExportPNG::MayReplace(const QString& name) const {
    const bool pictures = format == kFormatPng && allCardsBox->isChecked();
    // For all-cards PNG each numbered picture name from 1 to cardCount is checked; with a
    // cardCount of 0 nothing is checked and true is returned.
    for (int number = 1; number <= (pictures ? cardCount : 1); ++number) {
        const QString file = pictures ? CardPictureName(name, number, true) : name;
        if (QFileInfo::exists(file)) {
            // Asks once, at the first existing file, and that answer covers all the rest.
            return AskUserYesNo(
                UserMessageText(kMessageReplaceFile).arg(QDir::toNativeSeparators(file)));
        }
    }
    return true;
}

void CDlgExportPNG::UpdateControls() {
    format = formatBox->currentIndex();
    // The rewritten name is put back into the field, so the field always shows the extension of
    // the chosen format.
    fileName = NameForFormat(fileEdit->text());
    fileEdit->setText(fileName);
    // Scaling and turning belong to pictures; the current-card choice to
    // no format offered here.
    const bool picture = format == kFormatPng;
    // Scaling only sets the size when no dpi is chosen.
    scalingEdit->setEnabled(picture && dpiBox->value() == 0);
    dpiBox->setEnabled(picture);
    turnBox->setEnabled(picture);
    allCardsBox->setEnabled(picture);
    currentCardBox->setEnabled(false);
}

void CDlgExportPNG::Browse() {
    // Refreshes format and fileName first, so the filter and the starting name match the current
    // format.
    UpdateControls();
    const QString extension = ExtensionOf(format);
    const QString filter = QStringLiteral("%1 (*%2);;All files (*.*)")
                               .arg(QStringLiteral("Bitmap"), extension);
    QFileDialog dialog(parentWidget(), QString(), fileName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Export asks once, for the name it is confirmed with.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // mid(1) drops the dot, since the default suffix is given without one.
    dialog.setDefaultSuffix(extension.mid(1));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // The picked name is shown as chosen; its extension is rewritten only at the next
        // UpdateControls.
        fileName = dialog.selectedFiles().constFirst();
        fileEdit->setText(fileName);
    }
}

void CDlgExportPNG::accept() {
    bool isNumber = false;
    const int entered = scalingEdit->text().trimmed().toInt(&isNumber);
    // Scaling is checked only when it sets the size, that is PNG with dpi 0.
    if (format == kFormatPng && dpiBox->value() == 0 &&
        (!isNumber || entered < kLowestScaling || entered > kHighestScaling)) {
        ShowUserMessage(QStringLiteral("请输入一个介于 %1 和 %2 之间的整数。")
                            .arg(kLowestScaling)
                            .arg(kHighestScaling),
                        MessageIcon::Warning);
        scalingEdit->setFocus();
        scalingEdit->selectAll();
        return;
    }
    // Otherwise a numeric entry is clamped, e.g. a number above kHighestScaling with a dpi set
    // becomes kHighestScaling; non-numeric text keeps the earlier scaling.
    if (isNumber) {
        scaling = std::clamp(entered, kLowestScaling, kHighestScaling);
    }
    format = formatBox->currentIndex();
    fileName = fileEdit->text();
    // A refused replacement returns to the file field, leaving the dialog open and the registry
    // unchanged.
    if (!MayReplace(fileName)) {
        fileEdit->setFocus();
        fileEdit->selectAll();
        return;
    }
    turn = turnBox->isChecked();
    currentCardOnly = currentCardBox->isChecked();
    dpi = dpiBox->value();
    allCards = allCardsBox->isChecked();
    // Settings are saved only after every check has passed.
    COrvikRegistry settings;
    settings.SetBitmapType(format);
    settings.SetBitmapScaling(scaling);
    settings.SetBitmapRotation(turn);
    settings.SetBitmapActive(currentCardOnly);
    settings.SetBitmapDpi(dpi);
    settings.SetBitmapAllCards(allCards);
    QDialog::accept();
}
