/*
 * Routes status texts to the handler in the current process hooks, mapping the pane numbers 0 to 2
 * that cards use onto the three status bar places.
 */
#include "base/services/status_texts.h"

#include "base/services/process_hooks.h"

void ShowStatusText(StatusPlace place, const QString& text) {
    // Holding the shared pointer keeps these hooks alive through the call, even if the hooks are
    // replaced meanwhile.
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    if (hooks->statusText) {
        hooks->statusText(place, text);
    }
}

void ShowStatusPaneText(int pane, const QString& text) {
    switch (pane) {
    case 0:
        ShowStatusText(StatusPlace::MessagePane, text);
        break;
    case 1:
        ShowStatusText(StatusPlace::SecondPane, text);
        break;
    case 2:
        ShowStatusText(StatusPlace::ThirdPane, text);
        break;
    default:
        break;
    }
}
