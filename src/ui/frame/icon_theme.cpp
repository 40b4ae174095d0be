/*
 * Points Qt's icon lookup at the program's own icons folder first, then every generic data "icons"
 * folder and /usr/share/icons without duplicates, with a named theme and fallback, and hands out
 * themed icons by name.
 */
#include "ui/frame/icon_theme.h"

#include "base/services/program_folder.h"

#include <QStandardPaths>
#include <QStringList>

void InstallIconTheme() {
    QStringList paths{DataFolder() + QStringLiteral("icons")};
    paths << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory);
    paths << QStringLiteral("/usr/share/icons");
    paths.removeDuplicates();
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("breeze"));
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

QIcon ThemeIcon(const QString& name) {
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}
