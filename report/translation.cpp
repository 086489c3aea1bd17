// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "report/translation.h"

#include <libintl.h>

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "report/translation_platform.h"

namespace weft {

namespace {

constexpr const char* kDomain = "weftplan";

}  // namespace

bool IsCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.substr(0, 2) == "C.";
}

Language LanguageOf(const std::function<const char*(const char*)>& variable) {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (IsCLocale(locale)) return Language::English;
  const char* list = variable("LANGUAGE");
  std::string_view wanted = list && *list ? std::string_view(list) : locale;
  // The first entry with a catalogue wins, as in gettext; English needs none.
  while (!wanted.empty()) {
    const std::size_t colon = wanted.find(':');
    const std::string_view entry = wanted.substr(0, colon);
    const std::string_view language = entry.substr(0, entry.find_first_of("_.@"));
    if (language == "zh") return Language::Chinese;
    if (language == "en" || IsCLocale(entry)) return Language::English;
    wanted = colon == std::string_view::npos ? std::string_view() : wanted.substr(colon + 1);
  }
  return Language::English;
}

void UseLanguage(Language language, const std::string& localeDirectory) {
  if (language != Language::Chinese) return;
  PreferChineseMessages();
  BindCatalogueFolder(kDomain, localeDirectory);
  bind_textdomain_codeset(kDomain, "UTF-8");
  // The system's reasons (strerror) come from the C library's catalogue, in the same text.
  bind_textdomain_codeset("libc", "UTF-8");
}

const char* Tr(const char* english) { return dgettext(kDomain, english); }

std::string Format(const char* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  std::va_list again;
  va_copy(again, arguments);
  // Unqualified: on Windows libintl.h puts its own vsnprintf here, which knows the numbered
  // arguments (%1$s) that translations reorder and the C runtime there does not.
  const int length = vsnprintf(nullptr, 0, pattern, arguments);
  va_end(arguments);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) vsnprintf(text.data(), text.size() + 1, pattern, again);
  va_end(again);
  return text;
}

}  // namespace weft
