#pragma once

// Command ids of the tools, the context menus and their items: one list for
// the objects, the view's menus and toolbars and the tests. Commands and
// context menus are numbers of their own types, so that neither is taken for
// the other, for a kind or for a count where they cross an interface.
enum class CommandId : int {};
enum class MenuId : int {};

// The tool commands: each tool reports its own through ToolCommandId.
inline constexpr CommandId kNoToolCommand{-1};
inline constexpr CommandId kCommandLabelTool{32771}; // schematic heritage, as are wire to pin
inline constexpr CommandId kCommandWireTool{32772};
inline constexpr CommandId kCommandBusNameTool{32775};
inline constexpr CommandId kCommandBusTool{32777};
inline constexpr CommandId kCommandBusEntryTool{32784};
inline constexpr CommandId kCommandBusEntryOtherWayTool{32776}; // the mirrored bus entry
inline constexpr CommandId kCommandSymbolTool{32786};
inline constexpr CommandId kCommandPinTool{170};
inline constexpr CommandId kCommandTextTool{32778};
inline constexpr CommandId kCommandEllipseTool{32780};
inline constexpr CommandId kCommandRectangleTool{32781};
inline constexpr CommandId kCommandEditTool{32783};
inline constexpr CommandId kCommandArcTool{32787};
inline constexpr CommandId kCommandZoomTool{32788};
inline constexpr CommandId kCommandHorizontalRulerTool{32818};
inline constexpr CommandId kCommandVerticalRulerTool{32819};
inline constexpr CommandId kCommandPolygonTool{32821}; // lines and polygons
inline constexpr CommandId kCommandQrCodeTool{32930};

// Commands that the view hands to the current tool.
inline constexpr CommandId kCommandDelete{32782};
inline constexpr CommandId kCommandCancelDrawing{32827};
inline constexpr CommandId kCommandCurveIn{32828};
inline constexpr CommandId kCommandCurveOut{32829};
inline constexpr CommandId kCommandStraightEdge{32830};
inline constexpr CommandId kCommandCloseShape{32831};
inline constexpr CommandId kCommandAddVertex{32836};
inline constexpr CommandId kCommandDeleteVertex{32837};
inline constexpr CommandId kCommandMakeVertical{32847};
inline constexpr CommandId kCommandMakeHorizontal{32848};

// The other items of the context menus.
inline constexpr CommandId kCommandUndo{169};
inline constexpr CommandId kCommandRedo{160};
inline constexpr CommandId kCommandCopy{530};
inline constexpr CommandId kCommandPaste{531};
inline constexpr CommandId kCommandCut{532};
inline constexpr CommandId kCommandCopyPaste{32843};
inline constexpr CommandId kCommandBringToFront{32839};
inline constexpr CommandId kCommandSendToBack{32840};
inline constexpr CommandId kCommandForwardOne{32883};
inline constexpr CommandId kCommandBackwardOne{32884};
inline constexpr CommandId kCommandUngroup{32879};
inline constexpr CommandId kCommandGroup{32880};
inline constexpr CommandId kCommandZoomIn{32789};
inline constexpr CommandId kCommandZoomOut{32790};
// The page fitted to the window, and one window pixel a design unit.
inline constexpr CommandId kCommandZoomFit{32940};
inline constexpr CommandId kCommandZoomActualSize{32941};
inline constexpr CommandId kCommandSelectAll{57642};

// Context menus, as each object names its own through ContextMenuId.
inline constexpr MenuId kGeneralContextMenu{136};
inline constexpr MenuId kPolygonContextMenu{137};
inline constexpr MenuId kLineContextMenu{141};
inline constexpr MenuId kPolygonDrawingMenu{135}; // while the polygon tool draws
inline constexpr MenuId kSymbolContextMenu{144};  // schematic heritage

// The main window's commands: file and application commands, the bars it
// shows and hides, and the card commands of the card tab menu.
inline constexpr CommandId kCommandFileNew{57600};
inline constexpr CommandId kCommandFileOpen{57601};
inline constexpr CommandId kCommandFileSave{57603};
inline constexpr CommandId kCommandFileClose{57602};
inline constexpr CommandId kCommandFileSaveAs{57604};
inline constexpr CommandId kCommandPrintSetup{57606};
inline constexpr CommandId kCommandPrint{57607};
inline constexpr CommandId kCommandPrintDirect{57608};
inline constexpr CommandId kCommandPrintPreview{57609};
inline constexpr CommandId kCommandPageSetup{106};
inline constexpr CommandId kCommandImport{107};
inline constexpr CommandId kCommandExportPicture{32850};
inline constexpr CommandId kCommandExportPrintPdf{32951};
inline constexpr CommandId kCommandPreflight{32960};
inline constexpr CommandId kCommandCopyTo{32846};
inline constexpr CommandId kCommandFind{510};
inline constexpr CommandId kCommandInsertPicture{32865};
inline constexpr CommandId kCommandSnapToGrid{32809};
inline constexpr CommandId kCommandConvertToCurves{32878};
inline constexpr CommandId kCommandAppExit{57665};
inline constexpr CommandId kCommandAppAbout{57664};
inline constexpr CommandId kCommandHelp{32817};
inline constexpr CommandId kCommandWebSite{32815};
inline constexpr CommandId kCommandSupportMail{32866};
inline constexpr CommandId kCommandToggleFileBar{32810};
inline constexpr CommandId kCommandToggleRulerBar{32811};
inline constexpr CommandId kCommandToggleBlockBar{32812};
inline constexpr CommandId kCommandToggleToolBar{32813};
inline constexpr CommandId kCommandToggleAlignBar{32814};
inline constexpr CommandId kCommandTogglePositionDisplay{116};
inline constexpr CommandId kCommandTogglePositionBar{1284};
inline constexpr CommandId kCommandRefreshTemplates{32919};
inline constexpr CommandId kCommandDeleteTemplate{32920};
inline constexpr CommandId kCommandApplyTemplate{32922};
inline constexpr CommandId kCommandRelayout{32841};
inline constexpr CommandId kCommandWindowArrange{57649};
inline constexpr CommandId kCommandWindowCascade{57650};
inline constexpr CommandId kCommandWindowTile{57651};
inline constexpr CommandId kCommandInsertCard{32859};
inline constexpr CommandId kCommandDeleteCard{32860};
inline constexpr CommandId kCommandRenameCard{32861};
inline constexpr CommandId kCommandCardSaveAs{32867};
inline constexpr CommandId kCommandDesignDetails{109};
inline constexpr CommandId kCommandOptions{32824};
inline constexpr CommandId kCommandColours{32853};
inline constexpr CommandId kCommandTemplateEditMode{32888};

// The information commands of the menu "信息(&I)".
inline constexpr CommandId kCommandPersonalInfo{32886};
inline constexpr CommandId kCommandApplyCurrentInfo{32890};
inline constexpr CommandId kCommandApplyInfoFile{32892};
inline constexpr CommandId kCommandGenerateInfoFile{32894};

// The remaining tool and arrange commands of the toolbars and keys.
inline constexpr CommandId kCommandMoveBlock{162};
inline constexpr CommandId kCommandDragBlock{163};
inline constexpr CommandId kCommandDuplicateBlock{166};
inline constexpr CommandId kCommandRotateBlock{168};
// The rotate panel's buttons, passed to the rotate tool as context commands.
inline constexpr CommandId kCommandTurnBlockLeft{292};
inline constexpr CommandId kCommandTurnBlockRight{293};
inline constexpr CommandId kCommandMirrorBlock{284};
inline constexpr CommandId kCommandAlignLeft{32895};
inline constexpr CommandId kCommandAlignRight{32896};
inline constexpr CommandId kCommandAlignTop{32897};
inline constexpr CommandId kCommandAlignBottom{32898};
inline constexpr CommandId kCommandCentreVertically{32899};
inline constexpr CommandId kCommandCentreHorizontally{32900};
inline constexpr CommandId kCommandSpaceHorizontally{32901};
inline constexpr CommandId kCommandSpaceVertically{32902};
inline constexpr CommandId kCommandSameWidth{32903};
inline constexpr CommandId kCommandSameHeight{32904};
inline constexpr CommandId kCommandSameSize{32905};
