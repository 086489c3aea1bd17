// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include "planner_ui/planner_dialogs.h"

namespace weft {

// The planner's questions in Qt's standard dialogs.
class QtPlannerDialogs : public PlannerDialogs {
 public:
  QString SaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter) override;
  QString OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                       const QString& filter) override;
  bool Confirm(QWidget* parent, const QString& title, const QString& question) override;
  void Inform(QWidget* parent, const QString& title, const QString& text) override;
  std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                                 const QString& text) override;
};

}  // namespace weft
