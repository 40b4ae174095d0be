#pragma once

#include "document/drawing_object.h"

#include <memory>
#include <vector>

// Objects that move, scale, print-check and save as one. The group owns its
// members; its box is the union of theirs after RecomputeBox.
class CDrawGroup : public CDrawingObject {
public:
    using MemberList = std::vector<std::unique_ptr<CDrawingObject>>;

    explicit CDrawGroup(COrvikDoc* owningCard = nullptr);
    // Copies with Duplicate(false) of every member, so that the copy owns
    // members of its own.
    CDrawGroup(const CDrawGroup& other);

    ~CDrawGroup() override;
    int CheckPrintQuality(QString& warnings) override;
    QString KindName() override;
    int KindCode() override;
    void MarkUsedResources(TextForm texts) override;
    // Always repaints, with a margin of 10, whatever the box's size.
    void Invalidate(bool erase) override;
    void Draw(CContext& context, ObjectDrawMode mode) override;
    void Shift(double dx, double dy) override;
    // Scales the members as the handle stretches the box.
    void DragHandle(int handle, double dx, double dy, PointerModifiers modifiers) override;
    std::unique_ptr<CDrawingObject> Duplicate(bool add) override;
    // Union of the members' normalised boxes; (0,0)-(0,0) when empty.
    virtual void RecomputeBox();

    void AddMember(std::unique_ptr<CDrawingObject> member);
    const MemberList& Members() const { return members; }

protected:
    MemberList members;
};
