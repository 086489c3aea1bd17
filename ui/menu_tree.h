// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/menu_commands.h"

namespace weft {

// One entry of the window's menu bar. An entry that is some entry's parent is a submenu
// header; the others are leaves, with or without a command.
struct MenuEntry {
  std::string_view name;
  std::string caption;
  std::string_view parent;  // empty for a top-level menu
  MenuCommand command;

  // The whole tree in display order, every parent before its children.
  static const std::vector<MenuEntry>& Tree();
  static bool IsHeader(std::string_view name);
};

}  // namespace weft
