/*
 * Checks that each BusyScope calls the installed busy handler with true on entry and false on
 * exit. A nested hook takes over until its scope ends, and without a handler nobody is told.
 */
#include "base/services/busy_indicator.h"
#include "base/services/process_hooks.h"

#include <gtest/gtest.h>

#include <string>

TEST(BusyIndicator, ScopesTellTheInstalledHandlerAndHandlersNest) {
    std::string outer;
    std::string inner;
    {
        const ScopedHook<BusyHandler> first(&ProcessHooks::busy,
                                            [&outer](bool busy) { outer += busy ? '(' : ')'; });
        {
            // The two nested scopes each report, so the outer handler records (( then )), with no
            // merging.
            const BusyScope work;
            const BusyScope nested;
        }
        {
            const ScopedHook<BusyHandler> second(
                &ProcessHooks::busy, [&inner](bool busy) { inner += busy ? '[' : ']'; });
            const BusyScope work;
        }
        // Once the second hook's scope ends, the first handler is back in place and sees this
        // scope.
        const BusyScope afterwards;
    }
    // Without a handler a scope tells nobody.
    const BusyScope unseen;
    EXPECT_EQ(outer, "(())()");
    EXPECT_EQ(inner, "[]");
}
