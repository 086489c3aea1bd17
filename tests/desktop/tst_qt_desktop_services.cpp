// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "desktop/qt_desktop_services.h"

using weft::MessageStyle;
using weft::ShowStyle;

using Answer = std::function<void(QMessageBox*)>;

Q_DECLARE_METATYPE(MessageStyle)
Q_DECLARE_METATYPE(Answer)

namespace {

struct SeenBox {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  bool modal = false;
  QWidget* parent = nullptr;
  QStringList buttonTexts;
};

// Waits for the next modal message box, as a user would, notes what it shows and
// answers it; the box's exec() then returns into the code under test.
void AnswerNextBox(SeenBox& seen, Answer answer) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, &seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.defaultButton = box->standardButton(box->defaultButton());
    seen.modal = box->isModal();
    seen.parent = box->parentWidget();
    for (QAbstractButton* button : box->buttons()) seen.buttonTexts << button->text();
    seen.buttonTexts.sort();
    answer(box);
  });
  timer->start(10);
}

Answer PressKey(Qt::Key key) {
  return [key](QMessageBox* box) { QTest::keyClick(box, key); };
}

Answer Click(QMessageBox::StandardButton which) {
  return [which](QMessageBox* box) { QTest::mouseClick(box->button(which), Qt::LeftButton); };
}

Answer CloseWindow() {
  return [](QMessageBox* box) { box->close(); };
}

const char* const kStub =
    "#!/bin/sh\n"
    "# Records its name and argv, one NUL-terminated field each, in its own file.\n"
    "out=\"$STUB_LOG_DIR/$(/usr/bin/basename \"$0\").$$\"\n"
    "{ printf '%s\\0' \"$(/usr/bin/basename \"$0\")\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; "
    "done; } > \"$out.tmp\"\n"
    "/bin/mv \"$out.tmp\" \"$out\"\n";

}  // namespace

class TestQtDesktopServices : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void messageBox_data();
  void messageBox();
  void messageBoxIsParentedToTheActiveWindow();

  void launchReachesTheStub_data();
  void launchReachesTheStub();
  void firstCalculatorOnPathIsStarted_data();
  void firstCalculatorOnPathIsStarted();
  void refusedOrMissingStartsNothing_data();
  void refusedOrMissingStartsNothing();

 private:
  void InstallStubs(const QStringList& names);
  QList<QStringList> Launches() const;

  weft::QtDesktopServices services_;
  QByteArray originalPath_;
  std::unique_ptr<QTemporaryDir> dir_;
};

void TestQtDesktopServices::initTestCase() { originalPath_ = qgetenv("PATH"); }

void TestQtDesktopServices::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  QVERIFY(QDir(dir_->path()).mkpath("bin"));
  QVERIFY(QDir(dir_->path()).mkpath("log"));
  qputenv("PATH", QFile::encodeName(dir_->filePath("bin")));
  qputenv("STUB_LOG_DIR", QFile::encodeName(dir_->filePath("log")));
  // A stray shell would create its files here, where the test looks for them.
  QVERIFY(QDir::setCurrent(dir_->path()));
}

void TestQtDesktopServices::cleanup() {
  qputenv("PATH", originalPath_);
  QDir::setCurrent(QDir::tempPath());
  dir_.reset();
}

void TestQtDesktopServices::InstallStubs(const QStringList& names) {
  for (const QString& name : names) {
    QFile stub(dir_->filePath("bin/" + name));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    stub.write(kStub);
    stub.close();
    QVERIFY(stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner));
  }
}

QList<QStringList> TestQtDesktopServices::Launches() const {
  QDir log(dir_->filePath("log"));
  QList<QStringList> launches;
  for (const QString& name : log.entryList(QDir::Files, QDir::Name)) {
    if (name.endsWith(".tmp")) continue;  // still being written
    QFile file(log.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    QStringList argv = QString::fromUtf8(file.readAll()).split(QChar(0));
    argv.removeLast();  // after the last terminator
    launches << argv;
  }
  return launches;
}

void TestQtDesktopServices::messageBox_data() {
  QTest::addColumn<MessageStyle>("style");
  QTest::addColumn<Answer>("answer");
  QTest::addColumn<int>("icon");
  QTest::addColumn<int>("buttons");
  QTest::addColumn<int>("defaultButton");
  QTest::addColumn<int>("result");

  const int ok = QMessageBox::Ok, yesNo = QMessageBox::Yes | QMessageBox::No;
  const int info = QMessageBox::Information, warn = QMessageBox::Warning;
  const auto unknown = static_cast<MessageStyle>(0x21);

  QTest::newRow("0x40 OK by Enter")
      << MessageStyle::OkInformation << PressKey(Qt::Key_Return) << info << ok << ok << weft::IdOk;
  QTest::newRow("0x40 closed") << MessageStyle::OkInformation << CloseWindow() << info << ok << ok
                               << weft::IdOk;
  QTest::newRow("0x30 OK clicked")
      << MessageStyle::OkExclamation << Click(QMessageBox::Ok) << warn << ok << ok << weft::IdOk;
  QTest::newRow("0x30 Escape") << MessageStyle::OkExclamation << PressKey(Qt::Key_Escape) << warn
                               << ok << ok << weft::IdOk;
  QTest::newRow("0x44 Enter takes Yes")
      << MessageStyle::YesNoInformation << PressKey(Qt::Key_Return) << info << yesNo
      << int(QMessageBox::Yes) << weft::IdYes;
  QTest::newRow("0x44 Yes clicked") << MessageStyle::YesNoInformation << Click(QMessageBox::Yes)
                                    << info << yesNo << int(QMessageBox::Yes) << weft::IdYes;
  QTest::newRow("0x44 No clicked") << MessageStyle::YesNoInformation << Click(QMessageBox::No)
                                   << info << yesNo << int(QMessageBox::Yes) << weft::IdNo;
  QTest::newRow("0x44 Escape is No") << MessageStyle::YesNoInformation << PressKey(Qt::Key_Escape)
                                     << info << yesNo << int(QMessageBox::Yes) << weft::IdNo;
  QTest::newRow("0x44 closed is No") << MessageStyle::YesNoInformation << CloseWindow() << info
                                     << yesNo << int(QMessageBox::Yes) << weft::IdNo;
  QTest::newRow("unknown style is OK/information")
      << unknown << PressKey(Qt::Key_Return) << info << ok << ok << weft::IdOk;
}

void TestQtDesktopServices::messageBox() {
  QFETCH(MessageStyle, style);
  QFETCH(Answer, answer);
  QFETCH(int, icon);
  QFETCH(int, buttons);
  QFETCH(int, defaultButton);
  QFETCH(int, result);

  SeenBox seen;
  AnswerNextBox(seen, answer);
  const int got = services_.ShowMessage("确认要退出程序吗？", style, "Korvel提醒");

  QVERIFY(seen.shown);
  QCOMPARE(seen.title, QString("Korvel提醒"));
  QCOMPARE(seen.text, QString("确认要退出程序吗？"));
  QCOMPARE(int(seen.icon), icon);
  QCOMPARE(int(seen.buttons), buttons);
  QCOMPARE(int(seen.defaultButton), defaultButton);
  QCOMPARE(seen.buttonTexts,
           buttons == QMessageBox::Ok ? QStringList{"确定"} : QStringList({"否(&N)", "是(&Y)"}));
  QVERIFY(seen.modal);
  QCOMPARE(got, result);
}

void TestQtDesktopServices::messageBoxIsParentedToTheActiveWindow() {
  QWidget window;
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));

  SeenBox seen;
  AnswerNextBox(seen, PressKey(Qt::Key_Return));
  // The trailing blank is part of the text.
  services_.ShowMessage("关于！ ", MessageStyle::OkExclamation, "关于软件");
  QVERIFY(seen.shown);
  QCOMPARE(seen.parent, &window);
  QCOMPARE(seen.text, QString("关于！ "));
}

void TestQtDesktopServices::launchReachesTheStub_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QStringList>("argv");

  QTest::newRow("web page") << "explorer.exe \"http://h.example/index34.html\""
                            << QStringList{"xdg-open", "http://h.example/index34.html"};
  QTest::newRow("mail") << "explorer.exe \"mailto:mail@h.example\""
                        << QStringList{"xdg-open", "mailto:mail@h.example"};
  QTest::newRow("shell text arrives literally")
      << "explorer.exe \"http://h.example/a;b $(touch x) `touch y` c d|e&\""
      << QStringList{"xdg-open", "http://h.example/a;b $(touch x) `touch y` c d|e&"};
}

void TestQtDesktopServices::launchReachesTheStub() {
  QFETCH(QString, line);
  QFETCH(QStringList, argv);
  InstallStubs({"xdg-open", "kcalc"});

  services_.LaunchProgram(line.toStdString(), ShowStyle::Minimized);

  QTRY_COMPARE_WITH_TIMEOUT(Launches(), QList<QStringList>{argv}, 10000);
  QVERIFY(!QFile::exists(dir_->filePath("x")));
  QVERIFY(!QFile::exists(dir_->filePath("y")));
}

void TestQtDesktopServices::firstCalculatorOnPathIsStarted_data() {
  QTest::addColumn<QStringList>("present");
  QTest::addColumn<QString>("started");
  QTest::newRow("gnome first") << QStringList{"xcalc", "kcalc", "gnome-calculator"}
                               << "gnome-calculator";
  QTest::newRow("kcalc before mate") << QStringList{"mate-calc", "kcalc"} << "kcalc";
  QTest::newRow("qalculate-qt before -gtk")
      << QStringList{"qalculate-gtk", "qalculate-qt"} << "qalculate-qt";
  QTest::newRow("xcalc last") << QStringList{"xcalc"} << "xcalc";
}

void TestQtDesktopServices::firstCalculatorOnPathIsStarted() {
  QFETCH(QStringList, present);
  QFETCH(QString, started);
  InstallStubs(present);
  services_.LaunchProgram("calc.exe", ShowStyle::Maximized);
  QTRY_COMPARE_WITH_TIMEOUT(Launches(), QList<QStringList>{QStringList{started}}, 10000);
}

void TestQtDesktopServices::refusedOrMissingStartsNothing_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QStringList>("present");
  QTest::addColumn<QString>("warning");

  const QStringList all = {"xdg-open", "kcalc", "sh"};
  QTest::newRow("quote inside the argument")
      << "explorer.exe \"http://h.example/\"; touch x; \"\"" << all << "not a program";
  QTest::newRow("file address") << "explorer.exe \"file:///etc/passwd\"" << all << "only web";
  QTest::newRow("unknown program") << "sh \"-c\"" << all << "unknown program";
  QTest::newRow("no opener on PATH")
      << "explorer.exe \"http://h.example\"" << QStringList{"kcalc"} << "none of xdg-open on PATH";
  QTest::newRow("no calculator on PATH")
      << "calc.exe" << QStringList{"xdg-open"} << "none of gnome-calculator, kcalc";
}

void TestQtDesktopServices::refusedOrMissingStartsNothing() {
  QFETCH(QString, line);
  QFETCH(QStringList, present);
  QFETCH(QString, warning);
  InstallStubs(present + QStringList{"marker"});

  // Exactly one warning line, and nothing else on the message channel.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^weftdensity: not started: .*" +
                                                        QRegularExpression::escape(warning)));
  QTest::failOnWarning(QRegularExpression(".*"));
  services_.LaunchProgram(line.toStdString(), ShowStyle::Minimized);

  // A refusal is decided before anything starts; the marker launched after it is then
  // the only program that ever ran.
  QFile marker(dir_->filePath("bin/marker"));
  QVERIFY(QProcess::startDetached(marker.fileName(), {"done"}));
  QTRY_COMPARE_WITH_TIMEOUT(Launches(), QList<QStringList>{QStringList({"marker", "done"})}, 10000);
  QVERIFY(!QFile::exists(dir_->filePath("x")));
}

QTEST_MAIN(TestQtDesktopServices)
#include "tst_qt_desktop_services.moc"
