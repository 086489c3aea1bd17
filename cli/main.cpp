// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <cstdlib>
#include <iostream>

#include "cli/translation.h"
#include "cli/weft_plan_command.h"

int main(int argc, char* argv[]) {
  weft::UseLanguage(weft::LanguageOf(std::getenv), weft::LocaleDirectoryOfProgram());
  return weft::WeftPlanCommand().Run(argc, argv, std::cout, std::cerr);
}
