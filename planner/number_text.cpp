// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner/number_text.h"

namespace weft {

std::optional<double> ParseNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::optional<double> magnitude = ParseToothCount(negative ? text.substr(1) : text);
  if (!magnitude) return std::nullopt;
  return negative ? -*magnitude : *magnitude;
}

std::string FormatSigned(double value, int decimals) {
  std::string text = FormatFixed(value, decimals);
  if (TakesPlus(text)) text.insert(0, 1, '+');
  return text;
}

char* WriteExact(char* first, char* last, double value) {
  return WriteFixed(first, last, value, std::nullopt);
}

std::string FormatExact(double value) { return FormatFixed(value, std::nullopt); }

}  // namespace weft
