#pragma once

#include <QDialog>

#include <memory>

class COrvikDoc;
class MergePreview;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// The merge dialog shown before "应用信息文件" makes its cards: the
// templates' fields beside the list's columns (each field filled by a
// column, by a picture column or by nothing), the columns that fill
// nothing, the counts of records and of those skipped with the problems,
// and a record browser that draws the card of the chosen record with the
// design's renderer. A workbook of several sheets offers them in a list;
// choosing one reads it into the preview. OK makes the cards of the sheet
// shown; Cancel makes nothing.
class CDlgMerge : public QDialog {
    Q_OBJECT
public:
    // The width of the card drawn, in pixels: larger than the template
    // bar's pictures.
    static constexpr int kCardWidth = 480;

    CDlgMerge(MergePreview& preview, QWidget* parent);
    ~CDlgMerge() override;

    // The record whose card is drawn; -1 for a list without records.
    int CurrentRecord() const { return current; }
    void ShowRecord(int index);
    // Shows the next record from the current one whose name holds text.
    void FindRecord(const QString& text);
    // Reads the sheet called name into the preview and shows it; a sheet
    // that cannot be read is told in the dialog, and OK is disabled.
    void ChooseSheet(const QString& name);

private:
    // Shows what the preview holds: fields, columns, counts and problems,
    // and the first record's card.
    void ShowPreview();
    void FillFields();

    MergePreview& preview;
    int current = -1;
    QComboBox* sheets;
    QTableWidget* fields;
    QLabel* unusedColumns;
    QLabel* counts;
    QListWidget* problems;
    QLabel* card;
    QLabel* recordTitle;
    QLineEdit* search;
    QPushButton* first;
    QPushButton* previous;
    QPushButton* next;
    QPushButton* last;
    QPushButton* ok;
};
