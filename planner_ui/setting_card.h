// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include "planner/gear_planner.h"

class QPagedPaintDevice;

namespace weft {

// One setting on an A6 card in large type, to hang at the machine: the loom, the mode,
// gears A and B, the density, and the day it was set.
class SettingCard {
 public:
  SettingCard(QString loom, PlannedDensity density, bool relaxes, QString date);

  // The card's lines, top to bottom, as printed.
  QStringList Lines() const;
  // Paints the card on one A6 page; false when the device cannot be painted on.
  bool Print(QPagedPaintDevice& device) const;

 private:
  QString loom_;
  PlannedDensity density_;
  bool relaxes_;
  QString date_;
};

}  // namespace weft
