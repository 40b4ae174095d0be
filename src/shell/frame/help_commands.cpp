/*
 * Builds the help file path and the vendor's web and support-mail links from the program folder
 * and the registry, and opens links through one process-wide URL opener. An opener installed by
 * SetUrlOpener takes the place of the desktop handler for every OpenUrl call until it is swapped
 * out again.
 */
#include "shell/frame/help_commands.h"

#include "shell/frame/program_folders.h"
#include "shell/services/registry.h"
#include "shell/services/user_messages.h"

#include <QDesktopServices>
#include <QFileInfo>

#include <utility>

namespace {

// Function-local static, default-constructed on first use; OpenUrl falls back to the desktop
// handler while it tests false.
UrlOpener& CurrentOpener() {
    static UrlOpener opener;
    return opener;
}

} // namespace

QString HelpFilePath() {
    return ProgramFolder() + QStringLiteral("Corvessa.html");
}

QUrl WebSiteUrl(const COrvikRegistry& registry) {
    return QUrl(registry.GetVendorWebAddress());
}

QUrl SupportMailUrl(const COrvikRegistry& registry) {
    QString host = WebSiteUrl(registry).host();
    if (host.startsWith(QStringLiteral("www."))) {
        host = host.mid(4);
    }
    return QUrl(QStringLiteral("mailto:support@%1").arg(host));
}

void OpenHelpFile() {
    const QString path = HelpFilePath();
    // Checked first so a missing file gives an information message instead of a failed-open
    // warning.
    if (!QFileInfo(path).isFile()) {
        ShowUserMessage(QStringLiteral("帮助文件 %1 没有安装.").arg(path),
                        MessageIcon::Information);
        return;
    }
    if (!OpenUrl(QUrl::fromLocalFile(path))) {
        ShowUserMessage(QStringLiteral("无法打开帮助文件 %1.").arg(path), MessageIcon::Warning);
    }
}

bool OpenUrl(const QUrl& url) {
    if (const UrlOpener& opener = CurrentOpener()) {
        return opener(url);
    }
    return QDesktopServices::openUrl(url);
}

// Returns the previous opener so the caller can put it back later.
UrlOpener SetUrlOpener(UrlOpener opener) {
    return std::exchange(CurrentOpener(), std::move(opener));
}
