// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "assets/app_icons.h"

#include <QDir>

namespace weft {

namespace {

// Every size of the icon NAME among the resources; the sizes are read from the files.
QIcon AllSizes(const QString& name) {
  QIcon icon;
  const QDir dir(QStringLiteral(":/assets/icons"));
  for (const QString& file : dir.entryList({name + QStringLiteral("-*.png")}, QDir::Files)) {
    icon.addFile(dir.filePath(file));
  }
  return icon;
}

}  // namespace

QIcon CalculatorIcon() {
  // The 32 px ICO is the calculator's own icon; the PNG beside it holds the same image.
  QIcon icon = AllSizes(QStringLiteral("calculator"));
  icon.addFile(QStringLiteral(":/assets/calculator.ico"));
  return icon;
}

QIcon PlannerIcon() { return AllSizes(QStringLiteral("planner")); }

}  // namespace weft
