#pragma once

#include <functional>

// Work that the user has to wait for (loading and saving designs) is marked
// with a BusyScope; the shell shows it, with the wait cursor. Without a
// handler nothing is shown.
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

// Installs handler for as long as it lives, then puts back the one it
// replaced.
class ScopedBusyHandler {
public:
    explicit ScopedBusyHandler(BusyHandler handler);
    ~ScopedBusyHandler();
    ScopedBusyHandler(const ScopedBusyHandler&) = delete;
    ScopedBusyHandler& operator=(const ScopedBusyHandler&) = delete;

private:
    BusyHandler previous;
};
