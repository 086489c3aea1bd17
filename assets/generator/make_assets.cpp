// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

// Draws the window's background picture and the calculator icon.
// Usage: weft_make_assets OUTPUT_DIR  (writes background.jpg, calculator.ico, calculator.png)

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

namespace {

constexpr QSize kPictureSize(165, 286);
constexpr int kIconSize = 32;

QLinearGradient Ground() {
  QLinearGradient ground(0, 0, 0, kPictureSize.height());
  ground.setColorAt(0.0, QColor(178, 206, 236));
  ground.setColorAt(0.55, QColor(214, 230, 247));
  ground.setColorAt(1.0, QColor(255, 255, 255));
  return ground;
}

// A spur gear outline: teeth with flanks narrowing from root to tip.
QPainterPath GearOutline(QPointF centre, double rootRadius, double tipRadius, int teeth,
                         double phase) {
  QPainterPath path;
  const double pitch = 2 * M_PI / teeth;
  for (int i = 0; i < teeth; ++i) {
    const double a = phase + i * pitch;
    const QPointF points[] = {
        centre + QPointF(std::cos(a - pitch * 0.26), std::sin(a - pitch * 0.26)) * rootRadius,
        centre + QPointF(std::cos(a - pitch * 0.15), std::sin(a - pitch * 0.15)) * tipRadius,
        centre + QPointF(std::cos(a + pitch * 0.15), std::sin(a + pitch * 0.15)) * tipRadius,
        centre + QPointF(std::cos(a + pitch * 0.26), std::sin(a + pitch * 0.26)) * rootRadius,
    };
    if (i == 0) {
      path.moveTo(points[0]);
    } else {
      path.lineTo(points[0]);
    }
    for (int p = 1; p < 4; ++p) path.lineTo(points[p]);
    // Along the root circle to the next tooth.
    const double from = a + pitch * 0.26, to = a + pitch * 0.74;
    for (double t = from; t < to; t += pitch / 8) {
      path.lineTo(centre + QPointF(std::cos(t), std::sin(t)) * rootRadius);
    }
  }
  path.closeSubpath();
  return path;
}

struct Gear {
  QPointF centre;
  double radius;  // tip radius
  int teeth;
};

void DrawGear(QPainter& p, const Gear& g, const QBrush& fill) {
  const double toothDepth = std::max(3.0, g.radius * 0.16);
  const QPainterPath outline =
      GearOutline(g.centre, g.radius - toothDepth, g.radius, g.teeth, M_PI / g.teeth / 2);
  p.setBrush(fill);
  p.drawPath(outline);
  p.setBrush(Qt::NoBrush);
  // Web and hub: a recessed ring and the bore on the shaft.
  p.drawEllipse(g.centre, g.radius * 0.62, g.radius * 0.62);
  p.drawEllipse(g.centre, g.radius * 0.24, g.radius * 0.24);
  p.setBrush(Qt::black);
  p.drawEllipse(g.centre, 1.6, 1.6);
  p.setBrush(Qt::NoBrush);
}

// A block-shaped bracket in oblique view with a short stud standing out of its face.
void DrawBracket(QPainter& p, QRectF face, double depth, QPointF stud, const QBrush& fill) {
  const QPointF offset(depth, -depth * 0.7);
  p.setBrush(fill);
  p.drawPolygon(QPolygonF(
      {face.topLeft(), face.topLeft() + offset, face.topRight() + offset, face.topRight()}));
  p.drawPolygon(QPolygonF({face.topRight(), face.topRight() + offset, face.bottomRight() + offset,
                           face.bottomRight()}));
  p.drawRect(face);
  // Fixing screw holes.
  p.drawEllipse(face.topLeft() + QPointF(4.5, 5), 1.8, 1.8);
  p.drawEllipse(face.bottomLeft() + QPointF(4.5, -5), 1.8, 1.8);
  // The stud: a short cylinder towards the viewer, seen at the same angle.
  const QPointF tip = stud - offset * 0.9;
  const double r = 4.2;
  QPainterPath body;
  body.moveTo(stud + QPointF(0, -r));
  body.lineTo(tip + QPointF(0, -r));
  body.lineTo(tip + QPointF(0, r));
  body.lineTo(stud + QPointF(0, r));
  p.drawEllipse(stud, r * 0.55, r);
  p.drawPath(body);
  p.drawEllipse(tip, r * 0.55, r);
}

// Two gears on one shaft beside the bracket. The shaft runs into the picture up and to
// the right; the nearer gear is drawn last, over the farther one. `labelTop` is where the
// arrangement's caption starts, just below the gears.
void DrawArrangement(QPainter& p, double labelTop, bool nearerIsSmaller) {
  const QBrush fill(Ground());
  const Gear large{{0, 0}, 30, 18};
  const Gear small{{0, 0}, 19, 12};
  const QPointF alongShaft(19, -11);
  Gear nearer = nearerIsSmaller ? small : large;
  Gear farther = nearerIsSmaller ? large : small;
  nearer.centre = QPointF(52, labelTop - 3 - std::max(nearer.radius, farther.radius - 11));
  farther.centre = nearer.centre + alongShaft;

  const double bracketTop = farther.centre.y() - 26;
  DrawBracket(p, QRectF(120, bracketTop, 24, 44), 9, QPointF(132, bracketTop + 22), fill);
  // The shaft's end behind the farther gear.
  p.drawLine(farther.centre, farther.centre + alongShaft * 0.6);
  DrawGear(p, farther, fill);
  DrawGear(p, nearer, fill);
}

QImage Background() {
  QImage image(kPictureSize, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(image.rect(), Ground());

  // Faint light streaks across the upper half.
  for (int i = 0; i < 7; ++i) {
    const double y = 12 + i * 19.0;
    QLinearGradient streak(0, y, kPictureSize.width(), y - 40);
    streak.setColorAt(0, QColor(255, 255, 255, 0));
    streak.setColorAt(0.5, QColor(255, 255, 255, 70 - i * 7));
    streak.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(QPen(QBrush(streak), 3 + (i % 3) * 2.0));
    p.drawLine(QPointF(-10, y + 25), QPointF(kPictureSize.width() + 10, y - 35));
  }

  p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  DrawArrangement(p, 120, true);   // mode 1: the nearer gear is the smaller one
  DrawArrangement(p, 256, false);  // mode 2: the nearer gear is the larger one
  p.end();

  // Recorded density of 300 dots per inch; the window ignores it.
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  return image.convertToFormat(QImage::Format_RGB888);
}

QImage Icon() {
  QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
  image.fill(QColor(54, 60, 72));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);

  // Light body below the dark top band.
  p.setBrush(QColor(230, 232, 236));
  p.drawRoundedRect(QRectF(2, 11, 28, 19.5), 2, 2);
  // Blue display in the band.
  p.setBrush(QColor(70, 150, 230));
  p.drawRoundedRect(QRectF(4, 3, 24, 6), 1, 1);
  p.setBrush(QColor(210, 235, 255));
  p.drawRect(QRectF(17, 5, 9, 2));

  // Grey keys in three columns, four rows; the bottom right key orange.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      const bool last = row == 3 && column == 2;
      p.setBrush(last ? QColor(245, 130, 32) : QColor(150, 156, 166));
      p.drawRoundedRect(QRectF(4.5 + column * 8.5, 13 + row * 4.3, 6.5, 3.3), 0.8, 0.8);
    }
  }
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);
}

void Put16(QByteArray& out, quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); }
void Put32(QByteArray& out, quint32 v) {
  Put16(out, quint16(v & 0xffff));
  Put16(out, quint16(v >> 16));
}

// An ICO holding one 24-bit image with an all-clear AND mask: fully opaque. Qt's own
// writer would store 32 bits with alpha.
QByteArray Ico24(const QImage& image) {
  const int w = image.width(), h = image.height();
  const int xorRow = (w * 3 + 3) & ~3, andRow = ((w + 31) / 32) * 4;
  const quint32 bytes = 40 + quint32(xorRow * h + andRow * h);
  QByteArray out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // icon
  Put16(out, 1);  // one image
  out.append(char(w)).append(char(h)).append(char(0)).append(char(0));
  Put16(out, 1);   // planes
  Put16(out, 24);  // bits per pixel
  Put32(out, bytes);
  Put32(out, 6 + 16);
  // BITMAPINFOHEADER; the height counts the XOR and AND bitmaps together.
  Put32(out, 40);
  Put32(out, quint32(w));
  Put32(out, quint32(h * 2));
  Put16(out, 1);
  Put16(out, 24);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row;
    for (int x = 0; x < w; ++x) {
      const QRgb c = image.pixel(x, y);
      row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
    }
    row.append(QByteArray(xorRow - row.size(), '\0'));
    out.append(row);
  }
  out.append(QByteArray(andRow * h, '\0'));
  return out;
}

bool Write(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const QImage icon = Icon();
  bool ok = Background().save(dir + "/background.jpg", "JPEG", 92);
  ok = Write(dir + "/calculator.ico", Ico24(icon)) && ok;
  ok = icon.save(dir + "/calculator.png", "PNG") && ok;
  if (!ok) std::fprintf(stderr, "could not write the assets to %s\n", argv[1]);
  return ok ? 0 : 1;
}
