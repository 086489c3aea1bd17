// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <ostream>

namespace weft {

// The weftplan program: parses its command line, runs one subcommand and writes its
// report. Bad input gets one line on `err`, nothing on `out`, and status 2.
class WeftPlanCommand {
 public:
  int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace weft
