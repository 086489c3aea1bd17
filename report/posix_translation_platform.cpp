// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "report/translation.h"
#include "report/translation_platform.h"

namespace weft {

Language SystemLanguage() { return LanguageOf(std::getenv); }

void PreferChineseMessages() {
  // gettext translates nothing in the C locale, and setlocale refuses zh_CN.UTF-8 where it
  // has not been generated: then C.UTF-8, which every glibc system has, stands in, and
  // LANGUAGE names the catalogue.
  const char* messages = std::setlocale(LC_MESSAGES, "");
  if (!messages || IsCLocale(messages)) std::setlocale(LC_MESSAGES, "C.UTF-8");
  setenv("LANGUAGE", "zh_CN", 1);
}

void BindCatalogueFolder(const char* domain, const std::string& folder) {
  bindtextdomain(domain, folder.c_str());
}

std::string LocaleDirectoryOfProgram() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (program.parent_path() / WEFT_LOCALE_FROM_PROGRAM).lexically_normal().string();
}

}  // namespace weft
