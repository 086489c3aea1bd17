// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "core/calculation_panel.h"

#include <optional>
#include <string>

namespace weft {

CalculationPanel::CalculationPanel(PanelFields& fields, DesktopServices& services)
    : fields_(fields), services_(services) {}

void CalculationPanel::ApplyToothCountChoice(Gear gear) {
  const PanelField choice = gear == Gear::A ? PanelField::ChoiceA : PanelField::ChoiceB;
  const PanelField holder = gear == Gear::A ? PanelField::HolderA : PanelField::HolderB;
  const std::string text = fields_.Read(choice);
  for (std::string_view count : ToothCountList) {
    if (text == count) fields_.Write(holder, count);
  }
}

void CalculationPanel::RunCalculation(IdlerMode mode) {
  // A holder the user typed over with something that is no tooth count is reported like
  // an empty one: calculating from it would show a result for gears nobody chose.
  const std::optional<double> a = ParseToothCount(fields_.Read(PanelField::HolderA));
  if (!a) {
    services_.ShowMessage(MissingGearAMessage, MessageStyle::OkInformation, NoticeTitle);
    return;
  }
  const std::optional<double> b = ParseToothCount(fields_.Read(PanelField::HolderB));
  if (!b) {
    services_.ShowMessage(MissingGearBMessage, MessageStyle::OkInformation, NoticeTitle);
    return;
  }

  const WeftDensity density = ComputeWeftDensity(mode, *a, *b);
  if (density.perCentimetre) {
    fields_.Write(PanelField::ResultPerCentimetre, FormatDensity(*density.perCentimetre));
  }
  if (density.perInch) {
    fields_.Write(PanelField::ResultPerInch, FormatDensity(*density.perInch));
  }
}

}  // namespace weft
