#pragma once

#include <functional>

// Where an exception goes that escapes the handling of an event (a command,
// a click, a timer): the windowed program's application catches it at the
// event loop and hands it to ProcessHooks::eventFailure, so that the program
// keeps running with the user's work; without a handler it goes on as
// thrown. The handler is told what was thrown ("" when it was no
// std::exception).
using EventFailureHandler = std::function<void(const char* what)>;
