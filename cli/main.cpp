// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <iostream>

#include "cli/weft_plan_command.h"

int main(int argc, char* argv[]) {
  return weft::WeftPlanCommand().Run(argc, argv, std::cout, std::cerr);
}
