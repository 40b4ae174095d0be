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
inline constexpr int kCommandQrCodeTool = 32930;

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
// The page fitted to the window, and one window pixel a design unit.
inline constexpr int kCommandZoomFit = 32940;
inline constexpr int kCommandZoomActualSize = 32941;
inline constexpr int kCommandSelectAll = 57642;

// Context menus, as each object names its own through ContextMenuId.
inline constexpr int kGeneralContextMenu = 136;
inline constexpr int kPolygonContextMenu = 137;
inline constexpr int kLineContextMenu = 141;
inline constexpr int kPolygonDrawingMenu = 135; // while the polygon tool draws
inline constexpr int kSymbolContextMenu = 144;  // schematic heritage

// The main window's commands: file and application commands, the bars it
// shows and hides, and the card commands of the card tab menu.
inline constexpr int kCommandFileNew = 57600;
inline constexpr int kCommandFileOpen = 57601;
inline constexpr int kCommandFileSave = 57603;
inline constexpr int kCommandFileClose = 57602;
inline constexpr int kCommandFileSaveAs = 57604;
inline constexpr int kCommandPrintSetup = 57606;
inline constexpr int kCommandPrint = 57607;
inline constexpr int kCommandPrintDirect = 57608;
inline constexpr int kCommandPrintPreview = 57609;
inline constexpr int kCommandPageSetup = 106;
inline constexpr int kCommandImport = 107;
inline constexpr int kCommandExportPicture = 32850;
inline constexpr int kCommandExportPrintPdf = 32951;
inline constexpr int kCommandPreflight = 32960;
inline constexpr int kCommandCopyTo = 32846;
inline constexpr int kCommandFind = 510;
inline constexpr int kCommandInsertPicture = 32865;
inline constexpr int kCommandSnapToGrid = 32809;
inline constexpr int kCommandConvertToCurves = 32878;
inline constexpr int kCommandAppExit = 57665;
inline constexpr int kCommandAppAbout = 57664;
inline constexpr int kCommandHelp = 32817;
inline constexpr int kCommandWebSite = 32815;
inline constexpr int kCommandSupportMail = 32866;
inline constexpr int kCommandToggleFileBar = 32810;
inline constexpr int kCommandToggleRulerBar = 32811;
inline constexpr int kCommandToggleBlockBar = 32812;
inline constexpr int kCommandToggleToolBar = 32813;
inline constexpr int kCommandToggleAlignBar = 32814;
inline constexpr int kCommandTogglePositionDisplay = 116;
inline constexpr int kCommandTogglePositionBar = 1284;
inline constexpr int kCommandRefreshTemplates = 32919;
inline constexpr int kCommandDeleteTemplate = 32920;
inline constexpr int kCommandApplyTemplate = 32922;
inline constexpr int kCommandRelayout = 32841;
inline constexpr int kCommandWindowArrange = 57649;
inline constexpr int kCommandWindowCascade = 57650;
inline constexpr int kCommandWindowTile = 57651;
inline constexpr int kCommandInsertCard = 32859;
inline constexpr int kCommandDeleteCard = 32860;
inline constexpr int kCommandRenameCard = 32861;
inline constexpr int kCommandCardSaveAs = 32867;
inline constexpr int kCommandDesignDetails = 109;
inline constexpr int kCommandOptions = 32824;
inline constexpr int kCommandColours = 32853;
inline constexpr int kCommandTemplateEditMode = 32888;

// The information commands of the menu "信息(&I)".
inline constexpr int kCommandPersonalInfo = 32886;
inline constexpr int kCommandApplyCurrentInfo = 32890;
inline constexpr int kCommandApplyInfoFile = 32892;
inline constexpr int kCommandGenerateInfoFile = 32894;

// The remaining tool and arrange commands of the toolbars and keys.
inline constexpr int kCommandMoveBlock = 162;
inline constexpr int kCommandDragBlock = 163;
inline constexpr int kCommandDuplicateBlock = 166;
inline constexpr int kCommandRotateBlock = 168;
// The rotate panel's buttons, passed to the rotate tool as context commands.
inline constexpr int kCommandTurnBlockLeft = 292;
inline constexpr int kCommandTurnBlockRight = 293;
inline constexpr int kCommandMirrorBlock = 284;
inline constexpr int kCommandAlignLeft = 32895;
inline constexpr int kCommandAlignRight = 32896;
inline constexpr int kCommandAlignTop = 32897;
inline constexpr int kCommandAlignBottom = 32898;
inline constexpr int kCommandCentreVertically = 32899;
inline constexpr int kCommandCentreHorizontally = 32900;
inline constexpr int kCommandSpaceHorizontally = 32901;
inline constexpr int kCommandSpaceVertically = 32902;
inline constexpr int kCommandSameWidth = 32903;
inline constexpr int kCommandSameHeight = 32904;
inline constexpr int kCommandSameSize = 32905;
