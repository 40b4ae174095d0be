#include "ui/frame/autosave_timer.h"

#include <utility>

AutosaveTimer::AutosaveTimer(std::function<void()> saveEveryDesign, QObject* parent)
    : QObject(parent), saveAll(std::move(saveEveryDesign)) {
    connect(&timer, &QTimer::timeout, this, &AutosaveTimer::OnTimer);
}

void AutosaveTimer::SetIntervalMinutes(int newMinutes) {
    minutes = newMinutes < 0 ? 0 : newMinutes;
    Restart();
}

void AutosaveTimer::SetMinuteLength(std::chrono::milliseconds length) {
    minuteLength = length;
    Restart();
}

void AutosaveTimer::Restart() {
    timer.stop();
    if (minutes != 0) {
        timer.start(static_cast<int>(minuteLength.count() * minutes));
    }
}

void AutosaveTimer::OnTimer() {
    // A save that shows a message runs a nested event loop; the stopped
    // timer cannot fire again meanwhile.
    timer.stop();
    saveAll();
    Restart();
}
