#include "base/services/busy_indicator.h"

#include <gtest/gtest.h>

#include <string>

TEST(BusyIndicator, ScopesTellTheInstalledHandlerAndHandlersNest) {
    std::string outer;
    std::string inner;
    {
        const ScopedBusyHandler first([&outer](bool busy) { outer += busy ? '(' : ')'; });
        {
            const BusyScope work;
            const BusyScope nested;
        }
        {
            const ScopedBusyHandler second([&inner](bool busy) { inner += busy ? '[' : ']'; });
            const BusyScope work;
        }
        const BusyScope afterwards;
    }
    // Without a handler a scope tells nobody.
    const BusyScope unseen;
    EXPECT_EQ(outer, "(())()");
    EXPECT_EQ(inner, "[]");
}
