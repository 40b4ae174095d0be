/*
 * Builds the edit tool's three context menus once, as function-local statics, and hands out
 * references to them by menu id. Each menu lists its own items first. WithCommonTail then appends
 * a stacking-order submenu and the shared clipboard, delete and zoom commands.
 */
#include "editing/tools/context_menus.h"

#include "model/document/command_ids.h"

namespace {

// A plain command item: its text is converted from UTF-8, and it has no subitems.
ContextMenuItem Item(CommandId commandId, const char* text) {
    return ContextMenuItem{commandId, QString::fromUtf8(text), {}};
}

// A submenu has an empty command id, and its items are the four stacking commands.
ContextMenuItem ZOrderMenu() {
    return ContextMenuItem{
        CommandId{},
        QStringLiteral("Z顺序"),
        {Item(kCommandBringToFront, "到前部"), Item(kCommandSendToBack, "到后部"),
         Item(kCommandForwardOne, "往前一位"), Item(kCommandBackwardOne, "往后一位")}};
}

// What every menu ends with, after its own items and undo and redo.
std::vector<ContextMenuItem> WithCommonTail(std::vector<ContextMenuItem> items) {
    items.push_back(ZOrderMenu());
    // Each item is copied out of the initializer list, which cannot be moved from, and then moved
    // into the vector.
    for (ContextMenuItem item :
         {Item(kCommandCut, "剪切\tCtrl+X"), Item(kCommandCopy, "复制\tCtrl+C"),
          Item(kCommandPaste, "粘贴\tCtrl+V"), Item(kCommandCopyPaste, "复制粘贴\tCtrl+U"),
          Item(kCommandDelete, "删除\tDEL"), Item(kCommandZoomIn, "放大"),
          Item(kCommandZoomOut, "缩小")}) {
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

const std::vector<ContextMenuItem>& ContextMenuItems(MenuId menuId) {
    // The statics are built on the first call and live for the whole program, so the references
    // returned stay valid.
    static const std::vector<ContextMenuItem> general = WithCommonTail(
        {Item(kCommandUngroup, "取消编组"), Item(kCommandGroup, "编组"), Item(kCommandUndo, "撤销"),
         Item(kCommandRedo, "重做")});
    static const std::vector<ContextMenuItem> polygon = WithCommonTail(
        {Item(kCommandAddVertex, "添加处理"), Item(kCommandDeleteVertex, "删除处理"),
         Item(kCommandStraightEdge, "自由连接"), Item(kCommandCurveIn, "向内弯曲"),
         Item(kCommandCurveOut, "向外弯曲"), Item(kCommandUndo, "撤销"), Item(kCommandRedo, "恢复")});
    static const std::vector<ContextMenuItem> line = WithCommonTail(
        {Item(kCommandMakeHorizontal, "使水平"), Item(kCommandMakeVertical, "使垂直"),
         Item(kCommandUndo, "撤销"), Item(kCommandRedo, "恢复")});
    switch (menuId) {
    case kPolygonContextMenu:
        return polygon;
    case kLineContextMenu:
        return line;
    default:
        return general;
    }
}
