// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/application_look.h"

#include "assets/app_icons.h"
#include "ui/compact_combo_style.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace weft {

void ApplyApplicationLook(QApplication& app) {
  // One style on every desktop, so the fixed boxes look and measure the same everywhere.
  app.setStyle(new CompactComboStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
  QFont font = app.font();
  font.setPixelSize(12);
  app.setFont(font);
  app.setWindowIcon(CalculatorIcon());
}

}  // namespace weft
