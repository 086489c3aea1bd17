// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/classic_palette.h"

#include <QStyle>

namespace weft {

QPalette ClassicPalette(const QStyle& fusion) {
  // Fusion's own palette is fixed, whatever the platform theme says.
  const QPalette light = fusion.standardPalette();
  QPalette palette;
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      if (role == QPalette::NoRole) continue;
      const auto g = static_cast<QPalette::ColorGroup>(group);
      const auto r = static_cast<QPalette::ColorRole>(role);
      palette.setBrush(g, r, light.brush(g, r));
    }
  }
  return palette;
}

}  // namespace weft
