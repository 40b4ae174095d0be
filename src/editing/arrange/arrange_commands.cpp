/*
 * Runs a card's arrange commands on its selection: aligning, spacing, matching sizes, z-order and
 * grouping. The last selected object is the reference that alignment and sizing follow, and the
 * others move after the selection has been recorded through RecordSelectionChange.
 * kArrangeCommands maps each command id to its action and the least number of selected objects.
 * RunArrangeCommand and UpdateArrangeCommand both look ids up there, so an id outside the table is
 * neither run nor updated.
 */
#include "editing/arrange/arrange_commands.h"

#include "model/document/card_document.h"
#include "model/document/command_ids.h"
#include "model/document/command_target.h"
#include "model/document/kind_codes.h"

#include <algorithm>
#include <vector>

namespace {

// Records every selected object and returns the others, reference last
// excluded, in reverse selection order.
std::vector<CDrawingObject*> RecordAndTakeOthers(COrvikDoc& card) {
    // Recording comes before any object moves, so the first state recorded is the one before the
    // change.
    card.RecordSelectionChange();
    // Needs a non-empty selection, because rbegin() + 1 skips the last entry; both callers return
    // early on zero.
    std::vector<CDrawingObject*> others(card.Selection().rbegin() + 1, card.Selection().rend());
    return others;
}

void ShiftObject(CDrawingObject& object, double dx, double dy) {
    // Invalidating before and after the shift repaints both the old and the new area.
    object.Invalidate(RepaintErase::kErase);
    object.Shift(dx, dy);
    object.Invalidate(RepaintErase::kErase);
}

// The shift that lines object up with the reference.
DesignPoint AlignmentShift(const CDrawingObject& reference, const CDrawingObject& object,
                           Alignment alignment) {
    const auto [X1, Y1] = reference.CornerA();
    const auto [X2, Y2] = reference.CornerB();
    const auto [x1, y1] = object.CornerA();
    const auto [x2, y2] = object.CornerB();
    switch (alignment) {
    case Alignment::Left:
        // Left and Right line up the CornerA and CornerB x values with the reference's.
        return {X1 - x1, 0.0};
    case Alignment::Right:
        return {X2 - x2, 0.0};
    case Alignment::Top:
        // Top lines up the CornerB y values and Bottom the CornerA y values.
        return {0.0, Y2 - y2};
    case Alignment::Bottom:
        return {0.0, Y1 - y1};
    case Alignment::CentreHorizontally:
        // This shifts the object's centre onto the reference's centre: a reference from 0 to 100
        // and an object from 10 to 30 give (100 + 0 - 10 - 30) * 0.5 = 30, so the object moves to
        // 40..60, centred on 50.
        return {(X2 + X1 - x1 - x2) * 0.5, 0.0};
    case Alignment::CentreVertically:
        return {0.0, (Y2 + Y1 - y1 - y2) * 0.5};
    }
    return {};
}

double Near(const CDrawingObject& object, Axis axis) {
    return axis == Axis::Horizontal ? object.CornerA().x : object.CornerA().y;
}

double Far(const CDrawingObject& object, Axis axis) {
    return axis == Axis::Horizontal ? object.CornerB().x : object.CornerB().y;
}

struct ArrangeCommand {
    CommandId id;
    // Compared with SelectionCount in UpdateArrangeCommand, except for Ungroup, which has its own
    // rule.
    int leastSelected; // enabled from this many selected objects
    void (*run)(COrvikDoc&);
};

constexpr ArrangeCommand kArrangeCommands[] = {
    {kCommandAlignLeft, 2, [](COrvikDoc& c) { AlignSelection(c, Alignment::Left); }},
    {kCommandAlignRight, 2, [](COrvikDoc& c) { AlignSelection(c, Alignment::Right); }},
    {kCommandAlignTop, 2, [](COrvikDoc& c) { AlignSelection(c, Alignment::Top); }},
    {kCommandAlignBottom, 2, [](COrvikDoc& c) { AlignSelection(c, Alignment::Bottom); }},
    {kCommandCentreHorizontally, 2,
     [](COrvikDoc& c) { AlignSelection(c, Alignment::CentreHorizontally); }},
    {kCommandCentreVertically, 2,
     [](COrvikDoc& c) { AlignSelection(c, Alignment::CentreVertically); }},
    {kCommandSpaceHorizontally, 3, [](COrvikDoc& c) { DistributeSelection(c, Axis::Horizontal); }},
    {kCommandSpaceVertically, 3, [](COrvikDoc& c) { DistributeSelection(c, Axis::Vertical); }},
    {kCommandSameWidth, 2, [](COrvikDoc& c) { SizeSelectionLikeReference(c, SameSize::Width); }},
    {kCommandSameHeight, 2, [](COrvikDoc& c) { SizeSelectionLikeReference(c, SameSize::Height); }},
    {kCommandSameSize, 2,
     [](COrvikDoc& c) { SizeSelectionLikeReference(c, SameSize::WidthAndHeight); }},
    {kCommandBringToFront, 1, [](COrvikDoc& c) { c.BringToFront(); }},
    {kCommandSendToBack, 1, [](COrvikDoc& c) { c.SendToBack(); }},
    {kCommandForwardOne, 1, [](COrvikDoc& c) { c.ForwardOne(); }},
    {kCommandBackwardOne, 1, [](COrvikDoc& c) { c.BackwardOne(); }},
    {kCommandGroup, 2, [](COrvikDoc& c) { c.GroupSelection(); }},
    {kCommandUngroup, 1, [](COrvikDoc& c) { c.UngroupSelection(); }},
};

// A linear search; null when the id is not an arrange command.
const ArrangeCommand* FindArrangeCommand(CommandId commandId) {
    const auto found = std::find_if(std::begin(kArrangeCommands), std::end(kArrangeCommands),
                                    [commandId](const ArrangeCommand& c) { return c.id == commandId; });
    return found != std::end(kArrangeCommands) ? found : nullptr;
}

} // namespace

void AlignSelection(COrvikDoc& card, Alignment alignment) {
    if (card.SelectionCount() == 0) {
        return;
    }
    // The reference keeps its place; only the other objects move.
    const CDrawingObject& reference = *card.Selection().back();
    for (CDrawingObject* object : RecordAndTakeOthers(card)) {
        const DesignPoint shift = AlignmentShift(reference, *object, alignment);
        ShiftObject(*object, shift.x, shift.y);
    }
}

void DistributeSelection(COrvikDoc& card, Axis axis) {
    // Two objects already sit at their ends, so nothing would move; the menu enables the command
    // only from three objects.
    if (card.SelectionCount() < 2) {
        return;
    }
    card.RecordSelectionChange();
    std::vector<CDrawingObject*> ordered = card.Selection();
    // A stable sort keeps the selection order among objects whose near edges are equal.
    std::stable_sort(ordered.begin(), ordered.end(), [axis](CDrawingObject* a, CDrawingObject* b) {
        return Near(*a, axis) < Near(*b, axis);
    });
    const double first = Near(*ordered.front(), axis);
    const double last = Near(*ordered.back(), axis);
    double lengths = 0.0;
    // The extents of every object but the last; the last one's near edge is the fixed end.
    for (auto object = ordered.begin(); object + 1 != ordered.end(); ++object) {
        lengths += Far(**object, axis) - Near(**object, axis);
    }
    // For 0..10, 15..25 and 50..60: first 0, last 50, lengths 20, gap (50 - 0 - 20) / 2 = 15, so
    // the middle object moves to 25..35 and the outer two stay.
    const double gap = (last - first - lengths) / static_cast<double>(ordered.size() - 1);
    double position = first;
    for (CDrawingObject* object : ordered) {
        const double shift = position - Near(*object, axis);
        if (axis == Axis::Horizontal) {
            ShiftObject(*object, shift, 0.0);
        } else {
            ShiftObject(*object, 0.0, shift);
        }
        // The far edge is read after the shift, so each next object starts one gap past where this
        // one now ends.
        position = Far(*object, axis) + gap;
    }
}

void SizeSelectionLikeReference(COrvikDoc& card, SameSize size) {
    if (card.SelectionCount() == 0) {
        return;
    }
    const CDrawingObject& reference = *card.Selection().back();
    // The size is the corner difference, so a box whose corners are reversed gives a negative
    // size.
    const double width = reference.CornerB().x - reference.CornerA().x;
    const double height = reference.CornerB().y - reference.CornerA().y;
    for (CDrawingObject* object : RecordAndTakeOthers(card)) {
        const double ownWidth = object->CornerB().x - object->CornerA().x;
        const double ownHeight = object->CornerB().y - object->CornerA().y;
        object->Invalidate(RepaintErase::kErase);
        // Height keeps the object's own width and Width keeps its own height; with a 40 x 20
        // reference, a 10 x 5 object given Width becomes 40 x 5.
        object->Resize(size == SameSize::Height ? ownWidth : width,
                       size == SameSize::Width ? ownHeight : height);
        object->Invalidate(RepaintErase::kErase);
    }
}

bool RunArrangeCommand(COrvikDoc& card, CommandId commandId) {
    const ArrangeCommand* command = FindArrangeCommand(commandId);
    if (command == nullptr) {
        // False means the id is not an arrange command and nothing was run.
        return false;
    }
    command->run(card);
    return true;
}

bool UpdateArrangeCommand(const COrvikDoc& card, CommandId commandId, CommandState& state) {
    const ArrangeCommand* command = FindArrangeCommand(commandId);
    if (command == nullptr) {
        return false;
    }
    // The state is reset only for the table's commands; for other ids it is left untouched.
    state = CommandState{};
    if (commandId == kCommandUngroup) {
        CDrawingObject* sole = card.SoleSelection();
        // Ungroup is enabled only when exactly one object is selected and it is a group.
        state.enabled = sole != nullptr && sole->KindCode() == kKindGroup;
    } else {
        state.enabled = card.SelectionCount() >= command->leastSelected;
    }
    return true;
}
