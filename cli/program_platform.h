// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/translation.h"

namespace weft {

// How weftplan meets the system it runs on: posix_program_platform.cpp, or
// win32_program_platform.cpp on Windows.

// The language the user asked for: LanguageOf the environment; on Windows, where these
// variables are seldom set, the display language when none of them is.
Language SystemLanguage();

// Makes gettext pick the Chinese catalogue whatever locales the system has.
void PreferChineseMessages();

// Where the catalogues of `domain` lie: `folder`, a UTF-8 path.
void BindCatalogueFolder(const char* domain, const std::string& folder);

// The program's arguments as UTF-8 and its two output streams. On Windows the arguments
// come from the wide command line, and a console gets the text through WriteConsoleW,
// whatever its code page; a pipe or a file gets the UTF-8 bytes as on Linux.
class ProgramConsole {
 public:
  ProgramConsole(int argc, char* argv[]);
  ~ProgramConsole();

  int Argc() const { return static_cast<int>(arguments_.size()); }
  const char* const* Argv() const { return pointers_.data(); }
  std::ostream& Out();
  std::ostream& Err();

 private:
  struct Streams;
  std::vector<std::string> arguments_;
  std::vector<const char*> pointers_;
  std::unique_ptr<Streams> streams_;
};

}  // namespace weft
