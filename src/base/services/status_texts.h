#pragma once

#include <QString>

#include <functional>

// Where the status texts of the cards and the view go: the main window shows
// them in its status bar panes (pane 0 the message pane, 1 and 2 the two
// plain panes) and the pointer position in its position display
// (ProcessHooks::statusText). Without a handler they are dropped.
enum class StatusPlace { MessagePane, SecondPane, ThirdPane, PointerPosition };

using StatusTextHandler = std::function<void(StatusPlace place, const QString& text)>;

void ShowStatusText(StatusPlace place, const QString& text);
// Pane 0, 1 or 2 as the cards number them; other numbers are dropped.
void ShowStatusPaneText(int pane, const QString& text);
