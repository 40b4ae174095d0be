#pragma once

#include "model/document/command_ids.h"
#include "model/document/design_geometry.h"
#include "model/document/frame_line.h"
#include "model/document/handle_codes.h"
#include "model/document/kind_codes.h"
#include "model/document/pointer_modifiers.h"
#include "model/document/turn_direction.h"

#include <QString>

#include <memory>

class COrvikDoc;
class CContext;
class CXMLWriter;
class CXMLReader;
class QDataStream;

// The form in which texts are saved: as text elements that need their fonts,
// or as outline curves followed by a text-information record.
enum class TextForm { Outlines, Text };

// How an object is drawn. A group passes its own mode to its members.
enum class ObjectDrawMode {
    kNormal = 0,   // unselected, and every object of a card rendered off screen
    kSelected = 1, // selected, and the current tool
};

// Whether the views clear a repainted area to the background first.
enum class RepaintErase { kErase, kKeep };

// Why an object's editing starts: it has just become the card's current tool,
// or the edit tool opens an object that lies on the card.
enum class EditStart { kNewTool, kExistingObject };

// The base of everything that lies on a card and of every tool: a tool is an
// object that the card holds as its current tool and to which the view hands
// the mouse. Kinds are told apart by KindCode. The virtual operations keep a
// fixed order; what the base does is the default for every kind.
class CDrawingObject {
public:
    explicit CDrawingObject(COrvikDoc* owningCard = nullptr) : document(owningCard) {}
    CDrawingObject& operator=(const CDrawingObject&) = delete;

    virtual ~CDrawingObject();
    // Reads cornerA then cornerB, each as two little-endian 32-bit integers.
    virtual void ReadLegacyStream(QDataStream& stream);
    virtual void WriteElement(CXMLWriter& writer, TextForm texts) const;
    virtual void ReadElement(CXMLReader& reader);
    // Returns the number of bytes written; the base writes nothing.
    virtual int WriteCdrRecords(QDataStream& stream) const;
    // Appends one warning line per print problem and returns their count.
    virtual int CheckPrintQuality(QString& warnings) const;
    virtual void BeginConnections(int& iterator) const;
    virtual bool NextConnection(int& iterator) const;
    // 0 on or inside, larger is farther, 100 not near.
    virtual double DistanceTo(DesignPoint p) const;
    // The query box is normalised (x1 <= x2, y1 <= y2); a point box asks
    // about a single point.
    virtual bool TouchesBox(const DesignRect& box) const;
    virtual bool HasPropertyPanel() const;
    virtual QString KindName() const;
    virtual ObjectKind KindCode() const;
    virtual void MarkUsedResources(TextForm texts) const;
    // The object's text when it contains search, else empty.
    virtual QString MatchText(const QString& search) const;
    virtual void StartEditing(EditStart start);
    virtual void StopEditing();
    virtual void UpdateStatusBar() const;
    virtual void Invalidate(RepaintErase erase);
    virtual void Draw(CContext& context, ObjectDrawMode mode);
    // The frame around a selected or pointed-at object.
    virtual void DrawSelectionFrame(CContext& context, FrameLine line);
    virtual void Shift(double dx, double dy);
    virtual void Resize(double width, double height);
    virtual void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    virtual void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    virtual void OnLeftDoubleClick(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    // True when the click was used (for example, it cancelled a placement).
    virtual bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    virtual void OnLeftUp(DesignPoint p, PointerModifiers modifiers);
    virtual void OnRightUp(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    virtual bool AllowsAspectLock() const;
    virtual void OnContextCommand(DesignPoint p, CommandId commandId);
    virtual void CloseShape(DesignPoint p);
    virtual MenuId ContextMenuId() const;
    virtual HandleCode HandleAt(DesignPoint p) const;
    virtual void DragHandle(HandleCode handle, double dx, double dy, PointerModifiers modifiers);
    // Cursor handle code the tool wants at p; kNone for no preference.
    virtual HandleCode ToolCursorAt(DesignPoint p) const;
    virtual HandleCode EditCursorAt(DesignPoint p) const;
    virtual void TakeCurrentDefaults();
    // A copy of this object for the same card, which the caller owns; empty
    // for kinds that cannot be copied.
    virtual std::unique_ptr<CDrawingObject> Clone() const;
    virtual void Turn(DesignPoint centre, TurnDirection direction);
    virtual bool IsGuideRuler() const;
    virtual CommandId ToolCommandId() const;

    DesignRect Box() const { return DesignRect(cornerA, cornerB); }

    // Appends a copy of this object to its card (recorded for undo) and lets
    // this object, when it is a placing tool, wait for its first point again.
    // Returns the copy, which the card owns; null without a card or a copy.
    CDrawingObject* PlaceCopy();

    // The owning card; not owned.
    COrvikDoc* Document() const { return document; }
    void SetDocument(COrvikDoc* card) { document = card; }
    const QString& Name() const { return name; }
    void SetName(const QString& newName) { name = newName; }
    DesignPoint CornerA() const { return cornerA; }
    DesignPoint CornerB() const { return cornerB; }
    void SetCornerA(DesignPoint p) { cornerA = p; }
    void SetCornerB(DesignPoint p) { cornerB = p; }
    bool AwaitingFirstPoint() const { return awaitingFirstPoint; }
    void SetAwaitingFirstPoint(bool awaiting) { awaitingFirstPoint = awaiting; }

protected:
    // Copies the base fields; kinds build their Clone on it.
    CDrawingObject(const CDrawingObject&) = default;

    // The kinds work on their own geometry directly; everything else goes
    // through the accessors above.
    COrvikDoc* document = nullptr;
    QString name;
    DesignPoint cornerA;
    DesignPoint cornerB;
    bool awaitingFirstPoint = false;
};
