// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace weft {

// What the translation takes from the system: posix_translation_platform.cpp, or
// win32_translation_platform.cpp on Windows (with LocaleDirectoryOfProgram of translation.h).

// Makes gettext pick the Chinese catalogue whatever locales the system has.
void PreferChineseMessages();

// Where the catalogues of `domain` lie: `folder`, a UTF-8 path.
void BindCatalogueFolder(const char* domain, const std::string& folder);

}  // namespace weft
