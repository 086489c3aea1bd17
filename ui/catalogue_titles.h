// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string_view>

namespace weft {

// Captions of the catalogue entries, in display order: seven books and tutorials, ten
// training courses, ten production-support programs, seven pattern-making packages.
inline constexpr std::array<std::string_view, 34> CatalogueTitles = {
    // Books and tutorials
    "《织带织造工艺基础》", "《织带机操作与保养》", "《无梭织带机调试手册》",
    "《织带纬密与组织设计》", "《弹性织带生产技术》", "《织带机常见故障排除》",
    "《提花织带设计入门》",
    // Training courses
    "织带机操作工培训", "织带机维修技师培训", "织带织造工艺培训", "提花织带设计培训",
    "织带染整工艺培训", "织带质量检验培训", "织带车间管理培训", "织带成本核算培训",
    "织带外贸业务培训", "织带新手入行培训",
    // Production-support software
    "《织带用纱量计算器》", "《织带报价系统》", "《织带采购管理系统》", "《织带机零部件图册》",
    "《织带工艺单管理软件》", "《织带库存管理系统》", "《织带生产排单软件》", "《织带克重计算器》",
    "《织带订单跟踪系统》", "《织带机配件速查教程》",
    // Pattern-making packages
    "织带提花打版软件", "织带电子提花打版系统", "织带花型设计软件", "商标织带打版软件",
    "提花织带纹板编辑器", "织带组织图绘制软件", "织带意匠图设计系统"};

}  // namespace weft
