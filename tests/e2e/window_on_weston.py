# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
"""The built program under Wayland: weston with its X11 back end on Xvfb, whose keyboard
the test types on. The program starts with the focus in the first list, calculates by
keyboard, asks on close with its title whole, and writes nothing on stderr."""

import os
import re
import subprocess

from desktop_session import TestFailure, arguments, run_test, wait_for

QUESTION = "Korvel提醒"
WESTON_INI = """[core]
idle-time=0
[input-method]
path=
[shell]
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""
# Qt's own window decoration centres the title and cuts it off 5 px before the first of
# its three 18-px buttons, which are 5 px apart and 8 px from the right edge.
TITLE_CLIP_FROM_RIGHT = 3 * 18 + 2 * 5 + 8 + 5
TITLE_BAR_HEIGHT = 30


def start_weston(session):
    config = os.path.join(session.dir, "weston.ini")
    with open(config, "w") as f:
        f.write(WESTON_INI)
    socket = "weft-%d" % os.getpid()
    session.start("weston", ["weston", "--debug", "--config=" + config,
                             "--backend=x11-backend.so", "--socket=" + socket,
                             "--width=1024", "--height=768"])
    path = os.path.join(session.env["XDG_RUNTIME_DIR"], socket)
    if not wait_for(lambda: os.path.exists(path), 15):
        raise TestFailure("weston did not start: " + session.log("weston"))
    return socket


def view_of(session, socket, title):
    """The place of the window titled `title` on weston's screen: x, y, width, height."""
    env = dict(session.env, WAYLAND_DISPLAY=socket)
    graph = subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True,
                           text=True, timeout=10).stdout
    match = re.search(r"top-level window '%s'.*\n\s*position: \((\d+), (\d+)\) -> \((\d+), "
                      r"(\d+)\)" % re.escape(title), graph)
    if not match:
        raise TestFailure("weston shows no window '%s':\n%s" % (title, graph))
    x0, y0, x1, y1 = (int(v) for v in match.groups())
    return x0, y0, x1 - x0, y1 - y0


def ink_columns(session, area):
    """The columns of `area` on the screen that hold dark pixels."""
    x, y, width, height = area
    ppm = subprocess.run(["import", "-window", "root", "-crop",
                          "%dx%d+%d+%d" % (width, height, x, y), "+repage", "-depth", "8",
                          "ppm:-"],
                         env=session.env, capture_output=True).stdout
    header = ppm.split(b"\n", 3)
    w, h = (int(v) for v in header[1].split())
    pixels = header[3]
    columns = set()
    for row in range(h):
        for column in range(w):
            r, g, b = pixels[(row * w + column) * 3:(row * w + column) * 3 + 3]
            if 0.299 * r + 0.587 * g + 0.114 * b < 100:
                columns.add(column)
    return columns


def check_title_whole(session, socket, title):
    def title_bar():
        x, y, width, _ = view_of(session, socket, title)
        return width, ink_columns(session, (x, y, width, TITLE_BAR_HEIGHT))
    # The box may be drawn anew at its final size after it first shows: wait until two looks
    # a moment apart agree.
    last = [None]
    def settled():
        seen, last[0] = last[0], title_bar()
        return seen == last[0] and seen
    if not wait_for(settled, 5, interval=0.2):
        raise TestFailure("the title bar of '%s' never settled" % title)
    width, columns = last[0]
    clip = width - TITLE_CLIP_FROM_RIGHT
    ink = [c for c in columns if 35 <= c < clip]
    if not ink:
        raise TestFailure("no title in the title bar of '%s'" % title)
    if max(ink) > clip - 3:
        raise TestFailure("the title of '%s' is cut off: it runs into column %d of %d, where "
                          "the title bar ends it" % (title, max(ink), clip))


def test(args):
    def body(session):
        session.wayland = True
        session.start_x()
        socket = start_weston(session)
        session.start_accessibility_bus()
        env = dict(session.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket)
        del env["DISPLAY"]
        session.start_program(args.program, env)
        # weston takes the keys of the X server it runs on while the pointer is over it.
        session.x("xdotool", "mousemove", "1000", "740")
        if not wait_for(lambda: session.a11y.top_level(args.caption), 20):
            raise TestFailure("no window titled '%s'" % args.caption)
        session.expect_focus(args.caption, "A齿轮", 2, "after mapping")

        session.keys("Down", "Tab", *["Down"] * 8, "Tab", "Return")
        session.expect_texts(args.caption, ("3.5", "8.9"), "24, 44, 方式1计算")

        session.keys("ctrl+q")
        if not wait_for(lambda: session.a11y.is_active(QUESTION) and
                        session.a11y.focused(QUESTION), 5):
            raise TestFailure("Ctrl+Q: no active exit question")
        if args.screenshot:
            session.screenshot(args.screenshot, (0, 0, 1024, 768))
        check_title_whole(session, socket, QUESTION)
        session.keys("Escape")
        session.expect_focus(args.caption, "方式1计算", 2, "after No")
        session.expect_running()

        session.keys("ctrl+w")
        if not wait_for(lambda: session.a11y.is_active(QUESTION), 5):
            raise TestFailure("Ctrl+W: no active exit question")
        session.keys("Return")
        session.expect_clean_exit()
    return body


def main():
    parser = arguments()
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    run_test(test(args), args)

if __name__ == "__main__":
    main()
