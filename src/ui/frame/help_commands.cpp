/*
 * Builds the path of the manual's first page and a support mail link from the vendor's home page.
 * It opens files and links through the desktop, and tells the user when the manual is missing or
 * will not open.
 */
#include "ui/frame/help_commands.h"

#include "base/services/program_folder.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "carddata/weblinks/vendor_pages.h"

#include <QDesktopServices>
#include <QFileInfo>

QString HelpFilePath() {
    return DataFolder() + QStringLiteral("manual/index.html");
}

QUrl SupportMailUrl(const COrvikRegistry& registry) {
    QString host = VendorHomePage(registry).host();
    if (host.startsWith(QStringLiteral("www."))) {
        host = host.mid(4);
    }
    return QUrl(QStringLiteral("mailto:support@%1").arg(host));
}

void OpenHelpFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        ShowUserMessage(QStringLiteral("帮助文件 %1 没有安装.").arg(path),
                        MessageIcon::Information);
        return;
    }
    if (!OpenUrl(QUrl::fromLocalFile(path))) {
        ShowUserMessage(QStringLiteral("无法打开帮助文件 %1.").arg(path), MessageIcon::Warning);
    }
}

bool OpenUrlOnDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
