// The commands that show the settings dialogs for the card of the active
// view.
#pragma once

#include <functional>

class COrvikDoc;
class QWidget;

// kCommandOptions: the options sheet; afterwards the views repaint. restartAutosave
// takes the new interval in minutes.
void ShowOptions(COrvikDoc& card, QWidget* parent, const std::function<void(int)>& restartAutosave);
// kCommandDesignDetails: the design details; OK marks the card changed and repaints it.
void ShowDesignDetails(COrvikDoc& card, QWidget* parent);
// kCommandColours: the drawing colours; OK gives the card the colours and
// stores them.
void ShowColours(COrvikDoc& card, QWidget* parent);
// kCommandPageSetup: ends the current tool and shows the page size; OK sets
// the card's page without marking the card changed.
void ShowPageSize(COrvikDoc& card, QWidget* parent);
