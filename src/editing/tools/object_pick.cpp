#include "editing/tools/object_pick.h"

#include "model/document/card_document.h"

CDrawingObject* ObjectUnderPoint(const COrvikDoc& card, DesignPoint p) {
    CDrawingObject* nearest = nullptr;
    double nearestDistance = kPickDistance;
    // Back to front, so that a later object at the same distance wins.
    for (const auto& object : card.Objects()) {
        const double distance = object->DistanceTo(p);
        if (distance <= nearestDistance) {
            nearest = object.get();
            nearestDistance = distance;
        }
    }
    return nearest;
}
