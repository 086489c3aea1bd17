// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "assets/app_icons.h"

#include "assets/sized_icon_engine.h"

namespace weft {

namespace {

constexpr int kSizes[] = {WEFT_ICON_SIZES};

// Every size of the icon MOTIF, read when first drawn.
QIcon AllSizes(const QString& motif, const QString& file32 = {}) {
  std::vector<SizedIconEngine::File> files;
  for (const int size : kSizes) {
    files.push_back({size, size == 32 && !file32.isEmpty()
                               ? file32
                               : QStringLiteral(":/assets/icons/%1-%2.png").arg(motif).arg(size)});
  }
  return QIcon(new SizedIconEngine(std::move(files)));
}

}  // namespace

QIcon CalculatorIcon() {
  // At 32 px the ICO is the calculator's own icon; the PNG beside it holds the same image.
  return AllSizes(QStringLiteral("calculator"), QStringLiteral(":/assets/calculator.ico"));
}

QIcon PlannerIcon() { return AllSizes(QStringLiteral("planner")); }

}  // namespace weft
