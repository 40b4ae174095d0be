#pragma once

#include <QString>

#include <vector>

// One item of a context menu: a command, or a submenu when it has items.
struct ContextMenuItem {
    int commandId = 0;
    QString text;
    std::vector<ContextMenuItem> items;
};

// The items of the edit tool's context menus by menu id (kGeneralContextMenu,
// kPolygonContextMenu, kLineContextMenu); the general menu for any other id.
const std::vector<ContextMenuItem>& ContextMenuItems(int menuId);
