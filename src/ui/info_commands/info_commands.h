#pragma once

#include "model/document/command_target.h"

#include <QString>

#include <functional>
#include <optional>

class COrvikMultiDoc;
class COrvikRegistry;
class InfoLabelTables;
class InfoMap;
class MergePreview;
class QWidget;

// The commands of the menu "信息(&I)" for the active design: the information
// dialog (kCommandPersonalInfo), generate an information file
// (kCommandGenerateInfoFile), apply the current information
// (kCommandApplyCurrentInfo) and apply an information file
// (kCommandApplyInfoFile). Each is enabled only while a design is active.
class CInfoCommands : public CommandTarget {
public:
    using ActiveDesign = std::function<COrvikMultiDoc*()>;

    // The file dialogs of generating and applying an information file; tests
    // put their own in. An empty
    // answer is a cancelled dialog.
    struct FileDialogs {
        std::function<QString(QWidget* parent)> saveInfoFile;
        std::function<QString(QWidget* parent)> openInfoFile;
    };

    CInfoCommands(QWidget* parent, InfoMap& map, InfoLabelTables& labels,
                  COrvikRegistry& settings, ActiveDesign activeDesign, QString templateFolder);

    bool OnCommand(CommandId commandId) override;
    bool UpdateCommand(CommandId commandId, CommandState& state) override;

    void SetFileDialogs(FileDialogs dialogs);
    // The merge dialog shown before a batch, answering whether to make the
    // cards; tests put their own in.
    using MergeDialog = std::function<bool(QWidget* parent, MergePreview& preview)>;
    void SetMergeDialog(MergeDialog dialog);

    // kCommandPersonalInfo: on OK the map, the custom labels and the "Info" setting take the
    // dialog's values. Returns whether OK was pressed.
    bool OnPersonalInfo();
    // kCommandGenerateInfoFile with the file the save dialog gave.
    void GenerateInfoFile(const QString& path);
    // kCommandApplyInfoFile with the file the open dialog gave (its sheet
    // called sheet, or its first): the batch with its progress
    // dialog; the records whose template could not be read and the pictures
    // that could not be put on their cards are told at the end, and so is
    // why a batch made no card. A list that breaks a limit,
    // or whose templates are too large together, is told and changes
    // nothing. Returns whether the batch ran.
    bool ApplyInfoFile(COrvikMultiDoc& design, const QString& path, const QString& sheet = {});
    // kCommandApplyInfoFile before the batch: what it would do, in the merge
    // dialog. A list that cannot be read is told. Returns the sheet to make
    // the cards of (empty for a CSV file) when the user chose to make them,
    // none otherwise.
    std::optional<QString> ConfirmMerge(COrvikMultiDoc& design, const QString& path);

private:
    QWidget* parent;
    InfoMap& map;
    InfoLabelTables& labels;
    COrvikRegistry& settings;
    ActiveDesign activeDesign;
    QString templateFolder;
    FileDialogs fileDialogs;
    MergeDialog mergeDialog;
};

// The filter of the dialog that saves an information file.
inline const QString kInfoFileFilter = QStringLiteral("csv files (*.csv)");
// The filter of the dialog that opens a list: information files and
// spreadsheets.
inline const QString kInfoListFilter =
    QStringLiteral("信息文件 (*.csv *.txt *.xlsx *.ods);;csv files (*.csv *.txt);;"
                   "表格 (*.xlsx *.ods)");
