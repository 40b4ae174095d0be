#pragma once

#include "model/document/design_geometry.h"

class COrvikDoc;

// Moves the selection of a card for the edit tool. Cards hold no wires whose
// ends would have to follow, so dragging and moving give the same result.
// The first movement after a start records every selected object for undo.
class CDragUtils {
public:
    explicit CDragUtils(COrvikDoc& draggedCard) : card(draggedCard) {}

    void Start(DesignPoint point);
    void StartBand(const DesignRect& band);
    void Move(double dx, double dy);
    void Drag(double dx, double dy);
    void Finish();

private:
    COrvikDoc& card;
    bool recorded = true; // nothing to record before a start
};
