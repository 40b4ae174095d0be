// Gives a test an empty settings store and leaves one behind.
#pragma once

#include "support/private_settings.h"

// Empties the settings store, in memory and in its file, when built and
// again when destroyed, so that no test sees another's values.
class EmptySettingsStore {
public:
    EmptySettingsStore() { ClearSettingsStore(); }
    ~EmptySettingsStore() { ClearSettingsStore(); }
    EmptySettingsStore(const EmptySettingsStore&) = delete;
    EmptySettingsStore& operator=(const EmptySettingsStore&) = delete;
};
