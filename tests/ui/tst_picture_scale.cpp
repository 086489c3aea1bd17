// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

// The window at QT_SCALE_FACTOR=2: the background comes from the double-size picture, one
// image pixel per device pixel, over exactly the plain picture's 165 by 286 window pixels.

#include <QtTest>

#include <QApplication>

#include "tests/support/recording_desktop_services.h"
#include "ui/application_look.h"
#include "ui/form1.h"
#include "ui/picture_surface.h"

class TestPictureScale : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void surfaceCoversThePlainPicturesPlace();
  void windowShowsTheFinePicture();
};

void TestPictureScale::initTestCase() {
  QCOMPARE(qApp->devicePixelRatio(), 2.0);
  weft::ApplyApplicationLook(*qApp);
}

void TestPictureScale::surfaceCoversThePlainPicturesPlace() {
  const QPixmap plain(":/assets/background.ppm"), fine(":/assets/background@2x.png");
  QCOMPARE(fine.size(), plain.size() * 2);
  weft::PictureSurface surface(plain, ":/assets/background@2x.png");
  surface.resize(200, 320);
  const QImage shown = surface.grab().toImage();
  QCOMPARE(shown.size(), QSize(400, 640));

  const QImage picture = fine.toImage();
  const QColor face = surface.palette().color(QPalette::Window);
  for (int y = 0; y < 640; y += 7) {
    for (int x = 0; x < 400; x += 3) {
      const bool inside = x < 330 && y < 572;
      const QColor expected = inside ? picture.pixelColor(x, y) : face;
      if (shown.pixelColor(x, y) != expected) {
        QFAIL(qPrintable(QString("device pixel %1,%2 is %3, not %4")
                             .arg(x)
                             .arg(y)
                             .arg(shown.pixelColor(x, y).name(), expected.name())));
      }
    }
  }
  // The last row and column of the picture and the first of the face beyond it.
  QCOMPARE(shown.pixelColor(329, 571), picture.pixelColor(329, 571));
  QCOMPARE(shown.pixelColor(330, 100), face);
  QCOMPARE(shown.pixelColor(100, 572), face);
}

void TestPictureScale::windowShowsTheFinePicture() {
  weft::test::RecordingDesktopServices services;
  weft::Form1 form(services);
  form.ShowCentred();
  auto* surface = qobject_cast<weft::PictureSurface*>(form.centralWidget());
  QVERIFY(surface);
  const QImage shown = surface->grab().toImage();
  QCOMPARE(shown.size(), QSize(536, 333) * 2);
  // Above the first caption no control covers the picture: every pixel is the fine one's.
  const QImage picture = surface->finePicture().toImage();
  const QRect free(0, 0, 330, 220);
  QImage region = shown.copy(free).convertToFormat(QImage::Format_RGB32);
  region.setDevicePixelRatio(1.0);
  QCOMPARE(region, picture.copy(free).convertToFormat(QImage::Format_RGB32));
  QCOMPARE(shown.pixelColor(330, 100), surface->palette().color(QPalette::Window));
}

int main(int argc, char* argv[]) {
  // Before the application exists: every screen at twice the density.
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  TestPictureScale test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_picture_scale.moc"
