#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The export dialog ("作为图像文件导出"): the format (PNG pictures of the
// current card or of all cards, or the design with texts as curves), the
// file name, the scaling from 1 to 100 % or a resolution up to 1200 dpi, and
// the quarter turn of a picture. The choices are kept in the settings when
// the dialog is confirmed. A file that is there already is replaced only when
// the user says so.
class CDlgExportPNG : public QDialog {
    Q_OBJECT
public:
    enum Format { kFormatPng = 0, kFormatCurves = 1 };

    explicit CDlgExportPNG(QWidget* parent = nullptr);

    // Shows the name, with its extension made the format's.
    void SetFileName(const QString& name);
    // The open design's path: the proposed name is made from it, and a
    // design in curves is never proposed over it.
    void SetDesignPath(const QString& path);
    // How many cards the design has: pictures of all cards go to NAME-1.png
    // to NAME-N.png.
    void SetCardCount(int count) { cardCount = count; }

    int format = kFormatPng;
    QString fileName;
    int scaling = 100;
    bool turn = false;
    bool currentCardOnly = false;
    // Pixels to the inch; 0 when the scaling decides.
    int dpi = 0;
    bool allCards = false;

    QComboBox* FormatBox() const { return formatBox; }
    QLineEdit* FileNameEdit() const { return fileEdit; }
    QLineEdit* ScalingEdit() const { return scalingEdit; }
    QCheckBox* TurnBox() const { return turnBox; }
    QCheckBox* CurrentCardBox() const { return currentCardBox; }
    QSpinBox* DpiBox() const { return dpiBox; }
    QCheckBox* AllCardsBox() const { return allCardsBox; }
    QPushButton* ExportButton() const { return exportButton; }
    QPushButton* BrowseButton() const { return browseButton; }

    // ".png" or ".dsn".
    static QString ExtensionOf(int format);

public Q_SLOTS:
    void accept() override;

private:
    void UpdateControls();
    // The name made the format's: a design in curves is proposed beside the
    // design, as NAME-曲线.dsn; a picture drops that mark again.
    QString NameForFormat(const QString& name) const;
    // True when the file is not there or the user agrees to replace it.
    bool MayReplace(const QString& name) const;
    void Browse();

    QComboBox* formatBox;
    QLineEdit* fileEdit;
    QPushButton* browseButton;
    QLineEdit* scalingEdit;
    QCheckBox* turnBox;
    QCheckBox* currentCardBox;
    QSpinBox* dpiBox;
    QCheckBox* allCardsBox;
    QPushButton* exportButton;
    QString designPath;
    int cardCount = 1;
};
