// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/window_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace weft {

namespace {

// Windows gives an owned window no taskbar button. The owner is a window of Qt's that is
// never shown; Qt makes it the Win32 owner whenever it shows the window.
// A window with an owner no longer counts for Qt's quit-on-last-window-closed, so the
// program ends here when its window is hidden after a close it accepted.
class HiddenOwner final : public QObject {
 public:
  explicit HiddenOwner(QWidget& window) : QObject(&window), window_(window) {
    owner_.create();
    window.winId();
    window.windowHandle()->setTransientParent(&owner_);
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Hide && !event->spontaneous() &&
        window_.testAttribute(Qt::WA_QuitOnClose)) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget& window_;
  QWindow owner_;
};

}  // namespace

void KeepOffTaskbar(QWidget& window) {
  // A fixed dialog frame: no sizing border, and with no minimize or maximize box asked
  // for, only the system menu and the close button on the title bar.
  window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  new HiddenOwner(window);
}

bool AskFrameMargins(QWidget& window, std::function<void(QMargins)> known) {
  // Qt knows the frame of a native window from its styles as soon as the window exists:
  // told at once, nothing is left to wait for.
  window.winId();
  known(window.windowHandle()->frameMargins());
  return false;
}

}  // namespace weft
