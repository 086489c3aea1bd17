// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner/number_text.h"

#include <charconv>
#include <cmath>

#include "core/weft_density.h"

namespace weft {

std::string FormatFixed(double value, int decimals) {
  if (decimals == 1) return FormatDensity(value);
  if (!std::isfinite(value)) return {};
  char buffer[400];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return {};
  std::string text(buffer, end);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string FormatSigned(double value, int decimals) {
  std::string text = FormatFixed(value, decimals);
  if (!text.empty() && text.front() != '-' && text.find_first_not_of("0.") != std::string::npos) {
    text.insert(0, 1, '+');
  }
  return text;
}

std::string FormatExact(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace weft
