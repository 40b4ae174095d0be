#pragma once

#include "model/document/drawing_object.h"

#include <memory>
#include <vector>

// The part of a group that the card itself relies on: objects that move,
// scale, print-check and save as one. The group owns its members; its box is
// the union of theirs after RecomputeBox. The objects layer builds the
// complete group (selection frame and handles) on it.
class CDrawGroupBase : public CDrawingObject {
public:
    using MemberList = std::vector<std::unique_ptr<CDrawingObject>>;

    explicit CDrawGroupBase(COrvikDoc* owningCard = nullptr);
    // Copies with Clone every member, so that the copy owns
    // members of its own.
    CDrawGroupBase(const CDrawGroupBase& other);

    ~CDrawGroupBase() override;
    // "GROUP" with its name and the members in order, in the same text form.
    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    // One member per child element that a group may hold; other children
    // are skipped.
    void ReadElement(CXMLReader& reader) override;
    int CheckPrintQuality(QString& warnings) const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    void MarkUsedResources(TextForm texts) const override;
    // Always repaints, with a margin of 10, whatever the box's size.
    void Invalidate(RepaintErase erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    void Shift(double dx, double dy) override;
    // Scales the members as the handle stretches the box.
    void DragHandle(HandleCode handle, double dx, double dy, PointerModifiers modifiers) override;
    std::unique_ptr<CDrawingObject> Clone() const override;
    // Union of the members' normalised boxes; (0,0)-(0,0) when empty.
    virtual void RecomputeBox();

    void AddMember(std::unique_ptr<CDrawingObject> member);
    const MemberList& Members() const { return members; }

protected:
    MemberList members;
};

// A new empty group for the card: of the kind that the objects layer
// registered for groups, or the card's own part of it when none is.
std::unique_ptr<CDrawGroupBase> MakeGroup(COrvikDoc* card);
