#pragma once

#include "ui/dialogs/property_sheet.h"

#include <functional>

class QCheckBox;
class QSpinBox;

// The autosave page "自动保存设置": whether and every how many minutes (1 to
// 60) the designs are saved aside. OK stores the interval (0 for off) and
// restarts the timer with it.
class COptionsAutoSave : public CPropertyPage {
    Q_OBJECT
public:
    using RestartTimer = std::function<void(int minutes)>;
    COptionsAutoSave(RestartTimer restart, QWidget* parent = nullptr);
    void OnOK() override;

    QCheckBox* AutoSaveCheck() const { return check; }
    QSpinBox* Minutes() const { return minutes; }

private:
    RestartTimer restartTimer;
    QCheckBox* check = nullptr;
    QSpinBox* minutes = nullptr;
};
