// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/qt_planner_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace weft {

QString QtPlannerDialogs::SaveFileName(QWidget* parent, const QString& title,
                                       const QString& suggested, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

QString QtPlannerDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                       const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

bool QtPlannerDialogs::Confirm(QWidget* parent, const QString& title, const QString& question) {
  return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void QtPlannerDialogs::Inform(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::information(parent, title, text);
}

std::optional<QString> QtPlannerDialogs::AskText(QWidget* parent, const QString& title,
                                                 const QString& label, const QString& text) {
  bool ok = false;
  const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
  if (!ok) return std::nullopt;
  return answer;
}

}  // namespace weft
