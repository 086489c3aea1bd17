// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "core/memory_panel_fields.h"

namespace weft {

std::string MemoryPanelFields::Read(PanelField field) const {
  return texts_[static_cast<std::size_t>(field)];
}

void MemoryPanelFields::Write(PanelField field, std::string_view text) {
  texts_[static_cast<std::size_t>(field)] = std::string(text);
}

}  // namespace weft
