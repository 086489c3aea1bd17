// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

// The window on a desktop with a dark theme: its text stays readable on the light picture
// and the light face colour it was drawn for.

#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <functional>

#include "tests/support/recording_desktop_services.h"
#include "ui/application_look.h"
#include "ui/form1.h"

namespace {

// A dark theme's palette: light text on dark ground, every role set.
QPalette DarkPalette() {
  QPalette dark;
  const auto set = [&dark](QPalette::ColorRole role, QColor colour) {
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
      dark.setColor(static_cast<QPalette::ColorGroup>(group), role, colour);
    }
  };
  set(QPalette::Window, QColor(0x35, 0x35, 0x35));
  set(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  set(QPalette::Base, QColor(0x20, 0x20, 0x20));
  set(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
  set(QPalette::Text, QColor(0xff, 0xff, 0xff));
  set(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
  set(QPalette::Button, QColor(0x35, 0x35, 0x35));
  set(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  set(QPalette::BrightText, QColor(0xff, 0x40, 0x40));
  set(QPalette::Light, QColor(0x50, 0x50, 0x50));
  set(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
  set(QPalette::Mid, QColor(0x30, 0x30, 0x30));
  set(QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
  set(QPalette::Shadow, QColor(0x0a, 0x0a, 0x0a));
  set(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  set(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
  set(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
  set(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
  set(QPalette::Link, QColor(0x2a, 0x82, 0xda));
  set(QPalette::LinkVisited, QColor(0x80, 0x60, 0xd0));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  }
  return dark;
}

// WCAG 2 relative luminance and contrast ratio.
double Luminance(QColor colour) {
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
         0.0722 * linear(colour.blue());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

}  // namespace

class TestDarkDesktop : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void textIsReadable_data();
  void textIsReadable();
};

void TestDarkDesktop::initTestCase() {
  // As a dark desktop theme leaves the application before the program sets its look.
  qApp->setPalette(DarkPalette());
  weft::ApplyApplicationLook(*qApp);
}

void TestDarkDesktop::textIsReadable_data() {
  QTest::addColumn<QString>("control");
  QTest::newRow("惰轮方式1 on the picture") << "Label5";
  QTest::newRow("惰轮方式2 on the picture") << "Label6";
  QTest::newRow("the version line") << "Label8";
  QTest::newRow("the result per centimetre") << "Text3";
  QTest::newRow("the credits line") << "Label7";
}

void TestDarkDesktop::textIsReadable() {
  QFETCH(QString, control);

  weft::test::RecordingDesktopServices services;
  weft::Form1 form(services);
  form.ShowCentred();
  // 24 and 24, 方式1计算: the result per centimetre reads 6.4.
  for (const char* name : {"Combo1", "Combo2"}) {
    QTest::keyClick(form.findChild<QComboBox*>(name), Qt::Key_Down);
  }
  QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  QWidget* target = form.findChild<QWidget*>(control);
  QVERIFY(target);

  // What the text looks like against what lies behind it: the window grabbed with the
  // text and again without it.
  const auto label = qobject_cast<QLabel*>(target);
  const auto field = qobject_cast<QLineEdit*>(target);
  const QString text = label ? label->text() : field->text();
  QVERIFY(!text.isEmpty());
  const std::function<void(const QString&)> show = [&](const QString& t) {
    label ? label->setText(t) : field->setText(t);
  };
  const QRect area(target->mapTo(&form, QPoint()), target->size());
  const QImage with = form.grab(area).toImage();
  show(QString());
  const QImage without = form.grab(area).toImage();
  show(text);

  // The text's own colour is where a glyph covers a whole pixel: the most contrasting one.
  double best = 0;
  int drawn = 0;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++drawn;
      best = qMax(best, Contrast(with.pixelColor(x, y), without.pixelColor(x, y)));
    }
  }
  QVERIFY2(drawn > 10, qPrintable(QString("\"%1\" left %2 pixels").arg(text).arg(drawn)));
  QVERIFY2(best >= 4.5,
           qPrintable(QString("\"%1\": contrast %2, below 4.5").arg(text).arg(best, 0, 'f', 2)));
}

QTEST_MAIN(TestDarkDesktop)
#include "tst_dark_desktop.moc"
