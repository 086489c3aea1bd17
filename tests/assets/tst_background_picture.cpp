// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>

#include <QImage>

#include "assets/background_picture.h"

class TestBackgroundPicture : public QObject {
  Q_OBJECT

 private slots:
  void imageOverPpm_data();
  void imageOverPpm();
  void builtInPictureIsTheCommittedOne();
};

void TestBackgroundPicture::imageOverPpm_data() {
  QTest::addColumn<QByteArray>("ppm");
  QTest::addColumn<QList<QRgb>>("pixels");  // empty: no image
  QTest::addColumn<int>("width");
  const QByteArray samples("\x01\x02\x03\xfa\xfb\xfc", 6);
  const QList<QRgb> two = {qRgb(1, 2, 3), qRgb(250, 251, 252)};
  QTest::newRow("two pixels") << "P6\n2 1\n255\n" + samples << two << 2;
  QTest::newRow("one column") << "P6 1 2 255\n" + samples << two << 1;
  QTest::newRow("comments and blanks")
      << "P6 # written by hand\n  2\t1 # size\n255\n" + samples << two << 2;
  // A sample may be the header's blank itself, or look like a comment.
  QTest::newRow("samples that look like text")
      << QByteArray("P6\n2 1\n255\n# \n\n #\n", 17)
      << QList<QRgb>{qRgb('#', ' ', '\n'), qRgb('\n', ' ', '#')} << 2;
  QTest::newRow("text samples") << QByteArray("P3\n2 1\n255\n1 2 3 250 251 252\n") << QList<QRgb>()
                                << 0;
  QTest::newRow("16-bit samples") << "P6\n1 1\n65535\n" + samples << QList<QRgb>() << 0;
  QTest::newRow("too few samples") << "P6\n2 1\n255\n" + samples.first(5) << QList<QRgb>() << 0;
  QTest::newRow("too many samples") << "P6\n2 1\n255\n" + samples + "\n" << QList<QRgb>() << 0;
  QTest::newRow("no width") << QByteArray("P6\n0 1\n255\n") << QList<QRgb>() << 0;
  QTest::newRow("negative height") << "P6\n2 -1\n255\n" + samples << QList<QRgb>() << 0;
  QTest::newRow("huge") << "P6\n99999999 1\n255\n" + samples << QList<QRgb>() << 0;
  QTest::newRow("no blank before the samples") << "P6\n2 1\n255" + samples << QList<QRgb>() << 0;
  QTest::newRow("header only") << QByteArray("P6\n2 1\n") << QList<QRgb>() << 0;
  QTest::newRow("empty") << QByteArray() << QList<QRgb>() << 0;
}

void TestBackgroundPicture::imageOverPpm() {
  QFETCH(QByteArray, ppm);
  QFETCH(QList<QRgb>, pixels);
  QFETCH(int, width);
  const QImage image = weft::ImageOverPpm(ppm);
  if (pixels.isEmpty()) {
    QVERIFY(image.isNull());
    return;
  }
  QCOMPARE(image.width(), width);
  QCOMPARE(image.width() * image.height(), pixels.size());
  for (int i = 0; i < pixels.size(); ++i) {
    QCOMPARE(image.pixel(i % width, i / width), pixels[i]);
  }
  // Over the very bytes: nothing copied.
  QCOMPARE(reinterpret_cast<const char*>(image.constBits()), ppm.constData() + ppm.size() - 6);
}

void TestBackgroundPicture::builtInPictureIsTheCommittedOne() {
  const QImage committed(QStringLiteral(WEFT_ASSETS_DIR "/background.ppm"));
  QCOMPARE(committed.size(), QSize(165, 286));
  QCOMPARE(weft::BackgroundPicture().toImage().convertToFormat(QImage::Format_RGB32),
           committed.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestBackgroundPicture)
#include "tst_background_picture.moc"
