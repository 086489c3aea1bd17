// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

class QWidget;

// Stands in for KDE's accelerator manager: remembers which widgets were exempted.
class KAcceleratorManager {
 public:
  static void setNoAccel(QWidget* widget);
  static const std::vector<QWidget*>& exempted();
};
