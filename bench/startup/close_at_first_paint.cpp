// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "bench/startup/close_at_first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace weft::bench {

namespace {

// The top-level window may be wholly covered by opaque children and never get a paint
// event itself, so the first paint of anything in it counts. The close is queued: the
// rest of the frame is painted and flushed in the same pass first.
class FirstPaintWatcher : public QObject {
 public:
  FirstPaintWatcher(QWidget& window, const QString& grabPath)
      : QObject(&window), window_(&window), grabPath_(grabPath) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
      qApp->removeEventFilter(this);
      QMetaObject::invokeMethod(
          window_,
          [this] {
            if (!grabPath_.isEmpty() && !window_->grab().save(grabPath_)) {
              qFatal("cannot write %s", qPrintable(grabPath_));
            }
            window_->close();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QString grabPath_;
};

}  // namespace

void CloseAtFirstPaint(QWidget& window, const QString& grabPath) {
  qApp->installEventFilter(new FirstPaintWatcher(window, grabPath));
}

QString GrabPathArgument() {
  const QStringList arguments = QCoreApplication::arguments();
  const qsizetype at = arguments.indexOf(QStringLiteral("--grab"));
  return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

}  // namespace weft::bench
