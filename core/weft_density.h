// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace weft {

enum class IdlerMode { Mode1 = 1, Mode2 = 2 };

// Each member is empty where its own formula failed (division by zero, an invalid
// operation or an overflow); the other member is computed regardless.
struct WeftDensity {
  std::optional<double> perCentimetre;
  std::optional<double> perInch;
};

WeftDensity ComputeWeftDensity(IdlerMode mode, double a, double b);

// A plain unsigned decimal ("24", "24.5") with a finite value; anything else is not a
// tooth count.
std::optional<double> ParseToothCount(std::string_view text);

// One decimal, '.' as separator whatever the locale, never "-0.0". A value that is not
// finite has no text and gives the empty string.
std::string FormatDensity(double value);

}  // namespace weft
