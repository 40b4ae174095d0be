/*
 * A property page for the autosave interval. The constructor reads it from the registry, checks
 * the box when it is not 0 and enables the minutes only while checked. OnOK writes the interval
 * back, 0 when unchecked, and hands it to the restart callback.
 */
#include "ui/dialogs/options_auto_save.h"

#include "base/services/registry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

COptionsAutoSave::COptionsAutoSave(RestartTimer restart, QWidget* parent)
    : CPropertyPage(parent), restartTimer(std::move(restart)) {
    check = new QCheckBox(QStringLiteral("自动保存 每"), this);
    check->setObjectName(QStringLiteral("autosaveCheck"));
    minutes = new QSpinBox(this);
    minutes->setObjectName(QStringLiteral("autosaveMinutesSpin"));
    minutes->setRange(1, kAutoSaveMinutes.highest);
    minutes->setSuffix(QStringLiteral(" 分钟"));
    auto* note = new QLabel(
        QStringLiteral("文件将会自动以\".backup\"作为扩展名\n保存在相同文件夹中."), this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(check, 0, 0);
    layout->addWidget(minutes, 0, 1);
    layout->addWidget(note, 1, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);

    const int interval = COrvikRegistry().GetAutoSave();
    check->setChecked(interval != 0);
    // An interval of 0 lies below the range and shows as 1.
    minutes->setValue(interval);
    minutes->setEnabled(check->isChecked());
    connect(check, &QCheckBox::toggled, minutes, &QSpinBox::setEnabled);
}

void COptionsAutoSave::OnOK() {
    int interval = minutes->value();
    if (!check->isChecked()) {
        interval = 0;
    } else if (interval == 0) {
        interval = 1;
    }
    COrvikRegistry().SetAutoSave(interval);
    // The callback may be empty, and then only the registry changes.
    if (restartTimer) {
        restartTimer(interval);
    }
}
