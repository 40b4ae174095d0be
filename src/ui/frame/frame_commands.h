#pragma once

#include "model/document/command_ids.h"

#include <QString>

#include <vector>

// One command of the main window's menus, toolbars and keys: its id
// (model/document/command_ids.h), its menu text, the name of its icon in the icon
// theme (empty for none) and its keys, separated by ';' in portable form.
struct FrameCommand {
    CommandId id;
    QString text;
    QString icon;
    QString keys;
};

// Every command the main window offers, once each.
const std::vector<FrameCommand>& FrameCommands();
// The command with id; null for an id the main window does not offer.
const FrameCommand* FindFrameCommand(CommandId id);

// A toolbar: its resource id, its toggle command, its window title and its
// buttons (kSeparator marks a separator).
struct FrameToolBar {
    int resourceId;
    CommandId toggleCommand;
    QString title;
    std::vector<CommandId> buttons;
};

// The five toolbars in the order they line up, left to right.
const std::vector<FrameToolBar>& FrameToolBars();

// A menu of the menu bar: its title and its items (kSeparator marks a
// separator, a negative id one of the submenus or places below).
struct FrameMenu {
    QString title;
    std::vector<CommandId> items;
};

const std::vector<FrameMenu>& FrameMenus();

// A submenu: the negative id that places it in a menu, its title and items.
struct FrameSubMenu {
    CommandId id;
    QString title;
    std::vector<CommandId> items;
};

inline constexpr CommandId kSeparator{0};
inline constexpr CommandId kAlignSubMenu{-1};
// The recent files, which the main window lists as the submenu opens.
inline constexpr CommandId kRecentFilesSubMenu{-2};
// Where the main window lists the open design windows as the menu opens.
inline constexpr CommandId kOpenWindowsPlace{-3};

const std::vector<FrameSubMenu>& FrameSubMenus();
