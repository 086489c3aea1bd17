// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/menu_tree.h"

#include <algorithm>
#include <initializer_list>

#include "ui/catalogue_titles.h"
#include "ui/maker_texts.h"

namespace weft {

namespace {

std::vector<MenuEntry> BuildTree() {
  using C = MenuCommand;
  std::vector<MenuEntry> tree;
  std::size_t title = 0;
  const auto add = [&tree](std::string_view name, std::string caption, std::string_view parent,
                           C command = C::None) {
    tree.push_back({name, std::move(caption), parent, command});
  };
  // A catalogue submenu: its header, then its entries, captioned from CatalogueTitles.
  const auto catalogue = [&](std::string_view header, std::string caption,
                             std::initializer_list<std::string_view> entries, C command) {
    add(header, std::move(caption), "F");
    for (std::string_view name : entries) {
      add(name, std::string(CatalogueTitles[title++]), header, command);
    }
  };

  add("A", "帮助", "");
  add("D", "关于", "A", C::About);
  add("F", "Korvel", "A");
  catalogue("N", "织带专业书籍", {"S7", "S6", "S5", "S4", "S3", "S2", "S1"}, C::OpenSoftwarePage);
  // P7 opens the training page like its nine siblings.
  catalogue("M", "织带培训项目", {"P0", "P9", "P8", "P7", "P6", "P5", "P4", "P3", "P2", "P1"},
            C::OpenTrainingPage);
  add("Q", "织带人员中介服务", "F");
  catalogue("P", "织带生产辅助软件", {"R3", "R2", "R0", "R9", "R8", "R7", "R6", "R5", "R4", "R1"},
            C::OpenSoftwarePage);
  catalogue("O", "织带打版软件", {"D7", "D6", "D5", "D4", "D3", "D2", "D1"}, C::OpenSoftwarePage);
  add("R", "销售织带机与零部件", "F");
  add("E", "帮助", "A", C::Help);
  add("B", "联系", "");
  add("H", "官方网站", "B", C::OpenHomePage);
  add("I", MakerTexts::ImEntryCaption(), "B");
  add("J", "我要留言", "B", C::WriteMail);
  add("C", "计算器", "");
  add("L", "打开计算器", "C", C::StartCalculator);
  return tree;
}

}  // namespace

const std::vector<MenuEntry>& MenuEntry::Tree() {
  static const std::vector<MenuEntry> tree = BuildTree();
  return tree;
}

bool MenuEntry::IsHeader(std::string_view name) {
  const std::vector<MenuEntry>& tree = Tree();
  return std::any_of(tree.begin(), tree.end(),
                     [name](const MenuEntry& e) { return e.parent == name; });
}

}  // namespace weft
