// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace weft {

// Fixed-point text with the given number of decimals, '.' whatever the locale; a value
// that rounds to zero shows without a sign. With one decimal it is the window's text.
std::string FormatFixed(double value, int decimals);

// The same with '+' before a positive value, for signed differences.
std::string FormatSigned(double value, int decimals);

// The shortest text that reads back as the same double, for machine-readable output.
std::string FormatExact(double value);

}  // namespace weft
