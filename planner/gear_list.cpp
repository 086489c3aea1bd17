// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner/gear_list.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/weft_density.h"

namespace weft {

namespace {

struct Problem {
  GearList::Fault fault;
  std::string_view culprit;
};

std::string Explain(const Problem& p) {
  using Fault = GearList::Fault;
  // "'TEXT' WHAT", built piecewise: GCC 12 warns falsely on the chained operator+ form.
  std::string text;
  if (p.fault == Fault::Empty) return "the gear list is empty";
  text += '\'';
  text.append(p.culprit);
  text += "' ";
  switch (p.fault) {
    case Fault::EmptyItem:
      return text + "has an empty item";
    case Fault::EmptyRange:
      return text + "is an empty range";
    case Fault::ReversedRange:
      return text + "is a reversed range";
    case Fault::NotTeeth:
      return text + "is not a tooth count";
    case Fault::NotWhole:
      return text + "is not a whole number of teeth";
    case Fault::OutOfRange:
      return text + "is outside 1-1000 teeth";
    case Fault::None:
    case Fault::Empty:
      break;
  }
  return {};
}

// A whole tooth count from 1 to 1000 in the window's number syntax.
std::optional<Problem> ParseTeeth(std::string_view text, int& teeth) {
  const std::optional<double> value = ParseToothCount(text);
  if (!value) return Problem{GearList::Fault::NotTeeth, text};
  if (*value != std::floor(*value)) return Problem{GearList::Fault::NotWhole, text};
  if (*value < GearList::kFewestTeeth || *value > GearList::kMostTeeth) {
    return Problem{GearList::Fault::OutOfRange, text};
  }
  teeth = static_cast<int>(*value);
  return std::nullopt;
}

// The item's first and last count; a dash after the first character separates a range.
std::optional<Problem> ParseItem(std::string_view item, std::pair<int, int>& range) {
  const std::size_t dash = item.find('-', 1);
  if (dash == std::string_view::npos) {
    const auto problem = ParseTeeth(item, range.first);
    range.second = range.first;
    return problem;
  }
  if (dash + 1 == item.size()) return Problem{GearList::Fault::EmptyRange, item};
  if (auto problem = ParseTeeth(item.substr(0, dash), range.first)) return problem;
  if (auto problem = ParseTeeth(item.substr(dash + 1), range.second)) return problem;
  if (range.second < range.first) return Problem{GearList::Fault::ReversedRange, item};
  return std::nullopt;
}

}  // namespace

GearList GearList::Parse(std::string_view text) {
  GearList list;
  const auto fail = [&list](const Problem& problem) {
    list.fault = problem.fault;
    list.culprit = std::string(problem.culprit);
    list.error = Explain(problem);
    return list;
  };
  if (text.empty()) return fail({Fault::Empty, text});

  std::vector<std::pair<int, int>> ranges;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    if (item.empty()) return fail({Fault::EmptyItem, text});
    std::pair<int, int> range;
    if (const auto problem = ParseItem(item, range)) return fail(*problem);
    ranges.push_back(range);
    start = comma + 1;
  }

  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& range : ranges) {
    if (!merged.empty() && range.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, range.second);
    } else {
      merged.push_back(range);
    }
  }
  for (const auto& [first, last] : merged) {
    for (int t = first; t <= last; ++t) list.teeth.push_back(t);
  }
  return list;
}

GearList GearList::Stock() {
  GearList list;
  list.teeth.assign(StockToothCounts.begin(), StockToothCounts.end());
  return list;
}

}  // namespace weft
