// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/panel_fields.h"

namespace weft {

class MemoryPanelFields final : public PanelFields {
 public:
  std::string Read(PanelField field) const override;
  void Write(PanelField field, std::string_view text) override;

 private:
  std::array<std::string, 6> texts_;
};

}  // namespace weft
