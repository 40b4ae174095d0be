// The commands that show the settings dialogs for the card of the active
// view.
#pragma once

#include <functional>

class COrvikDoc;
class QWidget;

// 32824: the options sheet; afterwards the views repaint. restartAutosave
// takes the new interval in minutes.
void ShowOptions(COrvikDoc& card, QWidget* parent, const std::function<void(int)>& restartAutosave);
// 109: the design details; OK marks the card changed and repaints it.
void ShowDesignDetails(COrvikDoc& card, QWidget* parent);
// 32853: the drawing colours; OK gives the card the colours and stores them.
void ShowColours(COrvikDoc& card, QWidget* parent);
// 106: ends the current tool and shows the page size; OK sets the card's
// page without marking the card changed.
void ShowPageSize(COrvikDoc& card, QWidget* parent);
