#pragma once

#include "model/document/drawing_object.h"

#include <QString>

// The words of a text that a save in curves turned into an outline: its
// name, anchor and characters, so that such a design still carries its
// texts and field names. Never drawn; no handles, no panel.
class CDrawTextInfo : public CDrawingObject {
public:
    explicit CDrawTextInfo(COrvikDoc* owningCard);
    ~CDrawTextInfo() override;

    void WriteElement(CXMLWriter& writer, TextForm texts) const override;
    void ReadElement(CXMLReader& reader) override;
    // Nothing to pick: the record is never drawn.
    bool TouchesBox(const DesignRect& box) const override;
    QString KindName() const override;
    ObjectKind KindCode() const override;
    // Nothing to repaint.
    void Invalidate(RepaintErase erase) override;

    QString text;
};
