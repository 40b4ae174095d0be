#pragma once

#include "model/document/command_ids.h"
#include "model/document/kind_codes.h"

#include <QAnyStringView>
#include <QString>

#include <stdexcept>

// What an "id" attribute of an object element refers to.
enum class ElementIdRefersTo { Nothing, Picture, SymbolDefinition };

// The facts of one kind of object element: its name in the design file, the
// kind code and user-visible name its objects report, the tool command that
// places one, and how its element is read and written. The factory, the
// design file reader, the inert kinds and the objects all take them from
// here; the object layer adds a constructor per kind (object_factory.h).
struct ObjectKindFacts {
    const char* element;
    ObjectKind code;              // KindCode
    const char* name;             // KindName
    CommandId toolCommand;        // ToolCommandId
    bool inGroup;                 // may stand inside a "GROUP" element
    bool holdsText;               // its content is text: written with both tags even when empty
    ElementIdRefersTo idRefersTo; // its "id" attribute
};

// Every object element a card may hold. Where a kind's objects differ among
// themselves the table holds the first form: rulers are horizontal (a
// vertical one places with kCommandVerticalRulerTool), bus entries go one
// way, and a placed symbol calls itself by its symbol's name.
inline constexpr ObjectKindFacts kObjectKinds[] = {
    {"GROUP", kKindGroup, "Group", kNoToolCommand, true, false, ElementIdRefersTo::Nothing},
    {"BUSSLASH", kKindBusEntry, "Bus Entry", kCommandBusEntryTool, true, false,
     ElementIdRefersTo::Nothing},
    {"TAG", kKindTag, "??", kNoToolCommand, true, true, ElementIdRefersTo::Nothing},
    {"BUS", kKindBus, "Bus", kCommandBusTool, true, false, ElementIdRefersTo::Nothing},
    {"WIRE", kKindWire, "Wire", kCommandWireTool, true, false, ElementIdRefersTo::Nothing},
    {"LINE", kKindLine, "Line", kCommandPolygonTool, true, false, ElementIdRefersTo::Nothing},
    {"METAFILE", kKindPicture, "MetaFile", kCommandRectangleTool, true, false,
     ElementIdRefersTo::Picture},
    {"SYMBOL", kKindSymbol, "Symbol", kCommandSymbolTool, true, false,
     ElementIdRefersTo::SymbolDefinition},
    {"PIN", kKindPin, "Pin", kCommandPinTool, true, false, ElementIdRefersTo::Nothing},
    {"RULER", kKindRuler, "Ruler", kCommandHorizontalRulerTool, true, false,
     ElementIdRefersTo::Nothing},
    {"RECTANGLE", kKindRectangle, "Rectangle", kCommandRectangleTool, true, false,
     ElementIdRefersTo::Nothing},
    // Ellipses call themselves rectangles too.
    {"ELLIPSE", kKindEllipse, "Rectangle", kCommandEllipseTool, true, false,
     ElementIdRefersTo::Nothing},
    {"TEXT", kKindText, "Text", kCommandTextTool, true, true, ElementIdRefersTo::Nothing},
    {"BUSNAME", kKindBusName, "BusName", kCommandBusNameTool, true, true,
     ElementIdRefersTo::Nothing},
    {"POLYGON", kKindPolygon, "Polygon", kCommandPolygonTool, true, false,
     ElementIdRefersTo::Nothing},
    {"TEXTINFO", kKindTextInfo, "TEXTINFO", kNoToolCommand, false, true,
     ElementIdRefersTo::Nothing},
    {"MTEXT", kKindMultiLineText, "MText", kNoToolCommand, true, true, ElementIdRefersTo::Nothing},
    {"QRCODE", kKindQrCode, "QRCode", kCommandQrCodeTool, true, false, ElementIdRefersTo::Nothing},
    // Written by older versions only; kept so that their files lose nothing.
    {"LABEL", kKindLabel, "Label", kCommandLabelTool, false, true, ElementIdRefersTo::Nothing},
};

// The kind of an object element; null for an element that is none.
const ObjectKindFacts* FindObjectKind(QAnyStringView element);

// The kind with this code. The kinds ask for the codes of their own rows, so
// a code the table lacks is a fault of the program.
constexpr const ObjectKindFacts& ObjectKindOf(ObjectKind code) {
    for (const ObjectKindFacts& kind : kObjectKinds) {
        if (kind.code == code) {
            return kind;
        }
    }
    throw std::out_of_range("no object kind has this code");
}

// The user-visible name of a kind, as KindName returns it.
inline QString ObjectKindName(ObjectKind code) {
    return QString::fromLatin1(ObjectKindOf(code).name);
}
