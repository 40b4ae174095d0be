#pragma once

#include "model/document/command_ids.h"

#include <ostream>

// Test messages name a command by its number.
inline std::ostream& operator<<(std::ostream& out, CommandId id) {
    return out << static_cast<int>(id);
}
