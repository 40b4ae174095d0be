#pragma once

#include "model/document/design_geometry.h"
#include "model/document/pointer_modifiers.h"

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
    virtual void WriteElement(CXMLWriter& writer, TextForm texts);
    virtual void ReadElement(CXMLReader& reader);
    // Returns the number of bytes written; the base writes nothing.
    virtual int WriteCdrRecords(QDataStream& stream);
    // Appends one warning line per print problem and returns their count.
    virtual int CheckPrintQuality(QString& warnings);
    virtual void BeginConnections(int& iterator);
    virtual bool NextConnection(int& iterator);
    // 0 on or inside, larger is farther, 100 not near.
    virtual double DistanceTo(DesignPoint p);
    // The query box is normalised (x1 <= x2, y1 <= y2); a point box asks
    // about a single point.
    virtual bool TouchesBox(const DesignRect& box);
    virtual bool HasPropertyPanel();
    virtual QString KindName();
    virtual int KindCode();
    virtual void MarkUsedResources(TextForm texts);
    // The object's text when it contains search, else empty.
    virtual QString MatchText(const QString& search);
    virtual void StartEditing(bool editingExisting);
    virtual void StopEditing();
    virtual void UpdateStatusBar();
    virtual void Invalidate(bool erase);
    virtual void Draw(CContext& context, ObjectDrawMode mode);
    virtual void DrawSelectionFrame(CContext& context, bool flag);
    virtual void Shift(double dx, double dy);
    virtual void Resize(double width, double height);
    virtual void OnPointerMove(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    virtual void OnLeftDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    virtual void OnLeftDoubleClick(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    // True when the click was used (for example, it cancelled a placement).
    virtual bool OnRightDown(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    virtual void OnLeftUp(DesignPoint p, PointerModifiers modifiers);
    virtual void OnRightUp(DesignPoint p, DesignPoint raw, PointerModifiers modifiers);
    virtual bool AllowsAspectLock();
    virtual void OnContextCommand(DesignPoint p, int commandId);
    virtual void CloseShape(DesignPoint p);
    virtual int ContextMenuId();
    virtual int HandleAt(DesignPoint p);
    virtual void DragHandle(int handle, double dx, double dy, PointerModifiers modifiers);
    // Cursor handle code the tool wants at p; -1 for no preference.
    virtual int ToolCursorAt(DesignPoint p);
    virtual int EditCursorAt(DesignPoint p);
    virtual void TakeCurrentDefaults();
    // A copy of this object for the same card. With add the copy is appended
    // to the card (recorded for undo), the card owns it and the result is
    // empty; without add the caller owns the returned copy. Either way this
    // object, when it is a placing tool, waits for its first point again.
    virtual std::unique_ptr<CDrawingObject> Duplicate(bool add);
    virtual void Turn(DesignPoint centre, int direction);
    virtual bool IsGuideRuler();
    virtual int ToolCommandId();

    DesignRect Box() const { return DesignRect(cornerA, cornerB); }

    COrvikDoc* document = nullptr; // the owning card; not owned
    QString name;
    DesignPoint cornerA;
    DesignPoint cornerB;
    bool awaitingFirstPoint = false;

protected:
    // Copies the base fields; kinds build their Duplicate on it.
    CDrawingObject(const CDrawingObject&) = default;

    // Ends a Duplicate: resets this tool to wait for its first point and
    // either hands the copy to the card or gives it back to the caller.
    std::unique_ptr<CDrawingObject> DeliverCopy(std::unique_ptr<CDrawingObject> copy, bool add);
};
