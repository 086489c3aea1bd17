// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "cli/charset_converter.h"

namespace weft {

std::string LocaleCharset(const std::function<const char*(const char*)>& variable) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = variable(name);
    if (!value || !*value) continue;
    const std::string locale = value;
    const std::string named = locale.substr(0, locale.find('@'));
    const std::size_t dot = named.find('.');
    return dot == std::string::npos ? SystemCharsetOf(locale) : named.substr(dot + 1);
  }
  return "UTF-8";
}

bool IsUtf8(std::string_view charset) {
  std::string folded;
  for (const char c : charset) {
    if (c == '-' || c == '_') continue;
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded == "utf8";
}

}  // namespace weft
