// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>
#include <map>
#include <vector>

#include "planner_ui/plan_check.h"
#include "planner_ui/plan_inputs.h"
#include "planner_ui/plan_runner.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;
class QTimer;

namespace weft {

class CoverageChart;
class PlannerSettings;
class ResultModel;

// 织带齿轮规划: the gear planner as a window. Every input is checked as it is typed and the
// answer follows at once; a wrong input is marked at its field with the reason beneath,
// and the table keeps the last good answer meanwhile.
class PlannerWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit PlannerWindow(PlannerSettings& settings, QWidget* parent = nullptr);
  ~PlannerWindow() override;

  PlanInputs Inputs() const;
  void SetInputs(const PlanInputs& inputs);

  // The shown answer; none before the first.
  const PlanAnswerPointer& Answer() const { return answer_; }
  const ResultModel& Model() const { return *model_; }
  // Whether a newer request is still being answered.
  bool Pending() const;

  // The table as shown, to the clipboard, tab-separated.
  void CopyTable();
  // The results as CSV, and the density sheet as PDF; false with the reason in the status
  // line when the file cannot be written.
  bool SaveCsv(const QString& fileName);
  bool SavePdf(const QString& fileName);
  bool PrintSheet(QPagedPaintDevice& printer);
  void RestoreDefaults();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Marked {
    QLineEdit* edit;
    QLabel* reason;
  };

  void BuildMenus();
  QWidget* BuildInputs();
  QWidget* BuildAnswers();
  QLineEdit* AddEdit(const QString& accessibleName, const QString& placeholder = {});
  QComboBox* AddCombo(const QString& accessibleName, const QStringList& items);
  void Changed();
  void ShowCheck(const PlanCheck& check);
  void ShowAnswer(const PlanAnswerPointer& answer);
  void ShowNote();
  void ChooseCsvFile();
  void ChoosePdfFile();
  void Print();
  void UseCalibration();
  std::vector<int> ShownRows() const;

  PlannerSettings& settings_;
  PlanRunner runner_;
  ResultModel* model_;
  QSortFilterProxyModel* proxy_;
  PlanAnswerPointer answer_;
  bool inputsGood_ = true;
  bool loading_ = false;
  std::optional<Calibration> calibration_;
  QTimer* busyTimer_;

  QLineEdit* target_;
  QComboBox* unit_;
  QLineEdit* tolerance_;
  QComboBox* side_;
  QSpinBox* top_;
  QLineEdit* gearsA_;
  QLineEdit* gearsB_;
  QComboBox* modes_;
  QSpinBox* extraGearMax_;
  QLineEdit* allowance_;
  QLineEdit* correction_;
  QGroupBox* fromBox_;
  QComboBox* fromMode_;
  QLineEdit* fromA_;
  QLineEdit* fromB_;
  QComboBox* calibrationMode_;
  QLineEdit* calibrationA_;
  QLineEdit* calibrationB_;
  QLineEdit* counted_;
  QComboBox* countedUnit_;
  QLabel* calibrationLine_;
  QPushButton* useCalibration_;
  QTableView* table_;
  QLabel* note_;
  CoverageChart* chart_;
  std::map<Field, Marked> marked_;
  std::map<QLabel*, std::vector<Field>> reasonLines_;

  QAction* copyAction_;
  QAction* csvAction_;
  QAction* pdfAction_;
  QAction* printAction_;
};

}  // namespace weft
