// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace weft {

// The questions the planner window asks the user, so that tests answer them in place of a
// person. QtPlannerDialogs asks with Qt's own dialogs.
class PlannerDialogs {
 public:
  virtual ~PlannerDialogs() = default;
  // The file to write, or empty when the user cancels.
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                               const QString& filter) = 0;
  // The file to read, or empty when the user cancels.
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                               const QString& filter) = 0;
  // Whether the user answers yes; no is the default button.
  virtual bool Confirm(QWidget* parent, const QString& title, const QString& question) = 0;
  // A message the user reads and closes.
  virtual void Inform(QWidget* parent, const QString& title, const QString& text) = 0;
  // A line of text, starting from `text`; none when the user cancels.
  virtual std::optional<QString> AskText(QWidget* parent, const QString& title,
                                         const QString& label, const QString& text) = 0;
};

}  // namespace weft
