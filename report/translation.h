// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace weft {

enum class Language { English, Chinese };

// The language gettext would choose from the environment: LANGUAGE (a list, honoured
// unless the locale is C), else the first of LC_ALL, LC_MESSAGES and LANG that is set.
// Simplified Chinese for any Chinese locale; English, the texts of the program itself,
// for everything else.
Language LanguageOf(const std::function<const char*(const char*)>& variable);

// The language the user asked for, weftplan's and the planner window's: LanguageOf the
// environment; on Windows, where these variables are seldom set, the display language when
// none of them is.
Language SystemLanguage();

// Whether a locale name is the C locale's, in which gettext translates nothing.
bool IsCLocale(std::string_view name);

// Makes Tr() speak `language` from the catalogues under `localeDirectory`, whether or
// not the system has generated a locale for it. Without a catalogue Tr() keeps to English.
void UseLanguage(Language language, const std::string& localeDirectory);

// The catalogues beside the running program: where CMake puts them relative to the
// program, in the build tree and once installed.
std::string LocaleDirectoryOfProgram();

// The text in the chosen language; `english` is the catalogue's key.
[[gnu::format_arg(1)]] const char* Tr(const char* english);

// printf-style text from a pattern, usually a translated one: the compiler checks the
// English pattern's directives, msgfmt --check each translation's.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* pattern, ...);

}  // namespace weft
