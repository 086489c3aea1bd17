// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <windows.h>

#include <libintl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "report/translation.h"
#include "report/translation_platform.h"
#include "report/win32_utf16.h"

namespace weft {

namespace {

bool AnyLocaleVariable() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

Language SystemLanguage() {
  if (AnyLocaleVariable()) return LanguageOf(std::getenv);
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? Language::Chinese
                                                                   : Language::English;
}

void PreferChineseMessages() {
  // gettext reads these before the system's locale; LC_ALL, if set, is not C here.
  _putenv_s("LANGUAGE", "zh_CN");
  _putenv_s("LC_MESSAGES", "zh_CN");
}

void BindCatalogueFolder(const char* domain, const std::string& folder) {
  // The wide form: the folder may hold characters outside the ANSI code page.
  wbindtextdomain(domain, Utf16FromUtf8(folder).c_str());
}

std::string LocaleDirectoryOfProgram() {
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) return {};
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);
  }
  const std::filesystem::path folder =
      std::filesystem::path(program).parent_path() / WEFT_LOCALE_FROM_PROGRAM;
  return Utf8FromUtf16(folder.lexically_normal().wstring());
}

}  // namespace weft
