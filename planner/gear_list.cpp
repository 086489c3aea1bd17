// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner/gear_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/calculation_panel.h"

namespace weft {

namespace {

// "'TEXT' WHAT", built piecewise: GCC 12 warns falsely on the chained operator+ form.
std::string Quoted(std::string_view text, std::string_view what) {
  std::string message;
  message.reserve(text.size() + what.size() + 3);
  message += '\'';
  message.append(text);
  message += "' ";
  message.append(what);
  return message;
}

// A whole tooth count from 1 to 1000, or an explanation naming the text.
std::string ParseTeeth(std::string_view text, int& teeth) {
  double value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      text.front() == '-' || text.front() == '+') {
    return Quoted(text, "is not a tooth count");
  }
  if (value != std::floor(value)) return Quoted(text, "is not a whole number of teeth");
  if (value < GearList::kFewestTeeth || value > GearList::kMostTeeth) {
    return Quoted(text, "is outside 1-1000 teeth");
  }
  teeth = static_cast<int>(value);
  return {};
}

}  // namespace

GearList GearList::Parse(std::string_view text) {
  GearList list;
  if (text.empty()) {
    list.error = "the gear list is empty";
    return list;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    if (item.empty()) {
      list.error = Quoted(text, "has an empty item");
      list.teeth.clear();
      return list;
    }
    // A dash after the first character separates a range; a leading one is a sign.
    const std::size_t dash = item.find('-', 1);
    int first = 0, last = 0;
    if (dash == std::string_view::npos) {
      list.error = ParseTeeth(item, first);
      last = first;
    } else if (dash + 1 == item.size()) {
      list.error = Quoted(item, "is an empty range");
    } else {
      list.error = ParseTeeth(item.substr(0, dash), first);
      if (list.error.empty()) list.error = ParseTeeth(item.substr(dash + 1), last);
      if (list.error.empty() && last < first) {
        list.error = Quoted(item, "is a reversed range");
      }
    }
    if (!list.error.empty()) {
      list.teeth.clear();
      return list;
    }
    for (int t = first; t <= last; ++t) list.teeth.push_back(t);
    start = comma + 1;
  }
  std::sort(list.teeth.begin(), list.teeth.end());
  list.teeth.erase(std::unique(list.teeth.begin(), list.teeth.end()), list.teeth.end());
  return list;
}

GearList GearList::Stock() {
  GearList list;
  for (std::string_view count : ToothCountList) {
    list.teeth.push_back(static_cast<int>(*ParseToothCount(count)));
  }
  return list;
}

}  // namespace weft
