// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

// What any window of this size pays to show the program's text: a bare main window of
// the same client size with a menu bar and one label, in the program's own style and
// font. The label carries the captions of the window's first frame, so the Chinese font
// is opened and the same glyphs are drawn; the controls around them are not made.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>

#include "bench/startup/close_at_first_paint.h"
#include "ui/application_look.h"
#include "ui/maker_texts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  weft::ApplyApplicationLook(app);

  const QStringList captions = {QStringLiteral("联系 计算器"),
                                QString::fromStdString(weft::MakerTexts::VersionCaption()),
                                QStringLiteral("A齿轮 B齿轮 请选择..."),
                                QStringLiteral("纬密值 纬/厘米 纬/英寸"),
                                QStringLiteral("方式1计算 方式2计算"),
                                QStringLiteral("惰轮方式1 惰轮方式2"),
                                QString::fromStdString(weft::MakerTexts::CreditsLine())};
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
