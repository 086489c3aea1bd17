// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/maker_texts.h"

#include "packaging/release.h"
#include "ui/maker_settings.h"

namespace weft {

namespace {

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

}  // namespace

std::string MakerTexts::WindowCaption() { return Join({ProductTitle, " - ", MakerSiteAddress}); }

std::string MakerTexts::CreditsLine() {
  return Join({"开发：", MakerFullName, "    ", "QQ:", MakerImNumber, "    ", "地址：",
               MakerPostalAddress});
}

std::string MakerTexts::ImEntryCaption() { return Join({"腾讯QQ：", MakerImNumber}); }

std::string MakerTexts::VersionCaption() { return Join({"版本：", ProductVersion}); }

}  // namespace weft
