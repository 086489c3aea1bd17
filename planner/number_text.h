// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/weft_density.h"  // FormatFixed

namespace weft {

// The one number syntax of the planner's inputs: the window's plain decimal ("24", "9.5"),
// optionally after a minus sign; no exponent, no blank, no '+'. Empty when the text is
// anything else or too large to be finite.
std::optional<double> ParseNumber(std::string_view text);

// FormatFixed with '+' before a positive value, for signed differences.
std::string FormatSigned(double value, int decimals);

// The shortest plain decimal that reads back as the same double, never with an exponent
// (6.39e-05 is 0.0000639), for machine-readable output and for the window's own fields.
std::string FormatExact(double value);
// The same written into [first, last); returns its end (`first` if it does not fit).
// FixedRoom(std::nullopt) is room for any double.
char* WriteExact(char* first, char* last, double value);

}  // namespace weft
