// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <vector>

#include "planner/gear_planner.h"

namespace weft {

// Settings of one mode whose A/B is the same fraction (20/32, 25/40, 30/48) give the same
// density: one group, one row.
struct SettingGroup {
  FindResult shown;                   // the member named first
  std::vector<GearSetting> settings;  // every member in the gear set, the shown one first
};

struct GroupedAnswer {
  std::vector<SettingGroup> groups;
  // False when no setting meets the tolerance and side: the groups are then the closest.
  bool withinTolerance = true;
};

// The members of `setting`'s group in the planner's gear set (the setting itself among
// them if it is in the set): fewest changes from `from` first, then the order of the gears.
std::vector<GearSetting> EquivalentSettings(const GearPlanner& planner, GearSetting setting,
                                            const std::optional<GearSetting>& from);

// Up to `query.top` groups, in the order the search ranks their members; each shows the
// first member the ranking meets, so with `query.from` one with the fewest changes.
std::vector<SettingGroup> FindGroups(const GearPlanner& planner, const FindQuery& query);

// FindGroups, and when nothing meets the tolerance and side, the closest groups on the side
// asked for, else on either side, ranked by closeness alone.
GroupedAnswer FindOrClosest(const GearPlanner& planner, const FindQuery& query);

}  // namespace weft
