#pragma once

// Command ids of the tools, the context menus and their items: one list for
// the objects, the view's menus and toolbars and the tests.

// The tool commands: each tool reports its own through ToolCommandId.
inline constexpr int kNoToolCommand = -1;
inline constexpr int kCommandLabelTool = 32771; // schematic heritage, as are wire to pin
inline constexpr int kCommandWireTool = 32772;
inline constexpr int kCommandBusNameTool = 32775;
inline constexpr int kCommandBusTool = 32777;
inline constexpr int kCommandBusEntryTool = 32784;
inline constexpr int kCommandBusEntryOtherWayTool = 32776; // the mirrored bus entry
inline constexpr int kCommandSymbolTool = 32786;
inline constexpr int kCommandPinTool = 170;
inline constexpr int kCommandTextTool = 32778;
inline constexpr int kCommandEllipseTool = 32780;
inline constexpr int kCommandRectangleTool = 32781;
inline constexpr int kCommandEditTool = 32783;
inline constexpr int kCommandArcTool = 32787;
inline constexpr int kCommandZoomTool = 32788;
inline constexpr int kCommandHorizontalRulerTool = 32818;
inline constexpr int kCommandVerticalRulerTool = 32819;
inline constexpr int kCommandPolygonTool = 32821; // lines and polygons

// Commands that the view hands to the current tool.
inline constexpr int kCommandDelete = 32782;
inline constexpr int kCommandCancelDrawing = 32827;
inline constexpr int kCommandCurveIn = 32828;
inline constexpr int kCommandCurveOut = 32829;
inline constexpr int kCommandStraightEdge = 32830;
inline constexpr int kCommandCloseShape = 32831;
inline constexpr int kCommandAddVertex = 32836;
inline constexpr int kCommandDeleteVertex = 32837;
inline constexpr int kCommandMakeVertical = 32847;
inline constexpr int kCommandMakeHorizontal = 32848;

// Commands of the design view beyond the tools.
inline constexpr int kCommandSnapToGrid = 32809;
inline constexpr int kCommandInsertPicture = 32865;
inline constexpr int kCommandFind = 510;
inline constexpr int kCommandConvertToCurves = 32878;

// The other items of the context menus.
inline constexpr int kCommandUndo = 169;
inline constexpr int kCommandRedo = 160;
inline constexpr int kCommandCopy = 530;
inline constexpr int kCommandPaste = 531;
inline constexpr int kCommandCut = 532;
inline constexpr int kCommandCopyPaste = 32843;
inline constexpr int kCommandBringToFront = 32839;
inline constexpr int kCommandSendToBack = 32840;
inline constexpr int kCommandForwardOne = 32883;
inline constexpr int kCommandBackwardOne = 32884;
inline constexpr int kCommandUngroup = 32879;
inline constexpr int kCommandGroup = 32880;
inline constexpr int kCommandZoomIn = 32789;
inline constexpr int kCommandZoomOut = 32790;

// Context menus, as each object names its own through ContextMenuId.
inline constexpr int kGeneralContextMenu = 136;
inline constexpr int kPolygonContextMenu = 137;
inline constexpr int kLineContextMenu = 141;
inline constexpr int kPolygonDrawingMenu = 135; // while the polygon tool draws
inline constexpr int kSymbolContextMenu = 144;  // schematic heritage
