#pragma once

#include "base/services/scoped_handler.h"

#include <functional>

// Where an exception goes that escapes the handling of an event (a command,
// a click, a timer): the windowed program's application catches it at the
// event loop and hands it here, so that the program keeps running with the
// user's work; without a handler it goes on as thrown. The handler is told
// what was thrown ("" when it was no std::exception).
using EventFailureHandler = std::function<void(const char* what)>;

// The installed handler; empty when there is none.
const EventFailureHandler& CurrentEventFailureHandler();
// Installs handler and returns the one it replaces.
EventFailureHandler SetEventFailureHandler(EventFailureHandler handler);
using ScopedEventFailureHandler = ScopedHandler<EventFailureHandler, &SetEventFailureHandler>;
