// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;

namespace weft::bench {

// Closes the window, as its close button would, once its first frame has been painted;
// with a grab path, saves a picture of that frame there first.
void CloseAtFirstPaint(QWidget& window, const QString& grabPath = {});

// The path after "--grab" on the command line, or empty.
QString GrabPathArgument();

}  // namespace weft::bench
