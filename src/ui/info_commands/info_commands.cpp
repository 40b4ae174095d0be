/*
 * Runs the four information commands: editing the personal information, writing it to an info
 * file, applying it to the active card, and making cards from an info list. The active design is
 * fetched through a callback for each command. The file and merge dialogs are held as replaceable
 * functions, which the constructor sets to the real dialogs. Applying a list takes two steps:
 * ConfirmMerge reads the list into a preview and returns the sheet the user accepted, then
 * ApplyInfoFile makes the cards from that sheet under a progress dialog. CFileException and
 * BatchError are caught and shown to the user as messages.
 */
#include "ui/info_commands/info_commands.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/streams/file_exception.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/batch_list.h"
#include "carddata/batch/info_file.h"
#include "carddata/batch/merge_preview.h"
#include "carddata/info/apply_info.h"
#include "carddata/info/info_map.h"
#include "model/document/command_ids.h"
#include "model/document/multi_card_document.h"
#include "ui/info_commands/batch_progress.h"
#include "ui/info_commands/dlg_info.h"
#include "ui/info_commands/dlg_merge.h"

#include <QFileDialog>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace {

QString AskSavePath(QWidget* parent) {
    QString path = QFileDialog::getSaveFileName(parent, QString(), QString(),
                                                kInfoFileFilter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    // A name without a suffix gets ".csv", so "info" becomes "info.csv" while "info.txt" is kept;
    // the user is not asked before an existing file is overwritten.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".csv");
    }
    return path;
}

QString AskOpenPath(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), kInfoListFilter);
}

bool RunMergeDialog(QWidget* parent, MergePreview& preview) {
    CDlgMerge dialog(preview, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

CInfoCommands::CInfoCommands(QWidget* parentWidget, InfoMap& infoMap,
                             InfoLabelTables& labelTables, COrvikRegistry& store,
                             ActiveDesign active, QString folder)
    : parent(parentWidget), map(infoMap), labels(labelTables), settings(store),
      activeDesign(std::move(active)), templateFolder(std::move(folder)),
      fileDialogs{AskSavePath, AskOpenPath}, mergeDialog(RunMergeDialog) {}

void CInfoCommands::SetFileDialogs(FileDialogs dialogs) {
    fileDialogs = std::move(dialogs);
}

void CInfoCommands::SetMergeDialog(MergeDialog dialog) {
    mergeDialog = std::move(dialog);
}

bool CInfoCommands::OnCommand(CommandId commandId) {
    COrvikMultiDoc* design = activeDesign();
    switch (commandId) {
    case kCommandPersonalInfo:
        OnPersonalInfo();
        // Each handled command returns true even when it does nothing, as after a cancelled file
        // dialog; false means the command is not one of these four.
        return true;
    case kCommandGenerateInfoFile:
        if (const QString path = fileDialogs.saveInfoFile(parent); !path.isEmpty()) {
            GenerateInfoFile(path);
        }
        return true;
    case kCommandApplyCurrentInfo:
        if (design != nullptr && design->ActiveCard() != nullptr) {
            // Without a design or an active card the command is handled but does nothing.
            ApplyCurrentInfo(*design->ActiveCard(), map);
        }
        return true;
    case kCommandApplyInfoFile:
        if (design == nullptr) {
            return true;
        }
        if (const QString path = fileDialogs.openInfoFile(parent); !path.isEmpty()) {
            // The sheet returned is the one shown when OK was pressed, which may not be the first
            // sheet.
            if (const std::optional<QString> sheet = ConfirmMerge(*design, path)) {
                ApplyInfoFile(*design, path, *sheet);
            }
        }
        return true;
    default:
        return false;
    }
}

bool CInfoCommands::UpdateCommand(CommandId commandId, CommandState& state) {
    switch (commandId) {
    case kCommandPersonalInfo:
    case kCommandGenerateInfoFile:
    case kCommandApplyCurrentInfo:
    case kCommandApplyInfoFile:
        // All four need a design, even those that only touch the personal information.
        state.enabled = activeDesign() != nullptr;
        return true;
    default:
        return false;
    }
}

bool CInfoCommands::OnPersonalInfo() {
    CDlgInfo dialog(FormFromInfo(map, labels), labels, parent);
    // On Cancel the map and the stored settings are left unchanged.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    TakeFormIntoInfo(dialog.Form(), map, labels);
    // The form is taken into the map before the map is stored, so the stored copy holds the edits.
    StorePersonalInfo(map, settings);
    return true;
}

void CInfoCommands::GenerateInfoFile(const QString& path) {
    try {
        // The code page follows the user's setting: UTF-8 when it is on, GBK otherwise.
        WriteInfoFile(path, map, labels,
                      settings.GetInfoFilesInUtf8() ? TextCodePage::Utf8 : TextCodePage::Gbk);
    } catch (const CFileException& failure) {
        ShowUserMessage(FileProblemMessage(failure.Problem(), path), MessageIcon::Error);
    }
}

bool CInfoCommands::ApplyInfoFile(COrvikMultiDoc& design, const QString& path,
                                  const QString& sheet) {
    BatchReport report;
    try {
        // The progress dialog lives only inside the try block, so it is gone before any message
        // below is shown.
        CBatchProgress progress(parent);
        BatchOptions options{templateFolder, [&progress](int done, int total) {
                                 return progress.Step(done, total);
                             }};
        report = BatchFromList(design, path, options, sheet);
    } catch (const CFileException& failure) {
        ShowUserMessage(FileProblemMessage(failure.Problem(), path), MessageIcon::Error);
        return false;
    } catch (const BatchError& failure) {
        ShowUserMessage(failure.Message(), MessageIcon::Error);
        return false;
    }
    // A list that did not run at all is reported as a bad file, and the result is false.
    if (!report.ran) {
        ShowUserMessage(kBadInfoFileMessage, MessageIcon::Warning);
        return false;
    }
    // The remaining warnings are shown one after another, each only when it has content, and the
    // result is still true.
    if (!report.whyNoCard.isEmpty()) {
        ShowUserMessage(report.whyNoCard, MessageIcon::Warning);
    }
    if (!report.unbuilt.empty()) {
        ShowUserMessage(UnbuiltRecordsText(report.unbuilt), MessageIcon::Warning);
    }
    if (!report.pictureProblems.empty()) {
        ShowUserMessage(PictureProblemsText(report.pictureProblems), MessageIcon::Warning);
    }
    return true;
}

std::optional<QString> CInfoCommands::ConfirmMerge(COrvikMultiDoc& design, const QString& path) {
    try {
        MergePreview preview(design, path, templateFolder);
        // A list that cannot be read is refused before the dialog opens.
        if (!preview.Read()) {
            ShowUserMessage(kBadInfoFileMessage, MessageIcon::Warning);
            return std::nullopt;
        }
        if (mergeDialog(parent, preview)) {
            return preview.Sheet();
        }
    } catch (const CFileException& failure) {
        ShowUserMessage(FileProblemMessage(failure.Problem(), path), MessageIcon::Error);
    } catch (const BatchError& failure) {
        ShowUserMessage(failure.Message(), MessageIcon::Error);
    }
    return std::nullopt;
}
