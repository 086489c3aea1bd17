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

namespace weft {

namespace {

std::wstring Wide(std::string_view utf8) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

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
  wbindtextdomain(domain, Wide(folder).c_str());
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
  return Utf8(folder.lexically_normal().wstring());
}

}  // namespace weft
