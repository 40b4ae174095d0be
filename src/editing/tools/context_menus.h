#pragma once

#include "model/document/command_ids.h"

#include <QString>

#include <vector>

// One item of a context menu: a command, or a submenu when it has items.
struct ContextMenuItem {
    CommandId commandId{};
    QString text;
    std::vector<ContextMenuItem> items;
};

// The items of the edit tool's context menus by menu id (kGeneralContextMenu,
// kPolygonContextMenu, kLineContextMenu); the general menu for any other id.
const std::vector<ContextMenuItem>& ContextMenuItems(MenuId menuId);
