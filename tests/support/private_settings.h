// Keeps tests and benchmarks away from the user's own settings and data.
#pragma once

#include "base/services/registry.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

// For as long as it lives, the settings store and the configuration and data
// folders point into a private temporary folder. Build it before the Qt
// application object.
class PrivateSettings {
public:
    PrivateSettings() {
        if (!folder.isValid()) {
            return;
        }
        // The test mode's data folders live in the home folder; a copy left
        // there by one test process must not reach the next.
        setenv("HOME", qPrintable(folder.path()), 1);
        setenv("XDG_CONFIG_HOME", qPrintable(folder.path()), 1);
        setenv("XDG_DATA_HOME", qPrintable(folder.filePath(QStringLiteral("data"))), 1);
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

    bool IsValid() const { return folder.isValid(); }

private:
    QTemporaryDir folder;
};

// Empties the private settings store, as on a machine where the program
// never ran.
// The store's in-memory copy is written out first and read back after, so
// that neither the copy nor the file keeps a value.
inline void ClearSettingsStore() {
    COrvikRegistry::Sync();
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
              QStringLiteral("Corvessa"))
        .clear();
    COrvikRegistry::Sync();
}
