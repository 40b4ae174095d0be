/*
 * Builds the information dialog from two pages made the same way, one per language, each a column
 * of rows 20 pixels high at fixed positions. A page takes its text in SetPage and gives it back in
 * Page. The dialog fills both pages from the form when it is built, and Form reads them back, so
 * the caller decides after exec whether to keep the result. The value boxes get their width only
 * in resizeEvent, because they stretch to the page's right edge.
 */
#include "ui/info_commands/dlg_info.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kRowPitch = 25;
constexpr int kRowHeight = 20;
constexpr int kLabelRight = 80;
constexpr int kValueLeft = 85;
constexpr int kValueRightGap = 5;
constexpr int kButtonStrip = 30;
constexpr int kButtonMargin = 8;
constexpr int kTabId = 1573;

// Slots count from 1: slot 1 is at y = 0, slot 2 at y = 25.
int RowTop(int slot) {
    return (slot - 1) * kRowPitch;
}

QLineEdit* MakeBox(QWidget* page, int id) {
    auto* box = new QLineEdit(page); // owned by the page
    // The value box of slot 1, for example, is named "edit1560".
    box->setObjectName(QStringLiteral("edit%1").arg(id));
    return box;
}

} // namespace

CDlgInfoDetail::CDlgInfoDetail(const InfoLabelTables& labels, InfoLanguage language,
                               QWidget* parent)
    : QWidget(parent) {
    setFont(QFont(QStringLiteral("宋体"), 9));
    // Fixed slots get a plain label from the table for this language.
    for (int slot = 1; slot <= kFixedInfoSlots; ++slot) {
        auto* label = new QLabel(labels.Label(language, slot), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(0, RowTop(slot), kLabelRight, kRowHeight);
    }
    for (int i = 0; i < kCustomInfoSlots; ++i) {
        QLineEdit* box = MakeBox(this, kFirstCustomLabelBoxId + i);
        box->setAlignment(Qt::AlignRight);
        // Click focus keeps these label boxes out of the Tab order.
        box->setFocusPolicy(Qt::ClickFocus);
        box->setGeometry(0, RowTop(kFirstCustomSlot + i), kLabelRight, kRowHeight);
        customLabels[static_cast<std::size_t>(i)] = box;
    }
    for (int slot = 1; slot <= kInfoSlotCount; ++slot) {
        // Only their names are set here; resizeEvent places them.
        values[static_cast<std::size_t>(slot - 1)] = MakeBox(this, kFirstValueBoxId + slot - 1);
    }
    // The minimum height ends at the bottom of the last row.
    setMinimumSize(kValueLeft + 100, RowTop(kInfoSlotCount) + kRowHeight);
}

void CDlgInfoDetail::SetPage(const InfoFormPage& page) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // page must hold at least as many values and custom labels as the page has boxes.
        values[i]->setText(page.values[i]);
    }
    for (std::size_t i = 0; i < customLabels.size(); ++i) {
        customLabels[i]->setText(page.customLabels[i]);
    }
}

InfoFormPage CDlgInfoDetail::Page() const {
    InfoFormPage page;
    for (std::size_t i = 0; i < values.size(); ++i) {
        page.values[i] = values[i]->text();
    }
    for (std::size_t i = 0; i < customLabels.size(); ++i) {
        page.customLabels[i] = customLabels[i]->text();
    }
    return page;
}

void CDlgInfoDetail::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With a width of 420 the value boxes are 420 - 5 - 85 = 330 pixels wide; a page narrower than
    // 90 gives them no width.
    const int width = std::max(0, this->width() - kValueRightGap - kValueLeft);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i]->setGeometry(kValueLeft, RowTop(static_cast<int>(i) + 1), width, kRowHeight);
    }
}

CDlgInfo::CDlgInfo(const InfoForm& form, const InfoLabelTables& labels, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("录入信息"));
    setSizeGripEnabled(true);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tab%1").arg(kTabId));
    chinese = new CDlgInfoDetail(labels, InfoLanguage::Chinese, tabs);
    english = new CDlgInfoDetail(labels, InfoLanguage::English, tabs);
    chinese->SetPage(form.chinese);
    english->SetPage(form.english);
    tabs->addTab(chinese, QStringLiteral("中文"));
    tabs->addTab(english, QStringLiteral("英文"));

    buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, RowTop(kInfoSlotCount) + kRowHeight + 80 + kButtonStrip);
}

// Reads the boxes as they are now, whether or not the dialog was accepted.
InfoForm CDlgInfo::Form() const {
    return InfoForm{chinese->Page(), english->Page()};
}

CDlgInfoDetail* CDlgInfo::DetailPage(InfoLanguage language) const {
    // Any language other than Chinese gives the English page.
    return language == InfoLanguage::Chinese ? chinese : english;
}

void CDlgInfo::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The tabs fill the dialog but for the strip of the buttons.
    tabs->setGeometry(0, 0, width(), std::max(0, height() - kButtonStrip));
    // The button box spans the width less a margin on each side, in the strip left below the tabs.
    buttons->setGeometry(kButtonMargin, height() - kButtonStrip, width() - 2 * kButtonMargin,
                         kButtonStrip);
}
