// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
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

// The loom's eight stock gears, as numbers; ToothCountList holds the same counts as the
// window's list texts.
inline constexpr std::array<int, 8> StockToothCounts = {24, 26, 29, 33, 37, 41, 43, 44};

// Fixed-point text, '.' as separator whatever the locale, no grouping, and no sign before a
// value that rounds to zero ("0.0", never "-0.0"). `decimals` (from 0) fixes the number of
// decimals; without it, as few as read back as the same double. A value that is not finite has no
// text and gives the empty string.
std::string FormatFixed(double value, std::optional<int> decimals);

// The same written into [first, last): returns the end of the text, or `first` when the
// value has no text or the room is too small. Room for the largest double with d decimals:
// FixedRoom(d).
char* WriteFixed(char* first, char* last, double value, std::optional<int> decimals);
constexpr std::size_t FixedRoom(int decimals) { return 312 + static_cast<std::size_t>(decimals); }

// The window's result text: FormatFixed with one decimal.
std::string FormatDensity(double value);

}  // namespace weft
