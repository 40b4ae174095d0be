/*
 * Holds the static tables from which the main window builds its actions, toolbars, menu bar and
 * submenus. Each table is a function-local static, built on its first call and returned by
 * reference, so every caller sees the same vector and pointers into it stay valid for the rest of
 * the program. The command table gives each CommandId its text, icon name and ';'-separated keys.
 * The toolbar, menu and submenu tables name commands only by id, with kSeparator (0) marking
 * separators and negative ids marking submenus, or places that the frame fills in itself as a menu
 * opens.
 */
#include "ui/frame/frame_commands.h"

#include "model/document/command_ids.h"

#include <algorithm>

namespace {

// Icon and keys default to empty, so a command written with only an id and text gets no theme icon
// and no shortcut. In the texts, "&" before a letter marks the mnemonic key, and "&&" shows a
// literal ampersand.
FrameCommand Command(CommandId id, const char* text, const char* icon = "", const char* keys = "") {
    // Every field is converted from UTF-8, so the Chinese literals in the table come through
    // intact whatever the source locale.
    return {id, QString::fromUtf8(text), QString::fromUtf8(icon), QString::fromUtf8(keys)};
}

} // namespace

// Every id that a toolbar, menu or submenu names must have an entry here, because the frame
// creates one action per entry and the bars look actions up by id. The order of entries decides
// only the order in which actions are created, not where they appear.
const std::vector<FrameCommand>& FrameCommands() {
    // Ctrl+Insert, Shift+Insert and Alt+Backspace are the second keys of
    // copy, paste and undo, and Shift+Delete that of cut.
    static const std::vector<FrameCommand> commands{
        Command(kCommandFileNew, "新建(&N)", "document-new", "Ctrl+N"),
        Command(kCommandFileOpen, "打开(&O)...", "document-open", "Ctrl+O"),
        Command(kCommandFileClose, "关闭(&C)", "document-close", "Ctrl+W"),
        Command(kCommandFileSave, "保存(&S)", "document-save", "Ctrl+S"),
        Command(kCommandFileSaveAs, "另存为(&A)...", "document-save-as"),
        Command(kCommandImport, "导入(&I)", "document-import", "Ctrl+I"),
        Command(kCommandExportPicture, "导出成图像文件...", "document-export"),
        Command(kCommandExportPrintPdf, "导出印刷PDF...", "application-pdf"),
        Command(kCommandPrint, "打印(&P)...", "document-print", "Ctrl+P"),
        Command(kCommandPrintPreview, "打印预览(&V)", "document-print-preview"),
        Command(kCommandPageSetup, "页面设置(&U)...", "document-properties"),
        Command(kCommandAppExit, "退出(&X)", "application-exit"),
        Command(kCommandUndo, "撤销(&U)", "edit-undo", "Ctrl+Z;Alt+Backspace"),
        Command(kCommandRedo, "重做(&R)", "edit-redo", "Ctrl+Y"),
        Command(kCommandCut, "剪切(&T)", "edit-cut", "Ctrl+X;Shift+Del"),
        Command(kCommandCopy, "复制(&C)", "edit-copy", "Ctrl+C;Ctrl+Ins"),
        Command(kCommandPaste, "粘贴(&P)", "edit-paste", "Ctrl+V;Shift+Ins"),
        Command(kCommandCopyPaste, "复制粘贴", "tab-duplicate", "Ctrl+U"),
        Command(kCommandCopyTo, "复制到...", "document-save-all", "Ctrl+E"),
        Command(kCommandDelete, "删除", "edit-delete", "Del"),
        Command(kCommandSelectAll, "全选(&L)", "edit-select-all", "Ctrl+A"),
        Command(kCommandFind, "查找(&F)...", "edit-find"),
        Command(kCommandInsertPicture, "从文件里插入一个图片", "insert-image"),
        Command(kCommandToggleFileBar, "文件"),
        Command(kCommandToggleRulerBar, "标尺"),
        Command(kCommandToggleToolBar, "工具"),
        Command(kCommandToggleBlockBar, "块操作"),
        Command(kCommandToggleAlignBar, "对齐"),
        Command(kCommandTogglePositionDisplay, "显示 (&P)"),
        Command(kCommandTogglePositionBar, "位置", "", "F6"),
        Command(kCommandZoomIn, "放大", "zoom-in", "Ctrl++;Ctrl+="),
        Command(kCommandZoomOut, "缩小", "zoom-out", "Ctrl+-"),
        Command(kCommandZoomFit, "适合窗口", "zoom-fit-best", "Ctrl+0"),
        Command(kCommandZoomActualSize, "实际大小(100%)", "zoom-original", "Ctrl+1"),
        Command(kCommandSnapToGrid, "对齐网格", "grid-rectangular"),
        Command(kCommandEditTool, "编辑(ESC)", "tool-pointer", "Esc"),
        Command(kCommandTextTool, "文本", "draw-text"),
        Command(kCommandPolygonTool, "线条 && 多边形", "draw-polyline"),
        Command(kCommandEllipseTool, "椭圆形", "draw-ellipse"),
        Command(kCommandRectangleTool, "矩形", "draw-rectangle"),
        Command(kCommandArcTool, "Arc", "draw-halfcircle1"),
        Command(kCommandQrCodeTool, "二维码", "view-barcode-qr"),
        Command(kCommandHorizontalRulerTool, "水平标尺", "object-rows"),
        Command(kCommandVerticalRulerTool, "垂直标尺", "object-columns"),
        Command(kCommandZoomTool, "缩放 (Z)", "zoom-select"),
        Command(kCommandPreflight, "印前检查", "checkmark"),
        Command(kCommandDragBlock, "拖块", "select-rectangular"),
        Command(kCommandMoveBlock, "移动块", "transform-move"),
        Command(kCommandDuplicateBlock, "复制块", "edit-clone"),
        Command(kCommandRotateBlock, "旋转块", "object-rotate-left"),
        Command(kCommandAlignLeft, "左对齐", "align-horizontal-left"),
        Command(kCommandAlignRight, "右对齐", "align-horizontal-right"),
        Command(kCommandAlignTop, "上对齐", "align-vertical-top"),
        Command(kCommandAlignBottom, "下对齐", "align-vertical-bottom"),
        Command(kCommandCentreHorizontally, "水平居中", "align-horizontal-center"),
        Command(kCommandCentreVertically, "竖直居中", "align-vertical-center"),
        Command(kCommandSpaceHorizontally, "水平均匀分布", "distribute-horizontal"),
        Command(kCommandSpaceVertically, "竖直均匀分布", "distribute-vertical"),
        Command(kCommandSameWidth, "等宽", "zoom-fit-width"),
        Command(kCommandSameHeight, "等高", "zoom-fit-height"),
        Command(kCommandSameSize, "等宽高", "transform-scale"),
        Command(kCommandBringToFront, "到前部", "object-order-front"),
        Command(kCommandSendToBack, "到后部", "object-order-back"),
        Command(kCommandForwardOne, "往前一位", "object-order-raise"),
        Command(kCommandBackwardOne, "往后一位", "object-order-lower"),
        Command(kCommandGroup, "编组", "object-group", "Ctrl+G"),
        Command(kCommandUngroup, "取消编组", "object-ungroup", "Ctrl+Shift+G"),
        Command(kCommandInsertCard, "插入名片"),
        Command(kCommandDeleteCard, "删除名片"),
        Command(kCommandRenameCard, "重命名名片"),
        Command(kCommandDesignDetails, "设计细节(&D)..."),
        Command(kCommandOptions, "设置(&S)"),
        Command(kCommandColours, "颜色"),
        Command(kCommandTemplateEditMode, "模板编辑模式"),
        Command(kCommandRefreshTemplates, "刷新模板列表", "view-refresh"),
        Command(kCommandPersonalInfo, "个人信息"),
        Command(kCommandGenerateInfoFile, "生成信息文件"),
        Command(kCommandApplyCurrentInfo, "应用当前信息"),
        Command(kCommandApplyInfoFile, "应用信息文件"),
        Command(kCommandRelayout, "调整大小"),
        Command(kCommandWindowCascade, "层叠(&C)"),
        Command(kCommandWindowTile, "平铺(&T)"),
        Command(kCommandWindowArrange, "排列图标(&A)"),
        Command(kCommandHelp, "帮助...", "help-contents", "F1"),
        Command(kCommandWebSite, "到芮朔网站", "internet-services"),
        Command(kCommandSupportMail, "支持电子邮件...", "mail-send"),
        Command(kCommandAppAbout, "关于芮朔印刷(&A)...", "help-about"),
    };
    // Returning the static by reference keeps the address of each entry fixed, which
    // FindFrameCommand relies on when it hands out pointers.
    return commands;
}

// Searches the command table in order and stops at the first match.
const FrameCommand* FindFrameCommand(CommandId id) {
    const std::vector<FrameCommand>& commands = FrameCommands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [id](const FrameCommand& command) { return command.id == id; });
    // Turns the iterator into a pointer into the static table, so the result stays valid for the
    // program's lifetime; the end iterator is never dereferenced.
    return found != commands.end() ? &*found : nullptr;
}

// The resource id also names the bar in the saved window layout ("bar128" and so on), so changing
// an id here loses each user's stored placement of that bar. The toggle command is the one that
// shows or hides the bar from the view menu.
const std::vector<FrameToolBar>& FrameToolBars() {
    // Bars are added in this order to the top area, so this order is their left-to-right order.
    // The ruler bar also carries delete and the edit tool.
    static const std::vector<FrameToolBar> bars{
        {128,
         kCommandToggleFileBar,
         QStringLiteral("文件"),
         {kCommandFileNew, kCommandFileOpen, kCommandFileSave, kSeparator, kCommandCut,
          kCommandCopy, kCommandPaste, kSeparator, kCommandPrint}},
        {131,
         kCommandToggleRulerBar,
         QStringLiteral("标尺"),
         {kCommandHorizontalRulerTool, kCommandVerticalRulerTool, kSeparator, kCommandZoomTool,
          kCommandDelete, kCommandEditTool}},
        {133,
         kCommandToggleToolBar,
         QStringLiteral("工具"),
         {kCommandTextTool, kCommandPolygonTool, kCommandEllipseTool, kCommandRectangleTool,
          kCommandArcTool, kCommandQrCodeTool}},
        {135,
         kCommandToggleBlockBar,
         QStringLiteral("块操作"),
         {kCommandDragBlock, kCommandMoveBlock, kCommandDuplicateBlock, kCommandRotateBlock}},
        {154,
         kCommandToggleAlignBar,
         QStringLiteral("对齐"),
         {kCommandAlignLeft, kCommandAlignRight, kCommandAlignTop, kCommandAlignBottom,
          kCommandCentreHorizontally, kCommandCentreVertically, kCommandSpaceHorizontally,
          kCommandSpaceVertically, kCommandSameWidth, kCommandSameHeight, kCommandSameSize}},
    };
    // The same static vector is returned on every call, so building the bars twice would read
    // identical entries.
    return bars;
}

// Menus appear in the menu bar in this order. Items are command ids, where 0 is a separator and a
// negative id is a submenu or the open-windows place. kOpenWindowsPlace stays last in the window
// menu because the open-window entries are appended at the menu's end.
const std::vector<FrameMenu>& FrameMenus() {
    // The edit menu offers the align commands through kAlignSubMenu rather than one by one. The
    // view menu's toggle items show or hide the bars listed in the toolbar table.
    static const std::vector<FrameMenu> menus{
        {QStringLiteral("文件(&F)"),
         {kCommandFileNew, kCommandFileOpen, kCommandFileClose, kCommandFileSave,
          kCommandFileSaveAs, kSeparator, kCommandImport, kCommandExportPicture,
          kCommandExportPrintPdf, kSeparator, kCommandPrint, kCommandPrintPreview,
          kCommandPageSetup, kSeparator, kRecentFilesSubMenu, kSeparator, kCommandAppExit}},
        {QStringLiteral("编辑(&E)"),
         {kCommandUndo, kCommandRedo, kSeparator, kCommandCut, kCommandCopy, kCommandPaste,
          kCommandCopyPaste, kCommandCopyTo, kCommandDelete, kCommandSelectAll, kSeparator,
          kAlignSubMenu, kSeparator, kCommandFind, kCommandInsertPicture}},
        {QStringLiteral("查看(&V)"),
         {kCommandToggleFileBar, kCommandToggleRulerBar, kCommandToggleToolBar,
          kCommandToggleBlockBar, kCommandToggleAlignBar, kCommandTogglePositionDisplay,
          kCommandTogglePositionBar, kSeparator, kCommandZoomIn, kCommandZoomOut, kCommandZoomFit,
          kCommandZoomActualSize, kCommandSnapToGrid}},
        {QStringLiteral("工具(&T)"),
         {kCommandEditTool, kCommandTextTool, kCommandPolygonTool, kCommandEllipseTool,
          kCommandRectangleTool, kCommandArcTool, kCommandQrCodeTool, kSeparator,
          kCommandHorizontalRulerTool, kCommandVerticalRulerTool, kCommandZoomTool, kSeparator,
          kCommandDragBlock, kCommandMoveBlock, kCommandDuplicateBlock, kCommandRotateBlock,
          kSeparator, kCommandPreflight}},
        {QStringLiteral("排列(&A)"),
         {kCommandBringToFront, kCommandSendToBack, kCommandForwardOne, kCommandBackwardOne,
          kSeparator, kCommandGroup, kCommandUngroup}},
        {QStringLiteral("名片(&C)"),
         {kCommandInsertCard, kCommandDeleteCard, kCommandRenameCard, kSeparator,
          kCommandDesignDetails, kCommandOptions, kCommandColours, kSeparator,
          kCommandTemplateEditMode, kCommandRefreshTemplates}},
        {QStringLiteral("信息(&I)"),
         {kCommandPersonalInfo, kCommandGenerateInfoFile, kCommandApplyCurrentInfo,
          kCommandApplyInfoFile}},
        {QStringLiteral("窗口(&W)"),
         {kCommandWindowCascade, kCommandWindowTile, kCommandWindowArrange, kOpenWindowsPlace}},
        {QStringLiteral("帮助(&H)"),
         {kCommandHelp, kCommandWebSite, kCommandSupportMail, kSeparator, kCommandAppAbout}},
    };
    // Each entry becomes one top-level menu, with its items added recursively, so a submenu id
    // inside a menu expands in place.
    return menus;
}

// Submenus are found by id with a linear scan. A negative id that has no entry here produces no
// submenu, and nothing stands in its place.
const std::vector<FrameSubMenu>& FrameSubMenus() {
    // The align submenu names the same commands as the align toolbar, so both share one action per
    // command and their enabled states stay in step. The recent-files submenu has no items here
    // because the frame fills it each time it opens.
    static const std::vector<FrameSubMenu> submenus{
        {kAlignSubMenu,
         QStringLiteral("对齐"),
         {kCommandAlignLeft, kCommandAlignRight, kCommandAlignTop, kCommandAlignBottom,
          kCommandCentreHorizontally, kCommandCentreVertically, kSeparator,
          kCommandSpaceHorizontally, kCommandSpaceVertically, kSeparator, kCommandSameWidth,
          kCommandSameHeight, kCommandSameSize}},
        {kRecentFilesSubMenu, QStringLiteral("最近打开的文件(&R)"), {}},
    };
    // Returned by reference like the other tables, so the lookup in the menu builder reads one
    // fixed vector.
    return submenus;
}
