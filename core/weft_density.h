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

// The loom's eight stock gears: the texts of the window's tooth-count lists, and the same
// counts as numbers, read from those texts so the two never differ.
inline constexpr std::array<std::string_view, 8> ToothCountList = {"24", "26", "29", "33",
                                                                   "37", "41", "43", "44"};
inline constexpr std::array<int, ToothCountList.size()> StockToothCounts = [] {
  std::array<int, ToothCountList.size()> counts{};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    for (char digit : ToothCountList[i]) {
      if (digit < '0' || digit > '9') throw "a stock tooth count is not a whole number";
      counts[i] = counts[i] * 10 + (digit - '0');
    }
  }
  return counts;
}();

// Fixed-point text, '.' as separator whatever the locale, no grouping, and no sign before a
// value that rounds to zero ("0.0", never "-0.0"). `decimals` (from 0) fixes the number of
// decimals; without it, as few as read back as the same double. A value that is not finite has no
// text and gives the empty string.
std::string FormatFixed(double value, std::optional<int> decimals);

// The same written into [first, last): returns the end of the text, or `first` when the
// value has no text or the room is too small. FixedRoom(decimals) is room for any double.
char* WriteFixed(char* first, char* last, double value, std::optional<int> decimals);
constexpr std::size_t FixedRoom(std::optional<int> decimals) {
  // The largest double has 309 digits; the shortest round trip of the smallest is "0.", 323
  // zeros and its digits.
  return decimals ? 312 + static_cast<std::size_t>(*decimals) : 344;
}

// Whether a FormatFixed text shown as a signed difference takes a '+': it is not negative and
// does not round to zero.
constexpr bool TakesPlus(std::string_view fixed) {
  return !fixed.empty() && fixed.front() != '-' &&
         fixed.find_first_not_of("0.") != std::string_view::npos;
}

// The window's result text: FormatFixed with one decimal.
std::string FormatDensity(double value);

}  // namespace weft
