#pragma once

#include "carddata/info/info_form.h"

#include <QDialog>

#include <array>

class QDialogButtonBox;
class QLineEdit;
class QTabWidget;

// Edit box ids of a page: the values of slots 1 to 17, the custom labels of
// slots 15 to 17. Each box's object name is "edit" and its id.
inline constexpr int kFirstValueBoxId = 1560;
inline constexpr int kFirstCustomLabelBoxId = 1577;

// One page of the information dialog: per slot a row of 20 pixels, 25 apart,
// with the label (an edit box for the custom slots) right-aligned up to
// x = 80 and the value box from x = 85 to 5 pixels before the right edge.
class CDlgInfoDetail : public QWidget {
    Q_OBJECT
public:
    CDlgInfoDetail(const InfoLabelTables& labels, InfoLanguage language, QWidget* parent);

    void SetPage(const InfoFormPage& page);
    InfoFormPage Page() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<QLineEdit*, kInfoSlotCount> values{};
    std::array<QLineEdit*, kCustomInfoSlots> customLabels{};
};

// "录入信息": the personal information in two pages, "中文" and "英文".
class CDlgInfo : public QDialog {
    Q_OBJECT
public:
    CDlgInfo(const InfoForm& form, const InfoLabelTables& labels, QWidget* parent = nullptr);

    // What the pages hold now.
    InfoForm Form() const;
    CDlgInfoDetail* DetailPage(InfoLanguage language) const;
    QTabWidget* Tabs() const { return tabs; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabWidget* tabs = nullptr;
    QDialogButtonBox* buttons = nullptr;
    CDlgInfoDetail* chinese = nullptr;
    CDlgInfoDetail* english = nullptr;
};
