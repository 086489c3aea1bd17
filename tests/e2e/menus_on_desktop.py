# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
"""The built program's menus on a real X desktop, through the real launcher: a web page,
a training page, the mail message and the calculator, chosen with mouse and keyboard,
reach stub programs on PATH with exactly these arguments."""

import os
import time

from desktop_session import TestFailure, arguments, run_test, wait_for

STUB = """#!/bin/sh
# Records its name and arguments, one a line, in a file of its own.
out="$STUB_LOG/$(/usr/bin/basename "$0").$$"
{ /usr/bin/basename "$0"; for a in "$@"; do printf '%s\\n' "$a"; done; } >"$out.tmp"
/bin/mv "$out.tmp" "$out"
"""


def test(args):
    def body(session):
        stubs, log = os.path.join(session.dir, "bin"), os.path.join(session.dir, "launches")
        os.mkdir(stubs)
        os.mkdir(log)
        for name in ("xdg-open", "gnome-calculator"):
            path = os.path.join(stubs, name)
            with open(path, "w") as f:
                f.write(STUB)
            os.chmod(path, 0o755)

        session.start_x()
        session.start_accessibility_bus()
        session.start_window_manager()
        env = dict(session.env, STUB_LOG=log, PATH=stubs + ":" + session.env["PATH"])
        session.start_program(args.program, env)
        window = wait_for(lambda: session.window_named(args.caption), 20)
        if not window:
            raise TestFailure("no window titled '%s'" % args.caption)
        session.expect_focus(args.caption, "A齿轮", 2, "after mapping")
        x, y, _, _ = session.geometry(window)

        def launches():
            return sorted(n for n in os.listdir(log) if not n.endswith(".tmp"))

        def through_menus(*steps):
            """Opens the first menu, 帮助, with the mouse, then walks with the keys; a step
            ("Right", "联系") waits for that menu to open before the next key."""
            session.x("xdotool", "mousemove", str(x + 18), str(y + 10), "click", "1")
            for key, opens in (("", "帮助"),) + steps:
                if key:
                    session.keys(key)
                if opens and not wait_for(lambda: session.a11y.menu_open(args.caption, opens), 5):
                    raise TestFailure("the menu %s never opened" % opens)

        chosen = []

        def expect_launch(*expected):
            chosen.append(expected)
            count = len(chosen)
            if not wait_for(lambda: len(launches()) >= count, 10):
                raise TestFailure("launch %d never came" % count)
            newest = max(launches(), key=lambda n: os.path.getmtime(os.path.join(log, n)))
            with open(os.path.join(log, newest)) as f:
                got = f.read().splitlines()
            if got != list(expected):
                raise TestFailure("launched %s, wanted %s" % (got, list(expected)))
            session.expect_focus(args.caption, "A齿轮", 5, "after launching " + expected[0])

        right_to_contact = ("Right", "联系")
        # 联系 → 官方网站
        through_menus(right_to_contact, ("Return", None))
        expect_launch("xdg-open", args.home_page)
        # 联系 → 我要留言 (past the messaging entry, which does nothing)
        through_menus(right_to_contact, ("Down", None), ("Down", None), ("Return", None))
        expect_launch("xdg-open", "mailto:" + args.mail)
        # 计算器 → 打开计算器
        through_menus(right_to_contact, ("Right", "计算器"), ("Return", None))
        expect_launch("gnome-calculator")
        # 帮助 → Korvel → 织带培训项目 → its fourth course
        through_menus(("Down", None), ("Down", None), ("Right", "Korvel"), ("Down", None),
                      ("Right", "织带培训项目"), ("Down", None), ("Down", None), ("Down", None),
                      ("Return", None))
        expect_launch("xdg-open", args.training_page)

        time.sleep(0.5)  # room for a launch too many to show up
        if len(launches()) != len(chosen):
            raise TestFailure("more launches than chosen: %s" % launches())
    return body


def main():
    parser = arguments()
    for option in ("--wm", "--home-page", "--training-page", "--mail"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    run_test(test(args), args, window_manager=args.wm)

if __name__ == "__main__":
    main()
