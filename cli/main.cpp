// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/checked_output.h"
#include "cli/weft_plan_command.h"
#include "report/translation.h"

int main(int argc, char* argv[]) {
  weft::UseLanguage(weft::LanguageOf(std::getenv), weft::LocaleDirectoryOfProgram());
  weft::CheckedOutput output(stdout);
  std::ostream out(&output);
  const int status = weft::WeftPlanCommand().Run(argc, argv, out, std::cerr);
  return output.Checked(status, std::cerr);
}
