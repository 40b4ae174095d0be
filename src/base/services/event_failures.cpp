/*
 * Holds the one event-failure handler in a function-local static, empty until first set; setting
 * it swaps in the new handler and returns the old one.
 */
#include "base/services/event_failures.h"

#include <utility>

namespace {

EventFailureHandler& Handler() {
    static EventFailureHandler handler;
    return handler;
}

} // namespace

const EventFailureHandler& CurrentEventFailureHandler() {
    return Handler();
}

EventFailureHandler SetEventFailureHandler(EventFailureHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
