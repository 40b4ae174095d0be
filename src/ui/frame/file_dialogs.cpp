/*
 * Replaces the process-wide file chooser hook with a Qt file dialog. Open asks for an existing
 * file, any other mode saves, and cancelling or choosing nothing yields an empty string.
 */
#include "ui/frame/file_dialogs.h"

#include "base/services/process_hooks.h"

#include <QFileDialog>
#include <QPointer>

void InstallFileDialogs(QWidget* parent) {
    // The parent is held weakly, so if it is deleted, later dialogs open with no parent.
    const QPointer<QWidget> owner(parent);
    ReplaceHook(&ProcessHooks::fileChooser, [owner](const FileChoice& choice) {
        QFileDialog dialog(owner);
        if (choice.mode == FileChoiceMode::Open) {
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
        }
        dialog.setNameFilter(choice.filter);
        dialog.setDefaultSuffix(choice.defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return QString();
        }
        return dialog.selectedFiles().front();
    });
}
