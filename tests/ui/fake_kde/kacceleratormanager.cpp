// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "tests/ui/fake_kde/kacceleratormanager.h"

namespace {
std::vector<QWidget*>& Exempted() {
  static std::vector<QWidget*> widgets;
  return widgets;
}
}  // namespace

void KAcceleratorManager::setNoAccel(QWidget* widget) { Exempted().push_back(widget); }

const std::vector<QWidget*>& KAcceleratorManager::exempted() { return Exempted(); }
