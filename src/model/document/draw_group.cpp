/*
 * Implements the card's own part of a group: an object that owns a vector of members and passes
 * saving, print checks, resource marking, drawing and shifting on to each member in order. The
 * group's corners always come from RecomputeBox, the union of the members' boxes, which runs after
 * reading, shifting and handle dragging. AddMember does not recompute the box, so a caller that
 * adds members must call RecomputeBox afterwards. DragHandle scales members in proportion to the
 * group box. MakeGroup prefers the group kind that the object factory makes.
 */
#include "model/document/draw_group.h"

#include "base/streams/resource_reading.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/document/card_document.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "model/document/object_factory.h"
#include "model/document/object_kind_table.h"

#include <QString>

#include <algorithm>

namespace {

constexpr int kGroupMargin = 10;

// The drag as a fraction of the group's extent: a drag of 20 on an extent of 100 gives 0.2. A zero
// extent yields 1.0 rather than dividing by zero.
double ScaleFactor(double delta, double extent) {
    return extent == 0.0 ? 1.0 : delta / extent;
}

// Corner handles count for one x side and one y side, so kTopLeft is both left and top.
bool IsLeftSide(HandleCode handle) {
    return handle == HandleCode::kTopLeft || handle == HandleCode::kBottomLeft ||
           handle == HandleCode::kLeft;
}
bool IsRightSide(HandleCode handle) {
    return handle == HandleCode::kTopRight || handle == HandleCode::kBottomRight ||
           handle == HandleCode::kRight;
}
bool IsTopSide(HandleCode handle) {
    return handle == HandleCode::kTopLeft || handle == HandleCode::kTopRight ||
           handle == HandleCode::kTop;
}
bool IsBottomSide(HandleCode handle) {
    return handle == HandleCode::kBottomRight || handle == HandleCode::kBottomLeft ||
           handle == HandleCode::kBottom;
}

} // namespace

CDrawGroupBase::CDrawGroupBase(COrvikDoc* owningCard) : CDrawingObject(owningCard) {}

// A member whose Clone returns null is left out, so the copy can hold fewer members than the
// original.
CDrawGroupBase::CDrawGroupBase(const CDrawGroupBase& other) : CDrawingObject(other) {
    for (const std::unique_ptr<CDrawingObject>& member : other.members) {
        if (std::unique_ptr<CDrawingObject> copy = member->Clone()) {
            members.push_back(std::move(copy));
        }
    }
}

CDrawGroupBase::~CDrawGroupBase() = default;

void CDrawGroupBase::WriteElement(CXMLWriter& writer, TextForm texts) const {
    writer.OpenElement(ObjectKindOf(kKindGroup).element);
    writer.WriteAttribute("name", name);
    for (const std::unique_ptr<CDrawingObject>& member : members) {
        member->WriteElement(writer, texts);
    }
    writer.CloseElement();
}

// A child is skipped when its element is no known kind, when the kind may not sit in a group, or
// when the factory makes nothing for it. The box is recomputed at the end because reading members
// does not set the group's corners.
void CDrawGroupBase::ReadElement(CXMLReader& reader) {
    reader.ReadAttribute("name", name);
    ForEachChildElement(reader, [&](const QString& element) {
        const ObjectKindFacts* kind = FindObjectKind(element);
        if (kind == nullptr || !kind->inGroup) {
            return;
        }
        if (std::unique_ptr<CDrawingObject> member = MakeObjectForElement(element, document)) {
            member->ReadElement(reader);
            members.push_back(std::move(member));
        }
    });
    RecomputeBox();
}

// Every member appends to the same warnings string, and the counts add up.
int CDrawGroupBase::CheckPrintQuality(QString& warnings) const {
    int count = 0;
    for (const std::unique_ptr<CDrawingObject>& member : members) {
        count += member->CheckPrintQuality(warnings);
    }
    return count;
}

QString CDrawGroupBase::KindName() const {
    return ObjectKindName(kKindGroup);
}

ObjectKind CDrawGroupBase::KindCode() const {
    return kKindGroup;
}

void CDrawGroupBase::MarkUsedResources(TextForm texts) const {
    for (const std::unique_ptr<CDrawingObject>& member : members) {
        member->MarkUsedResources(texts);
    }
}

void CDrawGroupBase::Invalidate(RepaintErase erase) {
    if (document != nullptr) {
        document->RepaintArea(Box(), erase, kGroupMargin);
    }
}

void CDrawGroupBase::Draw(CContext& context, ObjectDrawMode mode) {
    for (const std::unique_ptr<CDrawingObject>& member : members) {
        member->Draw(context, mode);
    }
}

// The members move first, and then the box is rebuilt from them rather than shifted, so it stays
// exactly their union.
void CDrawGroupBase::Shift(double dx, double dy) {
    for (const std::unique_ptr<CDrawingObject>& member : members) {
        member->Shift(dx, dy);
    }
    RecomputeBox();
}

void CDrawGroupBase::DragHandle(HandleCode handle, double dx, double dy,
                                PointerModifiers modifiers) {
    // The old area is repainted before the scaling and the new area after it.
    Invalidate(RepaintErase::kErase);
    const double x1 = cornerA.x;
    const double y1 = cornerA.y;
    const double x2 = cornerB.x;
    const double y2 = cornerB.y;
    const double sx = ScaleFactor(dx, x2 - x1);
    const double sy = ScaleFactor(dy, y2 - y1);
    for (const std::unique_ptr<CDrawingObject>& member : members) {
        // A move passes unchanged to every member; only edge and corner handles scale.
        if (handle == HandleCode::kInside || handle == HandleCode::kMove) {
            member->DragHandle(handle, dx, dy, modifiers);
            continue;
        }
        // The shift keeps each member in the same relative place against the fixed opposite edge.
        // Right handle: the group spans x 0..100 and dx is 20, so sx is 0.2. A member at 50..70
        // shifts by 0.2*50 = 10 to 60..80. Its own drag is then 0.2*20 = 4, which gives 60..84.
        // Left handle: dx is -20, so sx is -0.2, and the same member shifts by 0.2*(70-100) = -6.
        // Its own drag of -4 then gives 40..64.
        double shiftX = 0.0;
        if (IsLeftSide(handle)) {
            shiftX = -sx * (member->CornerB().x - x2);
        } else if (IsRightSide(handle)) {
            shiftX = sx * (member->CornerA().x - x1);
        }
        double shiftY = 0.0;
        if (IsTopSide(handle)) {
            shiftY = -sy * (member->CornerB().y - y2);
        } else if (IsBottomSide(handle)) {
            shiftY = sy * (member->CornerA().y - y1);
        }
        member->Shift(shiftX, shiftY);
        // The member's own stretch is its extent times the factor. The extent is read after the
        // shift, which does not change it.
        member->DragHandle(handle, sx * (member->CornerB().x - member->CornerA().x),
                           sy * (member->CornerB().y - member->CornerA().y), modifiers);
    }
    RecomputeBox();
    Invalidate(RepaintErase::kErase);
}

// The copy constructor clones every member, so the clone shares none of them.
std::unique_ptr<CDrawingObject> CDrawGroupBase::Clone() const {
    return std::make_unique<CDrawGroupBase>(*this);
}

// The union starts from the first member's normalised box, so cornerA always ends up as the
// smaller corner. An empty group collapses to the origin.
void CDrawGroupBase::RecomputeBox() {
    if (members.empty()) {
        cornerA = DesignPoint{};
        cornerB = DesignPoint{};
        return;
    }
    DesignRect box = members.front()->Box().Normalised();
    for (const std::unique_ptr<CDrawingObject>& member : members) {
        const DesignRect m = member->Box().Normalised();
        box.x1 = std::min(box.x1, m.x1);
        box.y1 = std::min(box.y1, m.y1);
        box.x2 = std::max(box.x2, m.x2);
        box.y2 = std::max(box.y2, m.y2);
    }
    cornerA = DesignPoint{box.x1, box.y1};
    cornerB = DesignPoint{box.x2, box.y2};
}

// A null member is ignored.
void CDrawGroupBase::AddMember(std::unique_ptr<CDrawingObject> member) {
    if (member) {
        members.push_back(std::move(member));
    }
}

// The factory may make something other than a group. In that case the object is checked with
// dynamic_cast and released when made goes out of scope, and a plain CDrawGroupBase is returned
// instead.
std::unique_ptr<CDrawGroupBase> MakeGroup(COrvikDoc* card) {
    std::unique_ptr<CDrawingObject> made = MakeObjectOfKind(kKindGroup, card);
    if (dynamic_cast<CDrawGroupBase*>(made.get()) != nullptr) {
        return std::unique_ptr<CDrawGroupBase>(static_cast<CDrawGroupBase*>(made.release()));
    }
    return std::make_unique<CDrawGroupBase>(card);
}
