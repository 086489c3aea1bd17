// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

// What any window of this size pays to show the program's text, with nothing of ours in
// it: plain Qt, a bare main window of the same client size with a menu bar and one label,
// Fusion at 12 pixels and the font family named on the command line (--family NAME, the
// one the window uses). The label carries the captions of the window's first frame, so the
// Chinese font is opened and the same glyphs are drawn; the controls around them are not
// made. The captions' own values are the build's constants, which no code of ours makes.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>
#include <QStyleFactory>

#include "bench/startup/close_at_first_paint.h"
#include "packaging/release.h"
#include "ui/maker_settings.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QFont font = app.font();
  const QStringList arguments = QCoreApplication::arguments();
  if (const qsizetype at = arguments.indexOf(QStringLiteral("--family"));
      at >= 0 && at + 1 < arguments.size()) {
    font.setFamily(arguments[at + 1]);
  }
  font.setPixelSize(12);
  app.setFont(font);

  const QStringList captions = {QStringLiteral("联系 计算器"),
                                QStringLiteral("版本：") + Text(weft::ProductVersion),
                                QStringLiteral("A齿轮 B齿轮 请选择..."),
                                QStringLiteral("纬密值 纬/厘米 纬/英寸"),
                                QStringLiteral("方式1计算 方式2计算"),
                                QStringLiteral("惰轮方式1 惰轮方式2"),
                                QStringLiteral("开发：") + Text(weft::MakerFullName) +
                                    QStringLiteral("    QQ:") + Text(weft::MakerImNumber) +
                                    QStringLiteral("    地址：") + Text(weft::MakerPostalAddress)};
  QMainWindow window;
  auto* label = new QLabel(captions.join(QLatin1Char('\n')));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFixedSize(536, 333);
  window.setCentralWidget(label);
  window.menuBar()->setNativeMenuBar(false);
  window.menuBar()->addMenu(QStringLiteral("帮助"));
  weft::bench::CloseAtFirstPaint(window, weft::bench::GrabPathArgument());
  window.show();
  return app.exec();
}
