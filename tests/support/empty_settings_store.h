// Gives a test an empty settings store and leaves one behind.
#pragma once

#include "shell/services/registry.h"

#include <QSettings>

// Empties the settings store, in memory and in its file, when built and
// again when destroyed, so that no test sees another's values.
class EmptySettingsStore {
public:
    EmptySettingsStore() { Empty(); }
    ~EmptySettingsStore() { Empty(); }
    EmptySettingsStore(const EmptySettingsStore&) = delete;
    EmptySettingsStore& operator=(const EmptySettingsStore&) = delete;

private:
    static void Empty() {
        COrvikRegistry::Sync();
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvessa"),
                  QStringLiteral("Corvessa"))
            .clear();
        COrvikRegistry::Sync();
    }
};
