/*
 * Keeps the hooks in force as a shared pointer to an immutable object behind one mutex. Readers
 * copy the pointer and writers swap in a new object, so a reader's copy stays whole while it is in
 * use.
 */
#include "base/services/process_hooks.h"

#include <mutex>

namespace {

std::mutex& HooksLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const ProcessHooks>& Installed() {
    // Starts as an empty set, and InstallHooks turns null into one, so CurrentHooks never yields
    // null.
    static std::shared_ptr<const ProcessHooks> hooks = std::make_shared<const ProcessHooks>();
    return hooks;
}

} // namespace

std::shared_ptr<const ProcessHooks> CurrentHooks() {
    const std::lock_guard<std::mutex> hold(HooksLock());
    return Installed();
}

std::shared_ptr<const ProcessHooks> InstallHooks(std::shared_ptr<const ProcessHooks> hooks) {
    if (!hooks) {
        hooks = std::make_shared<const ProcessHooks>();
    }
    const std::lock_guard<std::mutex> hold(HooksLock());
    return std::exchange(Installed(), std::move(hooks));
}

void ChangeHooks(const std::function<void(ProcessHooks& hooks)>& change) {
    std::shared_ptr<const ProcessHooks> replaced;
    {
        const std::lock_guard<std::mutex> hold(HooksLock());
        auto changed = std::make_shared<ProcessHooks>(*Installed());
        // This runs under the lock, so change must not call these functions, because std::mutex is
        // not recursive.
        change(*changed);
        replaced = std::exchange(Installed(), std::move(changed));
    }
    // The replaced hooks go outside the lock, when their last reader lets go.
}

ScopedHooks::ScopedHooks() : ScopedHooks(*CurrentHooks()) {}

ScopedHooks::ScopedHooks(ProcessHooks hooks)
    : previous_(InstallHooks(std::make_shared<const ProcessHooks>(std::move(hooks)))) {}

ScopedHooks::~ScopedHooks() {
    InstallHooks(std::move(previous_));
}
