// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "cli/program_platform.h"
#include "cli/translation.h"
#include "cli/weft_plan_command.h"

int main(int argc, char* argv[]) {
  weft::ProgramConsole console(argc, argv);
  weft::UseLanguage(weft::SystemLanguage(), weft::LocaleDirectoryOfProgram());
  return weft::WeftPlanCommand().Run(console.Argc(), console.Argv(), console.Out(), console.Err());
}
