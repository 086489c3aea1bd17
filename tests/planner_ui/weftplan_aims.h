// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "planner_ui/plan_inputs.h"
#include "tests/support/weftplan_run.h"

namespace weft::test {

using Run = WeftplanRun;

// The weftplan program as a user runs it, in English.
Run Weftplan(const QStringList& arguments);

// The window's inputs that ask what `weftplan find ARGUMENTS` asks.
PlanInputs InputsFor(const QStringList& findArguments);

}  // namespace weft::test
