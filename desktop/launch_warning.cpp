// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "desktop/launch_warning.h"

#include <QDebug>

#include "desktop/qt_text.h"

namespace weft {

void WarnNotStarted(std::string_view commandLine, const QString& why) {
  qWarning().noquote()
      << QStringLiteral("weftdensity: not started: %1 (%2)").arg(ToQString(commandLine), why);
}

}  // namespace weft
