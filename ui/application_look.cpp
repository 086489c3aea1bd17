// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/application_look.h"

#include "ui/classic_palette.h"
#include "ui/compact_combo_style.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QStyleFactory>

namespace weft {

void ApplyApplicationLook(QApplication& app) {
  // One style on every desktop, so the fixed boxes look and measure the same everywhere.
  app.setStyle(new CompactComboStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
  app.setPalette(ClassicPalette());
  QFont font = app.font();
  font.setPixelSize(12);
  app.setFont(font);
  app.setWindowIcon(QIcon(QStringLiteral(":/assets/calculator.ico")));
}

}  // namespace weft
