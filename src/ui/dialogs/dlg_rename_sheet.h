#pragma once

#include <QDialog>

class QLineEdit;

// "重命名名片": the new name of a card, at most 32 characters.
class CDlgRenameSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 32;

    explicit CDlgRenameSheet(const QString& name, QWidget* parent = nullptr);

    QString Name() const;
    QLineEdit* NameEdit() const { return edit; }

private:
    QLineEdit* edit;
};
