/*
 * Defines a test drawing object whose two corners come from a given rectangle and whose kind,
 * guide-ruler flag and print warning count are public fields a test can set. Dragging a handle
 * reshapes the box through DragBoxHandle and stores the result back as the corners. Clone copies
 * every field, so a copy keeps the chosen kind and settings.
 */
#pragma once

#include "model/document/drawing_object.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"

#include <QString>

#include <memory>

// A plain box-shaped object for exercising the card: a kind code of choice, a
// box handle, optional guide-ruler behaviour and print warnings.
class TestBox : public CDrawingObject {
public:
    TestBox(COrvikDoc* card, DesignRect box, ObjectKind kind = kKindRectangle)
        : CDrawingObject(card), kindCode(kind) {
        cornerA = DesignPoint{box.x1, box.y1};
        cornerB = DesignPoint{box.x2, box.y2};
    }
    TestBox(const TestBox&) = default;

    ObjectKind KindCode() const override { return kindCode; }
    QString KindName() const override { return QStringLiteral("Box"); }
    bool IsGuideRuler() const override { return guideRuler; }
    // Appends one line per warning, the object's name followed by " warning", and returns that
    // count. With printWarnings at zero nothing is appended and zero is returned.
    int CheckPrintQuality(QString& warnings) const override {
        for (int i = 0; i < printWarnings; ++i) {
            warnings += name + QStringLiteral(" warning\n");
        }
        return printWarnings;
    }
    void DragHandle(HandleCode handle, double dx, double dy, PointerModifiers) override {
        const DesignRect moved = DragBoxHandle(Box(), handle, dx, dy);
        cornerA = DesignPoint{moved.x1, moved.y1};
        cornerB = DesignPoint{moved.x2, moved.y2};
    }
    std::unique_ptr<CDrawingObject> Clone() const override {
        return std::make_unique<TestBox>(*this);
    }

    ObjectKind kindCode;
    bool guideRuler = false;
    int printWarnings = 0;
};
