// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace weft {

// The texts that carry maker settings, composed in one place so they change together.
struct MakerTexts {
  static std::string WindowCaption();   // title, " - ", site address
  static std::string CreditsLine();     // maker, messaging number and postal address
  static std::string ImEntryCaption();  // the contact menu's messaging entry
  static std::string VersionCaption();  // top-right corner of the window
};

}  // namespace weft
