#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// The main window's autosave timer: every interval minutes it stops, lets
// saveAll write the autosave copies, and starts again while autosave is on.
// An interval of 0 minutes is off: no timer runs.
class AutosaveTimer : public QObject {
    Q_OBJECT
public:
    AutosaveTimer(std::function<void()> saveEveryDesign, QObject* parent = nullptr);

    // Sets the interval and restarts the timer with it (stops it for 0).
    void SetIntervalMinutes(int minutes);
    int IntervalMinutes() const { return minutes; }
    bool IsRunning() const { return timer.isActive(); }
    // The timer's period in milliseconds; 0 while off.
    int PeriodMs() const { return IsRunning() ? timer.interval() : 0; }
    // The length of one minute; tests shorten it instead of waiting.
    void SetMinuteLength(std::chrono::milliseconds length);

private:
    void Restart();
    void OnTimer();

    std::function<void()> saveAll;
    QTimer timer;
    int minutes = 0;
    std::chrono::milliseconds minuteLength{60000};
};
