// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "planner_ui/planner_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

#include "desktop/checked_file.h"
#include "planner/gear_list.h"
#include "planner_ui/coverage_chart.h"
#include "planner_ui/density_sheet.h"
#include "planner_ui/planner_settings.h"
#include "planner_ui/planner_texts.h"
#include "planner_ui/result_export.h"
#include "planner_ui/result_model.h"

namespace weft {

namespace {

const QColor kBadBase(0xfd, 0xe4, 0xe4);
const QColor kBadText(0xa8, 0x10, 0x10);

QLabel* Buddy(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text);
  label->setBuddy(buddy);
  return label;
}

// One setting on a line: 方式 [mode] A [a] B [b].
QHBoxLayout* SettingRow(QComboBox* mode, QLineEdit* a, QLineEdit* b) {
  auto* row = new QHBoxLayout;
  row->addWidget(Buddy(QStringLiteral("方式"), mode));
  row->addWidget(mode);
  row->addWidget(Buddy(QStringLiteral("A"), a));
  row->addWidget(a);
  row->addWidget(Buddy(QStringLiteral("B"), b));
  row->addWidget(b);
  return row;
}

QLabel* ReasonLine() {
  auto* line = new QLabel;
  line->setMinimumHeight(line->fontMetrics().height());
  line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  return line;
}

QGridLayout* Grid(QGroupBox* box) {
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return grid;
}

// The entries of the two one-mode lists, in their order.
constexpr IdlerMode kModeChoices[] = {IdlerMode::Mode1, IdlerMode::Mode2};

}  // namespace

PlannerWindow::PlannerWindow(PlannerSettings& settings, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      model_(new ResultModel(this)),
      proxy_(new QSortFilterProxyModel(this)),
      busyTimer_(new QTimer(this)) {
  setWindowTitle(kPlannerTitle);
  proxy_->setSourceModel(model_);
  proxy_->setSortRole(ResultModel::kSortRole);

  auto* central = new QWidget;
  auto* columns = new QHBoxLayout(central);
  columns->addWidget(BuildInputs(), 0);
  columns->addWidget(BuildAnswers(), 1);
  setCentralWidget(central);
  BuildMenus();
  statusBar()->setSizeGripEnabled(true);

  busyTimer_->setSingleShot(true);
  busyTimer_->setInterval(200);
  connect(busyTimer_, &QTimer::timeout, this, &PlannerWindow::ShowNote);
  connect(&runner_, &PlanRunner::answered, this, &PlannerWindow::ShowAnswer);

  resize(1180, 760);
  restoreGeometry(settings_.WindowGeometry());
  SetInputs(settings_.Load());
  target_->setFocus(Qt::OtherFocusReason);
  if (!settings_.Problem().isEmpty()) statusBar()->showMessage(settings_.Problem());
}

PlannerWindow::~PlannerWindow() = default;

QLineEdit* PlannerWindow::AddEdit(const QString& accessibleName, const QString& placeholder) {
  auto* edit = new QLineEdit;
  edit->setAccessibleName(accessibleName);
  edit->setPlaceholderText(placeholder);
  // QLineEdit cuts a longer paste to its 32767 characters, silently: the check refuses an
  // over-long text whole instead, with its reason.
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, &PlannerWindow::Changed);
  return edit;
}

QComboBox* PlannerWindow::AddCombo(const QString& accessibleName, const QStringList& items) {
  auto* combo = new QComboBox;
  combo->addItems(items);
  combo->setAccessibleName(accessibleName);
  combo->installEventFilter(this);
  connect(combo, &QComboBox::currentIndexChanged, this, &PlannerWindow::Changed);
  return combo;
}

QWidget* PlannerWindow::BuildInputs() {
  auto* panel = new QWidget;
  auto* stack = new QVBoxLayout(panel);
  stack->setContentsMargins(0, 0, 0, 0);
  const QStringList units = {UnitText(DensityUnit::PerCentimetre), UnitText(DensityUnit::PerInch)};
  const QStringList modes = {ModeText(IdlerMode::Mode1), ModeText(IdlerMode::Mode2)};
  const auto spin = [this](const QString& name, int low, int high) {
    auto* box = new QSpinBox;
    box->setRange(low, high);
    box->setAccessibleName(name);
    box->installEventFilter(this);
    connect(box, &QSpinBox::valueChanged, this, &PlannerWindow::Changed);
    return box;
  };

  auto* aim = new QGroupBox(QStringLiteral("目标"));
  QGridLayout* grid = Grid(aim);
  target_ = AddEdit(QStringLiteral("目标纬密"), QStringLiteral("如 9"));
  unit_ = AddCombo(QStringLiteral("目标纬密单位"), units);
  grid->addWidget(Buddy(QStringLiteral("目标纬密(&T)"), target_), 0, 0);
  grid->addWidget(target_, 0, 1);
  grid->addWidget(Buddy(QStringLiteral("单位"), unit_), 0, 2);
  grid->addWidget(unit_, 0, 3);
  auto* targetLine = ReasonLine();
  grid->addWidget(targetLine, 1, 1, 1, 3);
  tolerance_ = AddEdit(QStringLiteral("公差 %"), QStringLiteral("不限"));
  side_ = AddCombo(QStringLiteral("方向"),
                   {QStringLiteral("任意"), QStringLiteral("不低于"), QStringLiteral("不高于")});
  grid->addWidget(Buddy(QStringLiteral("公差 %"), tolerance_), 2, 0);
  grid->addWidget(tolerance_, 2, 1);
  grid->addWidget(Buddy(QStringLiteral("方向"), side_), 2, 2);
  grid->addWidget(side_, 2, 3);
  auto* toleranceLine = ReasonLine();
  grid->addWidget(toleranceLine, 3, 1, 1, 3);
  top_ = spin(QStringLiteral("显示条数"), 1, PlanInputs::kMostRows);
  grid->addWidget(Buddy(QStringLiteral("显示条数"), top_), 4, 0);
  grid->addWidget(top_, 4, 1);
  stack->addWidget(aim);

  auto* gears = new QGroupBox(QStringLiteral("齿轮"));
  grid = Grid(gears);
  const QString example = QStringLiteral("如 24,26,29 或 20-60");
  gearsA_ = AddEdit(QStringLiteral("A齿轮"), example);
  grid->addWidget(Buddy(QStringLiteral("A齿轮"), gearsA_), 0, 0);
  grid->addWidget(gearsA_, 0, 1, 1, 3);
  auto* gearsALine = ReasonLine();
  grid->addWidget(gearsALine, 1, 1, 1, 3);
  gearsB_ = AddEdit(QStringLiteral("B齿轮"), example);
  grid->addWidget(Buddy(QStringLiteral("B齿轮"), gearsB_), 2, 0);
  grid->addWidget(gearsB_, 2, 1, 1, 3);
  auto* gearsBLine = ReasonLine();
  grid->addWidget(gearsBLine, 3, 1, 1, 3);
  modes_ = AddCombo(QStringLiteral("惰轮方式"),
                    {ModesText({IdlerMode::Mode1, IdlerMode::Mode2}), modes[0], modes[1]});
  grid->addWidget(Buddy(QStringLiteral("惰轮方式"), modes_), 4, 0);
  grid->addWidget(modes_, 4, 1);
  extraGearMax_ =
      spin(QStringLiteral("添购齿轮最多齿数"), PlanInputs::kFewestExtraTeeth, GearList::kMostTeeth);
  extraGearMax_->setSuffix(QStringLiteral(" 齿"));
  extraGearMax_->setToolTip(
      QStringLiteral("没有设置满足要求时，在 10 齿至此齿数间找一个可添购的齿轮"));
  grid->addWidget(Buddy(QStringLiteral("添购至"), extraGearMax_), 4, 2);
  grid->addWidget(extraGearMax_, 4, 3);
  stack->addWidget(gears);

  auto* tape = new QGroupBox(QStringLiteral("织带"));
  grid = Grid(tape);
  allowance_ = AddEdit(QStringLiteral("松弛率 %"), QStringLiteral("0"));
  allowance_->setToolTip(
      QStringLiteral("织带下机松弛后的缩率：松弛后纬密 = 机上纬密 ÷ (1 − 松弛率)"));
  correction_ = AddEdit(QStringLiteral("修正系数"), QStringLiteral("1"));
  correction_->setToolTip(QStringLiteral("每个纬密都乘以此系数；由下方的校准得出"));
  grid->addWidget(Buddy(QStringLiteral("松弛率 %"), allowance_), 0, 0);
  grid->addWidget(allowance_, 0, 1);
  grid->addWidget(Buddy(QStringLiteral("修正系数"), correction_), 0, 2);
  grid->addWidget(correction_, 0, 3);
  auto* tapeLine = ReasonLine();
  grid->addWidget(tapeLine, 1, 0, 1, 4);
  stack->addWidget(tape);

  fromBox_ = new QGroupBox(QStringLiteral("按现装齿轮，变换最少者优先"));
  fromBox_->setCheckable(true);
  fromBox_->setAccessibleName(QStringLiteral("按现装齿轮排序"));
  fromBox_->installEventFilter(this);
  connect(fromBox_, &QGroupBox::toggled, this, &PlannerWindow::Changed);
  grid = Grid(fromBox_);
  fromMode_ = AddCombo(QStringLiteral("现装惰轮方式"), modes);
  fromA_ = AddEdit(QStringLiteral("现装A齿轮"));
  fromB_ = AddEdit(QStringLiteral("现装B齿轮"));
  grid->addLayout(SettingRow(fromMode_, fromA_, fromB_), 0, 0, 1, 4);
  auto* fromLine = ReasonLine();
  grid->addWidget(fromLine, 1, 0, 1, 4);
  stack->addWidget(fromBox_);

  auto* calibration = new QGroupBox(QStringLiteral("校准"));
  grid = Grid(calibration);
  calibrationMode_ = AddCombo(QStringLiteral("校准惰轮方式"), modes);
  calibrationA_ = AddEdit(QStringLiteral("校准A齿轮"));
  calibrationB_ = AddEdit(QStringLiteral("校准B齿轮"));
  grid->addLayout(SettingRow(calibrationMode_, calibrationA_, calibrationB_), 0, 0, 1, 4);
  counted_ = AddEdit(QStringLiteral("实测纬密"));
  countedUnit_ = AddCombo(QStringLiteral("实测纬密单位"), units);
  grid->addWidget(Buddy(QStringLiteral("实测纬密"), counted_), 1, 0);
  grid->addWidget(counted_, 1, 1);
  grid->addWidget(Buddy(QStringLiteral("单位"), countedUnit_), 1, 2);
  grid->addWidget(countedUnit_, 1, 3);
  calibrationLine_ = ReasonLine();
  grid->addWidget(calibrationLine_, 2, 0, 1, 4);
  useCalibration_ = new QPushButton(QStringLiteral("用作修正系数(&U)"));
  useCalibration_->setAutoDefault(false);
  connect(useCalibration_, &QPushButton::clicked, this, &PlannerWindow::UseCalibration);
  grid->addWidget(useCalibration_, 3, 0, 1, 4, Qt::AlignLeft);
  stack->addWidget(calibration);
  stack->addStretch(1);

  marked_ = {
      {Field::Target, {target_, targetLine}},
      {Field::Tolerance, {tolerance_, toleranceLine}},
      {Field::GearsA, {gearsA_, gearsALine}},
      {Field::GearsB, {gearsB_, gearsBLine}},
      {Field::Allowance, {allowance_, tapeLine}},
      {Field::Correction, {correction_, tapeLine}},
      {Field::FromA, {fromA_, fromLine}},
      {Field::FromB, {fromB_, fromLine}},
      {Field::CalibrationA, {calibrationA_, calibrationLine_}},
      {Field::CalibrationB, {calibrationB_, calibrationLine_}},
      {Field::Counted, {counted_, calibrationLine_}},
  };
  for (const auto& [field, marked] : marked_) reasonLines_[marked.reason].push_back(field);
  panel->setMinimumWidth(panel->sizeHint().width() + 40);
  return panel;
}

QWidget* PlannerWindow::BuildAnswers() {
  auto* panel = new QWidget;
  auto* stack = new QVBoxLayout(panel);
  stack->setContentsMargins(0, 0, 0, 0);
  table_ = new QTableView;
  table_->setModel(proxy_);
  table_->setAccessibleName(QStringLiteral("结果"));
  table_->setSortingEnabled(true);
  table_->sortByColumn(0, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAlternatingRowColors(true);
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(false);
  auto* tableLabel = Buddy(QStringLiteral("结果(&R)"), table_);
  stack->addWidget(tableLabel);
  stack->addWidget(table_, 1);
  note_ = new QLabel;
  note_->setWordWrap(true);
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  note_->setAccessibleName(QStringLiteral("说明"));
  stack->addWidget(note_);
  chart_ = new CoverageChart;
  auto* chartLabel = Buddy(QStringLiteral("覆盖图：齿轮组的每个设置在纬密轴上的位置"), chart_);
  stack->addWidget(chartLabel);
  stack->addWidget(chart_);
  return panel;
}

void PlannerWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  csvAction_ =
      file->addAction(QStringLiteral("保存为CSV(&S)…"), this, &PlannerWindow::ChooseCsvFile);
  csvAction_->setShortcut(QKeySequence::Save);
  pdfAction_ =
      file->addAction(QStringLiteral("导出纬密表PDF(&E)…"), this, &PlannerWindow::ChoosePdfFile);
  pdfAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  printAction_ = file->addAction(QStringLiteral("打印纬密表(&P)…"), this, &PlannerWindow::Print);
  printAction_->setShortcut(QKeySequence::Print);
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("退出(&X)"), this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
  // A window-wide Ctrl+C: a text field with the focus keeps its own copy.
  copyAction_ = edit->addAction(QStringLiteral("复制表格(&C)"), this, &PlannerWindow::CopyTable);
  copyAction_->setShortcut(QKeySequence::Copy);
  edit->addSeparator();
  edit->addAction(QStringLiteral("恢复默认(&D)"), this, &PlannerWindow::RestoreDefaults);
}

PlanInputs PlannerWindow::Inputs() const {
  PlanInputs inputs;
  inputs.target = target_->text();
  inputs.unit = unit_->currentIndex() == 1 ? DensityUnit::PerInch : DensityUnit::PerCentimetre;
  inputs.tolerance = tolerance_->text();
  inputs.side = side_->currentIndex() == 1   ? TargetSide::Above
                : side_->currentIndex() == 2 ? TargetSide::Below
                                             : TargetSide::Any;
  inputs.top = top_->value();
  inputs.gearsA = gearsA_->text();
  inputs.gearsB = gearsB_->text();
  inputs.modes = modes_->currentIndex() == 1   ? ModeChoice::Mode1
                 : modes_->currentIndex() == 2 ? ModeChoice::Mode2
                                               : ModeChoice::Both;
  inputs.extraGearMax = extraGearMax_->value();
  inputs.allowance = allowance_->text();
  inputs.correction = correction_->text();
  inputs.fromEnabled = fromBox_->isChecked();
  inputs.fromMode = kModeChoices[fromMode_->currentIndex() == 1 ? 1 : 0];
  inputs.fromA = fromA_->text();
  inputs.fromB = fromB_->text();
  inputs.calibrationMode = kModeChoices[calibrationMode_->currentIndex() == 1 ? 1 : 0];
  inputs.calibrationA = calibrationA_->text();
  inputs.calibrationB = calibrationB_->text();
  inputs.counted = counted_->text();
  inputs.countedUnit =
      countedUnit_->currentIndex() == 1 ? DensityUnit::PerInch : DensityUnit::PerCentimetre;
  return inputs;
}

void PlannerWindow::SetInputs(const PlanInputs& inputs) {
  loading_ = true;
  target_->setText(inputs.target);
  unit_->setCurrentIndex(inputs.unit == DensityUnit::PerInch ? 1 : 0);
  tolerance_->setText(inputs.tolerance);
  side_->setCurrentIndex(static_cast<int>(inputs.side));
  top_->setValue(inputs.top);
  gearsA_->setText(inputs.gearsA);
  gearsB_->setText(inputs.gearsB);
  modes_->setCurrentIndex(static_cast<int>(inputs.modes));
  extraGearMax_->setValue(inputs.extraGearMax);
  allowance_->setText(inputs.allowance);
  correction_->setText(inputs.correction);
  fromBox_->setChecked(inputs.fromEnabled);
  fromMode_->setCurrentIndex(inputs.fromMode == IdlerMode::Mode2 ? 1 : 0);
  fromA_->setText(inputs.fromA);
  fromB_->setText(inputs.fromB);
  calibrationMode_->setCurrentIndex(inputs.calibrationMode == IdlerMode::Mode2 ? 1 : 0);
  calibrationA_->setText(inputs.calibrationA);
  calibrationB_->setText(inputs.calibrationB);
  counted_->setText(inputs.counted);
  countedUnit_->setCurrentIndex(inputs.countedUnit == DensityUnit::PerInch ? 1 : 0);
  loading_ = false;
  Changed();
}

void PlannerWindow::Changed() {
  if (loading_) return;
  const PlanInputs inputs = Inputs();
  const PlanCheck check(inputs);
  ShowCheck(check);
  settings_.Save(inputs, check);
  inputsGood_ = check.Request().has_value();
  if (inputsGood_) {
    runner_.Submit(*check.Request());
    busyTimer_->start();
  }
  ShowNote();
}

void PlannerWindow::ShowCheck(const PlanCheck& check) {
  for (const auto& [field, marked] : marked_) {
    const QString reason = check.Reason(field);
    // A wrong field takes a tinted background; a right one the palette of its box again.
    QPalette palette = marked.edit->parentWidget()->palette();
    if (!reason.isEmpty()) palette.setColor(QPalette::Base, kBadBase);
    marked.edit->setPalette(palette);
    marked.edit->setAccessibleDescription(reason.isEmpty() ? check.Hint(field) : reason);
  }
  // A line shared by two fields tells the first one's trouble.
  for (const auto& [line, fields] : reasonLines_) {
    QString text, hint;
    for (Field field : fields) {
      if (text.isEmpty()) text = check.Reason(field);
      if (hint.isEmpty()) hint = check.Hint(field);
      if (hint.isEmpty() && check.GearCount(field)) {
        hint = QStringLiteral("共 %1 个齿轮").arg(*check.GearCount(field));
      }
    }
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText,
                     text.isEmpty() ? palette.color(QPalette::PlaceholderText) : kBadText);
    line->setPalette(palette);
    line->setText(text.isEmpty() ? hint : text);
  }
  calibration_ = check.CalibrationResult();
  useCalibration_->setEnabled(calibration_.has_value());
  if (calibration_) {
    calibrationLine_->setText(QStringLiteral("修正系数 %1（此设置计算为 %2 %3）")
                                  .arg(ExactText(calibration_->factor),
                                       FixedText(calibration_->computed, 3),
                                       UnitText(calibration_->unit)));
  }
  fromBox_->setAccessibleDescription(fromBox_->isChecked() ? fromA_->accessibleDescription()
                                                           : QString());
}

void PlannerWindow::ShowAnswer(const PlanAnswerPointer& answer) {
  busyTimer_->stop();
  answer_ = answer;
  model_->SetAnswer(*answer);
  chart_->SetAnswer(answer);
  const bool rows = model_->rowCount() > 0;
  copyAction_->setEnabled(rows);
  csvAction_->setEnabled(rows);
  ShowNote();
}

void PlannerWindow::ShowNote() {
  QString note;
  if (!inputsGood_) {
    note = answer_ ? QStringLiteral("输入有误，表中仍是上一次的结果。") : QString();
  } else if (runner_.Busy() && !busyTimer_->isActive()) {
    note = QStringLiteral("计算中…");
  } else if (answer_) {
    note = AnswerNote(*answer_);
    if (note.isEmpty() && !answer_->results.empty()) {
      note = answer_->request.query.from ? QStringLiteral("先按变换数、再按误差排列。")
                                         : QStringLiteral("按误差从小到大排列。");
    }
  }
  note_->setText(note);
}

bool PlannerWindow::Pending() const { return runner_.Busy(); }

std::vector<int> PlannerWindow::ShownRows() const {
  std::vector<int> rows;
  for (int r = 0; r < proxy_->rowCount(); ++r)
    rows.push_back(proxy_->mapToSource(proxy_->index(r, 0)).row());
  return rows;
}

void PlannerWindow::CopyTable() {
  QApplication::clipboard()->setText(TabSeparatedText(*proxy_));
  statusBar()->showMessage(QStringLiteral("已复制 %1 行").arg(proxy_->rowCount()), 4000);
}

bool PlannerWindow::SaveCsv(const QString& fileName) {
  const std::string csv = ResultsCsv(*model_, ShownRows());
  const FileOutcome saved = SaveFileAtomically(fileName, [&csv](QIODevice& device) {
    return device.write(csv.data(), static_cast<qint64>(csv.size())) ==
           static_cast<qint64>(csv.size());
  });
  statusBar()->showMessage(saved.ok ? QStringLiteral("已保存 %1").arg(fileName)
                                    : CannotSaveText(fileName, saved.reason));
  return saved.ok;
}

bool PlannerWindow::PrintSheet(QPagedPaintDevice& printer) {
  if (!answer_) return false;
  const GearPlanner::Options& options = answer_->request.options;
  const std::size_t count = DensitySheet::SettingCount(options);
  if (count > DensitySheet::kMostSettings) {
    statusBar()->showMessage(QStringLiteral("齿轮组有 %1 个设置，超过 %2 个，不宜打印纬密表")
                                 .arg(count)
                                 .arg(DensitySheet::kMostSettings));
    return false;
  }
  const bool printed = DensitySheet(options).Print(printer);
  if (!printed) statusBar()->showMessage(QStringLiteral("无法打印纬密表"));
  return printed;
}

bool PlannerWindow::SavePdf(const QString& fileName) {
  // Painted onto the checked file itself: a printer given a file name drops write errors.
  bool sheetRefused = false;
  const FileOutcome saved = SaveFileAtomically(fileName, [&](QIODevice& device) {
    QPdfWriter pdf(&device);
    pdf.setTitle(kPlannerTitle);
    sheetRefused = !PrintSheet(pdf);
    return !sheetRefused;
  });
  // A sheet that could not be painted has said why.
  if (saved.ok) {
    statusBar()->showMessage(QStringLiteral("已导出 %1").arg(fileName));
  } else if (!sheetRefused) {
    statusBar()->showMessage(CannotSaveText(fileName, saved.reason));
  }
  return saved.ok;
}

void PlannerWindow::ChooseCsvFile() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("保存为CSV"),
                                                        folder + QStringLiteral("/齿轮规划.csv"),
                                                        QStringLiteral("CSV 文件 (*.csv)"));
  if (!fileName.isEmpty()) SaveCsv(fileName);
}

void PlannerWindow::ChoosePdfFile() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("导出纬密表PDF"),
                                                        folder + QStringLiteral("/纬密表.pdf"),
                                                        QStringLiteral("PDF 文件 (*.pdf)"));
  if (!fileName.isEmpty()) SavePdf(fileName);
}

void PlannerWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(kPlannerTitle);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PrintSheet(printer);
}

void PlannerWindow::UseCalibration() {
  if (!calibration_) return;
  correction_->setText(ExactText(calibration_->factor));
  statusBar()->showMessage(QStringLiteral("修正系数已填入"), 4000);
}

void PlannerWindow::RestoreDefaults() {
  SetInputs(PlanInputs::Defaults());
  target_->setFocus(Qt::OtherFocusReason);
}

bool PlannerWindow::eventFilter(QObject* watched, QEvent* event) {
  // Enter moves on to the next input, as Tab does.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier) {
      focusNextChild();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
  settings_.Save(Inputs());
  settings_.SaveWindowGeometry(saveGeometry());
  if (const FileOutcome saved = settings_.Sync(); !saved.ok) {
    QMessageBox::warning(this, kPlannerTitle, CannotSaveText(settings_.FileName(), saved.reason));
  }
  event->accept();
}

}  // namespace weft
