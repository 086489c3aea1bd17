// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "tests/support/recording_desktop_services.h"
#include "ui/application_look.h"
#include "ui/catalogue_titles.h"
#include "ui/form1.h"
#include "ui/maker_settings.h"
#include "ui/maker_texts.h"

using weft::Form1;
using weft::test::RecordedCall;

namespace {

struct Entry {
  QString name;
  QString caption;
  QString parent;  // "" for the menu bar
  int position;    // within the parent
  bool header;

  bool operator==(const Entry&) const = default;
};

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The tree as the window must show it, written out in display order.
QList<Entry> ExpectedTree() {
  QList<Entry> tree;
  QHash<QString, int> children;
  int title = 0;
  const auto add = [&](const QString& name, const QString& caption, const QString& parent,
                       bool header = false) {
    tree.append({name, caption, parent, children[parent]++, header});
  };
  const auto catalogue = [&](const QString& header, const QStringList& names) {
    for (const QString& name : names) add(name, Q(weft::CatalogueTitles[title++]), header);
  };
  add("A", "帮助", "", true);
  add("D", "关于", "A");
  add("F", "Korvel", "A", true);
  add("N", "织带专业书籍", "F", true);
  catalogue("N", {"S7", "S6", "S5", "S4", "S3", "S2", "S1"});
  add("M", "织带培训项目", "F", true);
  catalogue("M", {"P0", "P9", "P8", "P7", "P6", "P5", "P4", "P3", "P2", "P1"});
  add("Q", "织带人员中介服务", "F");
  add("P", "织带生产辅助软件", "F", true);
  catalogue("P", {"R3", "R2", "R0", "R9", "R8", "R7", "R6", "R5", "R4", "R1"});
  add("O", "织带打版软件", "F", true);
  catalogue("O", {"D7", "D6", "D5", "D4", "D3", "D2", "D1"});
  add("R", "销售织带机与零部件", "F");
  add("E", "帮助", "A");
  add("B", "联系", "", true);
  add("H", "官方网站", "B");
  add("I", "腾讯QQ：" + Q(weft::MakerImNumber), "B");
  add("J", "我要留言", "B");
  add("C", "计算器", "", true);
  add("L", "打开计算器", "C");
  return tree;
}

void Collect(const QList<QAction*>& actions, const QString& parent, QList<Entry>& out,
             QList<QAction*>& all) {
  int position = 0;
  for (QAction* action : actions) {
    all << action;
    out.append(
        {action->objectName(), action->text(), parent, position++, action->menu() != nullptr});
    if (QMenu* menu = action->menu()) Collect(menu->actions(), action->objectName(), out, all);
  }
}

RecordedCall Open(std::string_view address) {
  return RecordedCall::Launch("explorer.exe \"" + std::string(address) + "\"",
                              weft::ShowStyle::Minimized);
}

}  // namespace

class TestMenus : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { weft::ApplyApplicationLook(*qApp); }
  void treeAsShown();
  void entryProperties();
  void leafCommands_data();
  void leafCommands();
  void aboutText();
  void catalogueTitlesAreOfTheirKind();

 private:
  QList<Entry> ShownTree(Form1& form, QList<QAction*>* actions = nullptr) {
    QList<Entry> shown;
    QList<QAction*> all;
    Collect(form.menuBar()->actions(), "", shown, all);
    if (actions) *actions = all;
    return shown;
  }
};

void TestMenus::treeAsShown() {
  weft::test::RecordingDesktopServices services;
  Form1 form(services);
  const QList<Entry> shown = ShownTree(form);
  const QList<Entry> expected = ExpectedTree();
  for (qsizetype i = 0; i < qMin(shown.size(), expected.size()); ++i) {
    QCOMPARE(shown[i].name, expected[i].name);
    QCOMPARE(shown[i].caption, expected[i].caption);
    QCOMPARE(shown[i].parent, expected[i].parent);
    QCOMPARE(shown[i].position, expected[i].position);
    QCOMPARE(shown[i].header, expected[i].header);
  }
  QCOMPARE(shown.size(), 50);
  QCOMPARE(std::count_if(shown.begin(), shown.end(), [](const Entry& e) { return e.header; }), 8);
  QCOMPARE(expected.size(), 50);
  QVERIFY(!form.menuBar()->isNativeMenuBar());
}

void TestMenus::entryProperties() {
  weft::test::RecordingDesktopServices services;
  Form1 form(services);
  QList<QAction*> actions;
  ShownTree(form, &actions);
  for (QAction* action : actions) {
    const QString name = action->objectName();
    QVERIFY2(action->isEnabled() && action->isVisible(), qPrintable(name));
    QVERIFY2(!action->isCheckable() && !action->isChecked(), qPrintable(name));
    QVERIFY2(!action->isSeparator(), qPrintable(name));
    QVERIFY2(action->shortcut().isEmpty() && action->shortcuts().isEmpty(), qPrintable(name));
    QVERIFY2(!action->text().contains('&'), qPrintable(name));
    QVERIFY2(action->toolTip() == action->text(), qPrintable(name));  // no tooltip of its own
    // One name space with the controls: nothing else under the window has this name.
    QCOMPARE(form.findChildren<QObject*>(name).size(), 1);
  }
}

void TestMenus::leafCommands_data() {
  QTest::addColumn<bool>("hasCall");
  QTest::addColumn<RecordedCall>("call");

  const RecordedCall help = RecordedCall::Message(
      "请选择相应的齿轮齿轮，按惰轮方式进行计算。A齿轮指装配位置靠左下方的齿轮，B齿轮指装配位置靠右"
      "上方的齿轮。",
      weft::MessageStyle::OkExclamation, "Korvel提示");
  const RecordedCall home = Open(weft::MakerHomePage);
  const RecordedCall training = Open(weft::MakerTrainingPage);
  const RecordedCall software = Open(weft::MakerSoftwarePage);
  const RecordedCall mail = Open("mailto:" + std::string(weft::MakerMailAddress));
  const RecordedCall calculator = RecordedCall::Launch("calc.exe", weft::ShowStyle::Maximized);

  QTest::newRow("E") << true << help;
  QTest::newRow("H") << true << home;
  QTest::newRow("J") << true << mail;
  QTest::newRow("L") << true << calculator;
  for (const char* name : {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}) {
    QTest::newRow(name) << true << training;
  }
  for (const char* prefix : {"R", "S", "D"}) {
    for (int i = prefix[0] == 'R' ? 0 : 1; i <= (prefix[0] == 'R' ? 9 : 7); ++i) {
      const QByteArray name = prefix + QByteArray::number(i);
      QTest::newRow(name.constData()) << true << software;
    }
  }
  for (const char* name : {"Q", "R", "I", "A", "B", "C", "F", "N", "M", "P", "O"}) {
    QTest::newRow(name) << false << RecordedCall{};
  }
}

void TestMenus::leafCommands() {
  QFETCH(bool, hasCall);
  QFETCH(RecordedCall, call);

  weft::test::RecordingDesktopServices services;
  Form1 form(services);
  QAction* action = form.findChild<QAction*>(QTest::currentDataTag());
  QVERIFY(action);
  const auto fieldTexts = [&form] {
    QStringList texts;
    for (const char* name : {"Combo1", "Combo2", "Text1", "Text2", "Text3", "Text4"}) {
      QWidget* w = form.findChild<QWidget*>(name);
      auto* edit = qobject_cast<QLineEdit*>(w);
      texts << (edit ? edit->text() : w->findChild<QLineEdit*>()->text());
    }
    return texts;
  };
  const QStringList before = fieldTexts();

  action->trigger();
  action->trigger();  // every choice runs afresh

  if (hasCall) {
    QCOMPARE(services.calls.size(), std::size_t{2});
    QVERIFY(services.calls[0] == call);
    QVERIFY(services.calls[1] == call);
  } else {
    QVERIFY(services.calls.empty());
  }
  QCOMPARE(fieldTexts(), before);
}

void TestMenus::aboutText() {
  weft::test::RecordingDesktopServices services;
  Form1 form(services);
  form.findChild<QAction*>("D")->trigger();
  QCOMPARE(services.calls.size(), std::size_t{1});
  const RecordedCall& about = services.calls.front();
  QCOMPARE(about.kind, RecordedCall::Kind::Message);
  QCOMPARE(about.style, 0x30);
  QCOMPARE(about.title, std::string("关于软件"));
  const QString text = QString::fromStdString(about.text);
  QVERIFY(text.endsWith(QString("！ ")));
  QVERIFY(text.contains("2013.12.1"));
  QVERIFY(text.contains("纬密"));
}

void TestMenus::catalogueTitlesAreOfTheirKind() {
  // Books and software are titles in 《》; courses and packages are plain names.
  for (std::size_t i = 0; i < weft::CatalogueTitles.size(); ++i) {
    const QString title = Q(weft::CatalogueTitles[i]);
    const bool marked = i < 7 || (i >= 17 && i < 27);
    QCOMPARE(title.startsWith("《") && title.endsWith("》"), marked);
    QCOMPARE(title.contains("《") || title.contains("》"), marked);
    QVERIFY(!title.contains('&'));
  }
}

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
