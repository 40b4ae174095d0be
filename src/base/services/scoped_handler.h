#pragma once

#include <utility>

// Installs a process-wide handler for as long as it lives and puts back the
// one it replaced when it goes, also when an exception passes. Install is the
// setter that returns the handler it replaces.
template <typename Handler, Handler (*Install)(Handler)> class ScopedHandler {
public:
    explicit ScopedHandler(Handler handler) : previous(Install(std::move(handler))) {}
    ~ScopedHandler() { Install(std::move(previous)); }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    Handler previous;
};
