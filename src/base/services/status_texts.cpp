#include "base/services/status_texts.h"

#include <utility>

namespace {

StatusTextHandler& CurrentHandler() {
    static StatusTextHandler handler;
    return handler;
}

} // namespace

void ShowStatusText(StatusPlace place, const QString& text) {
    if (const StatusTextHandler& handler = CurrentHandler()) {
        handler(place, text);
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

StatusTextHandler SetStatusTextHandler(StatusTextHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}
