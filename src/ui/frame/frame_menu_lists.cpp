// The lists that the main window's menus show as they open: the recent
// files in "文件" and the open design windows in "窗口".
#include "ui/frame/main_frame.h"

#include "base/services/recent_files.h"
#include "base/services/user_messages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

// "&1 name", so that the digit chooses the entry from the keyboard.
QString NumberedEntry(int index, const QString& text) {
    // An index of 0 gives "&1 …", so entries are numbered from 1; from the tenth entry on, only
    // the first digit acts as the mnemonic.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(text);
}

} // namespace

QMdiSubWindow* CMainFrame::OpenRecentFile(const QString& path) {
    // A path that no longer names a regular file is removed from the stored list and the user is
    // warned, so it is gone the next time the menu opens.
    if (!QFileInfo(path).isFile()) {
        ForgetRecentFile(registry, path);
        ShowUserMessage(RecentFileMissingMessage(path), MessageIcon::Warning);
        return nullptr;
    }
    return OpenFile(path);
}

void CMainFrame::ListRecentFiles() {
    // Rebuilt on every opening so that the menu matches the stored list at that moment.
    recentFilesMenu->clear();
    const QStringList paths = RecentFiles(registry);
    for (int index = 0; index < paths.size(); ++index) {
        const QString path = paths[index];
        QAction* entry =
            recentFilesMenu->addAction(NumberedEntry(index, QDir::toNativeSeparators(path)));
        // The path is captured by value, so each entry keeps its own path after the loop moves on.
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    // With no recent files, a disabled placeholder keeps the submenu from opening empty.
    if (paths.isEmpty()) {
        recentFilesMenu->addAction(QStringLiteral("（无）"))->setEnabled(false);
    }
}

void CMainFrame::ListOpenWindows() {
    // Removes only the entries added last time, which leaves the fixed window commands in place.
    for (QAction* entry : openWindowEntries) {
        windowMenu->removeAction(entry);
        entry->deleteLater();
    }
    openWindowEntries.clear();
    const QList<QMdiSubWindow*> children = mdiArea->subWindowList();
    if (!children.isEmpty()) {
        openWindowEntries << windowMenu->addSeparator();
    }
    const CChildFrame* active = ActiveDesignWindow();
    for (int index = 0; index < children.size(); ++index) {
        // A guarded pointer, so a click on the entry does nothing once that sub-window has been
        // closed.
        QPointer<QMdiSubWindow> child = children[index];
        QAction* entry = windowMenu->addAction(NumberedEntry(index, child->windowTitle()));
        entry->setCheckable(true);
        // Only the entry for the active design window is checked.
        entry->setChecked(child->widget() == active);
        connect(entry, &QAction::triggered, this, [this, child] {
            if (child != nullptr) {
                mdiArea->setActiveSubWindow(child);
            }
        });
        openWindowEntries << entry;
    }
}
