# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
"""The built planner on an English desktop (LANG=en_US.UTF-8), as a screen reader reads
it: its title, menus, the target field it starts in, the reason a wrong number gets and
the table's columns are English."""

import pyatspi

from desktop_session import TestFailure, arguments, run_test, wait_for
from planner_on_desktop import STEP, start_planner

MENUS = ["File", "Looms", "Edit", "Help"]
TARGET = "Target density"
REASON = "“12,5” is not a number: write the decimal point as “.”, e.g. 9 or 22.5"
COLUMNS = ["Rank", "Mode", "A", "B", "picks/cm", "picks/inch", "Error picks/cm", "Error %"]


def test(args):
    def body(session):
        title = args.caption
        window = start_planner(session, args, (1280, 800), "en_US.UTF-8")
        session.expect_focus(title, TARGET, STEP, "after mapping", raw=True)

        top = session.a11y.top_level(title)
        bar = top and session.a11y.find(top, pyatspi.ROLE_MENU_BAR)
        menus = [item.name for item in bar] if bar else []
        if menus != MENUS:
            raise TestFailure("menus read %s, not %s" % (menus, MENUS))

        # A decimal comma: the field's reason, as a screen reader says it.
        session.type_text("12,5")

        def reason():
            field = session.a11y.find(session.a11y.top_level(title), pyatspi.ROLE_TEXT, TARGET)
            return field and field.description
        if not wait_for(lambda: reason() == REASON, STEP):
            raise TestFailure("the reason reads '%s'" % reason())

        session.keys("ctrl+a")
        session.type_text("9")

        def header():
            table = session.a11y.table(title, "Results")
            return table and table[1] and table[0]
        if not wait_for(lambda: header() == COLUMNS, STEP):
            raise TestFailure("the table's columns read %s" % header())

        frame = session.frame(window)
        if not frame:
            raise TestFailure("the window manager told no frame size")
        session.screenshot(args.screenshot, frame)
        session.keys("ctrl+q")
        session.expect_clean_exit(10, "Ctrl+Q")
    return body


def main():
    parser = arguments()
    parser.add_argument("--screenshot", required=True)
    args = parser.parse_args()
    args.scale = 1
    run_test(test(args), args, window_manager="openbox")


if __name__ == "__main__":
    main()
