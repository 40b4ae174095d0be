#pragma once

#include <functional>

// Work that the user has to wait for (loading and saving designs) is marked
// with a BusyScope; the shell shows it, with the wait cursor
// (ProcessHooks::busy). Without a handler nothing is shown.
using BusyHandler = std::function<void(bool busy)>;

// Tells the handler that work starts when built and that it ends when
// destroyed, however the work ends. Scopes may nest.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
