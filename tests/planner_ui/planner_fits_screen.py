# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
"""The planner on a small screen, as a new user meets it: the window opens inside the
screen, title bar and all; the inputs scroll, so the last of them comes into view by
keyboard; Ctrl+E from the target field opens the export, and "已导出" shows where the
user looks, inside the screen. Read back over AT-SPI and from the window manager."""

import os
import time

import pyatspi

from desktop_session import TestFailure, arguments, run_test, wait_for
from planner_on_desktop import start_planner

STEP = 15


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def inside(box, area):
    x, y, width, height = box
    left, top, right, bottom = area
    return width > 0 and height > 0 and x >= left and y >= top and \
        x + width <= right and y + height <= bottom


def test(args):
    def body(session):
        title = args.caption
        width, height = (int(v) for v in args.screen.split("x"))
        screen = (0, 0, width, height)
        window = start_planner(session, args, (width, height))
        session.expect_focus(title, "目标纬密", STEP, "after mapping", raw=True)
        frame = wait_for(lambda: session.frame(window), STEP)
        if not frame:
            raise TestFailure("the window manager told no frame size")
        # openbox keeps no panel: the available area is the screen.
        if not inside(frame, screen):
            raise TestFailure("the window with its frame, %s, leaves the %s screen"
                              % (frame, args.screen))
        frame_area = (frame[0], frame[1], frame[0] + frame[2], frame[1] + frame[3])

        # The last input, reached by Tab from the first, is scrolled into view.
        def node(role, name):
            top = session.a11y.top_level(title)
            return top and session.a11y.find(top, role, name)
        session.keys(*["Tab"] * 15)
        session.expect_focus(title, "实测纬密", STEP, "Tab to the count", raw=True)
        counted = node(pyatspi.ROLE_TEXT, "实测纬密")
        if not wait_for(lambda: inside(extents(counted), frame_area), STEP):
            raise TestFailure("the focused count field, at %s, is outside the window %s"
                              % (extents(counted), frame))

        # Ctrl+E from a text field, where Qt would take it as the end of the line.
        session.keys("shift+Tab", *["shift+Tab"] * 14)
        session.expect_focus(title, "目标纬密", STEP, "back to the target", raw=True)
        session.type_text("9")
        session.keys("ctrl+e")
        dialog = wait_for(lambda: session.a11y.top_level("导出纬密表PDF"), STEP)
        if not dialog:
            raise TestFailure("Ctrl+E from the target field opened no export dialog")
        # Qt's own dialog speaks the window's language.
        if not wait_for(lambda: session.a11y.find(session.a11y.top_level("导出纬密表PDF"),
                                                  pyatspi.ROLE_PUSH_BUTTON, "取消"), STEP):
            raise TestFailure("the export dialog has no 取消 button: not in Chinese")
        target = os.path.join(session.dir, "sheet.pdf")
        # The file name field has the focus in Qt's own dialog: its whole text replaced.
        session.keys("ctrl+a")
        session.type_text(target)
        session.keys("Return")
        if not wait_for(lambda: os.path.exists(target), STEP):
            raise TestFailure("no sheet written to " + target)
        if session.a11y.text(title, "目标纬密") != "9":
            raise TestFailure("the target field reads '%s'" % session.a11y.text(title, "目标纬密"))
        told = "已导出 " + target

        # A label reads as its text.
        label = wait_for(lambda: node(pyatspi.ROLE_LABEL, told), STEP)
        if not label:
            raise TestFailure("no message '%s' shown" % told)
        if not inside(extents(label), screen) or not inside(extents(label), frame_area):
            raise TestFailure("the message, at %s, is off the screen or window %s"
                              % (extents(label), frame))
        time.sleep(0.5)
        if args.screenshot:
            session.screenshot(args.screenshot, session.frame(window))
        session.keys("ctrl+q")
        session.expect_clean_exit(10, "Ctrl+Q")
    return body


def main():
    parser = arguments()
    parser.add_argument("--screen", required=True)
    parser.add_argument("--scale", required=True, type=int)
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    run_test(test(args), args, window_manager="openbox")


if __name__ == "__main__":
    main()
