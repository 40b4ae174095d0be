#include "base/services/process_hooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace {

// A status handler that counts into `count` and says which it is.
StatusTextHandler Counting(std::shared_ptr<std::atomic<int>> count) {
    return [count = std::move(count)](StatusPlace, const QString&) { ++*count; };
}

} // namespace

// A hook's scope puts back its own hook only, so that scopes of different
// hooks (the main window's status panes and wait cursor, say) may end in any
// order without bringing back a hook that another scope has ended.
TEST(ProcessHooksTest, ScopesOfDifferentHooksMayEndInAnyOrder) {
    const ScopedHooks isolated{ProcessHooks{}};
    auto status = std::make_unique<ScopedHook<StatusTextHandler>>(
        &ProcessHooks::statusText, Counting(std::make_shared<std::atomic<int>>()));
    auto busy = std::make_unique<ScopedHook<BusyHandler>>(&ProcessHooks::busy, [](bool) {});
    status.reset();
    EXPECT_FALSE(CurrentHooks()->statusText);
    EXPECT_TRUE(CurrentHooks()->busy);
    busy.reset();
    EXPECT_FALSE(CurrentHooks()->statusText);
    EXPECT_FALSE(CurrentHooks()->busy);
}

// A whole set swapped in a scope: whatever was replaced in it, for a while or
// for good, goes with the scope, and the set it replaced comes back.
TEST(ProcessHooksTest, AWholeScopePutsBackTheSetItReplaced) {
    const ScopedHooks isolated{ProcessHooks{}};
    const auto outer = std::make_shared<std::atomic<int>>();
    ReplaceHook(&ProcessHooks::statusText, Counting(outer));
    {
        const ScopedHooks scope;
        EXPECT_TRUE(CurrentHooks()->statusText);
        ReplaceHook(&ProcessHooks::fileChooser,
                    [](const FileChoice&) { return QStringLiteral("x"); });
        ReplaceHook(&ProcessHooks::statusText, nullptr);
        ShowStatusText(StatusPlace::MessagePane, QStringLiteral("unseen"));
    }
    EXPECT_FALSE(CurrentHooks()->fileChooser);
    ShowStatusText(StatusPlace::MessagePane, QStringLiteral("seen"));
    EXPECT_EQ(*outer, 1);
}

// What a reader got stays whole while it holds it, although the hooks in
// force change.
TEST(ProcessHooksTest, AReaderKeepsTheHooksItGot) {
    const auto count = std::make_shared<std::atomic<int>>();
    std::shared_ptr<const ProcessHooks> held;
    {
        const ScopedHook<StatusTextHandler> counting(&ProcessHooks::statusText, Counting(count));
        held = CurrentHooks();
    }
    EXPECT_NE(CurrentHooks(), held);
    held->statusText(StatusPlace::MessagePane, QStringLiteral("late"));
    EXPECT_EQ(*count, 1);
}

// A hook replaced on one thread while another thread is inside it: the call
// ends in a whole handler whose captures live until it returns.
TEST(ProcessHooksTest, AHookRunsToItsEndWhileAnotherThreadReplacesIt) {
    std::promise<void> entered;
    std::promise<void> replaced;
    const std::shared_future<void> wasReplaced = replaced.get_future().share();
    std::atomic<int> seen = 0;
    std::thread caller;
    {
        const ScopedHook<StatusTextHandler> waiting(
            &ProcessHooks::statusText,
            [&, own = std::make_shared<int>(7)](StatusPlace, const QString&) {
                entered.set_value();
                wasReplaced.wait();
                seen = *own;
            });
        caller = std::thread([] { ShowStatusText(StatusPlace::SecondPane, QStringLiteral("x")); });
        entered.get_future().wait();
    }
    replaced.set_value();
    caller.join();
    EXPECT_EQ(seen, 7);
}
