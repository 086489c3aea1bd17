// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/window_state.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <vector>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define WEFT_HAVE_XCB 1
#endif

namespace weft {

#ifdef WEFT_HAVE_XCB
namespace {

// The atoms of `names` in one round trip: every request goes out before the first reply
// is awaited.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* connection, const char* const (&names)[N]) {
  std::array<xcb_intern_atom_cookie_t, N> cookies;
  for (std::size_t i = 0; i < N; ++i) {
    cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(names[i])), names[i]);
  }
  std::array<xcb_atom_t, N> atoms;
  for (std::size_t i = 0; i < N; ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
  }
  return atoms;
}

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The 32-bit values of a window property, or nothing.
std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                               xcb_atom_t property, xcb_atom_t type) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, property, type, 0, 1024);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  std::vector<uint32_t> values;
  if (reply && reply->format == 32) {
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return values;
}

// The window's _NET_FRAME_EXTENTS, if the window manager has set it.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t extents) {
  const std::vector<uint32_t> v = Property(connection, window, extents, XCB_ATOM_CARDINAL);
  if (v.size() != 4) return std::nullopt;
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                  static_cast<int>(v[3]));
}

// Waits in the event loop, never blocking it, for the first _NET_FRAME_EXTENTS of one window.
class FrameExtentsWatch final : public QObject, public QAbstractNativeEventFilter {
 public:
  FrameExtentsWatch(QWidget& window, xcb_connection_t* connection, xcb_atom_t extents,
                    std::function<void(QMargins)> known)
      : QObject(&window),
        connection_(connection),
        window_(static_cast<xcb_window_t>(window.winId())),
        extents_(extents),
        known_(std::move(known)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~FrameExtentsWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (done_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->window != window_ || change->atom != extents_ ||
        change->state != XCB_PROPERTY_NEW_VALUE) {
      return false;
    }
    if (const std::optional<QMargins> margins = FrameExtents(connection_, window_, extents_)) {
      done_ = true;
      // Qt is still handling the event; act on it afterwards.
      QMetaObject::invokeMethod(
          this,
          [this, margins] {
            known_(*margins);
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return false;  // Qt wants to see the new frame too
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_atom_t extents_;
  std::function<void(QMargins)> known_;
  bool done_ = false;
};

}  // namespace
#endif

void KeepOffTaskbar(QWidget& window) {
#ifdef WEFT_HAVE_XCB
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  // The window manager reads _NET_WM_STATE when the window is mapped; Qt keeps what is
  // already there when it adds its own states.
  const auto [state, skipTaskbar, skipPager] = Atoms(
      connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
  const xcb_atom_t states[] = {skipTaskbar, skipPager};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      state, XCB_ATOM_ATOM, 32, 2, states);
  xcb_flush(connection);
#else
  static_cast<void>(window);
#endif
}

bool AskFrameMargins(QWidget& window, std::function<void(QMargins)> known) {
#ifdef WEFT_HAVE_XCB
  xcb_connection_t* connection = X11Connection();
  if (!connection) return false;
  const auto [supportedList, extents, request] =
      Atoms(connection, {"_NET_SUPPORTED", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS"});
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const std::vector<uint32_t> supported =
      Property(connection, screen->root, supportedList, XCB_ATOM_ATOM);
  const auto supports = [&supported](xcb_atom_t atom) {
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
  };
  // A window manager lists the hints it keeps: one that lists neither frame hint never tells
  // the frame, and with no window manager at all the watch would see every native event of
  // the run.
  if (!supports(extents) && !supports(request)) return false;
  // Owned by the window, so it goes when the window does.
  new FrameExtentsWatch(window, connection, extents, std::move(known));
  if (!supports(request)) return false;
  xcb_client_message_event_t message = {};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = request;
  xcb_send_event(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  return true;
#else
  static_cast<void>(window);
  static_cast<void>(known);
  return false;
#endif
}

}  // namespace weft
