// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace weft {

// The character set of the user's locale (LC_ALL, else LC_CTYPE, else LANG): the one
// named in it ("zh_CN.GB18030"), else the one the system gives the locale; UTF-8 when
// there is none to find.
std::string LocaleCharset(const std::function<const char*(const char*)>& variable);
bool IsUtf8(std::string_view charset);
// The system's set of a locale named without one ("zh_CN"); UTF-8 when it has none.
std::string SystemCharsetOf(const std::string& locale);

// The program's UTF-8 texts in another character set, for a terminal that expects it. A
// character split between two pieces is converted once the rest arrives; one the set
// cannot show becomes '?'. One implementation with iconv, one for systems without it
// (which keep to UTF-8, and to English where a locale names another set).
class CharsetConverter {
 public:
  explicit CharsetConverter(const std::string& charset);
  ~CharsetConverter();
  CharsetConverter(const CharsetConverter&) = delete;
  CharsetConverter& operator=(const CharsetConverter&) = delete;

  // Whether the set is known and shows every character of `sample` as itself.
  bool Shows(std::string_view sample) const;
  // `utf8` converted; a piece of a character at its end waits for the next call.
  std::string Convert(std::string_view utf8);
  // What is left of a character cut short at the end, as '?'; empty when nothing is.
  std::string Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace weft
