# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
"""weftplan.exe from the zip under Wine: its language from the environment, its output into
a pipe byte for byte as on Linux, and its exit statuses."""

import os
import subprocess

from wine_desktop import TestFailure, arguments, run_wine_test

DENSITY = ["density", "--mode", "2", "-a", "29", "-b", "41", "--correction",
           "1.0308527345020615", "--format", "table"]

# (case, locale variables, arguments, status, text the output starts with, stream)
CASES = [
    ("English by default", {}, ["--help"], 0, "Plans the change gears", "out"),
    ("Chinese from LANG", {"LANG": "zh_CN.UTF-8"}, ["--help"], 0, "为织带机的目标纬密规划", "out"),
    ("Chinese from LANGUAGE", {"LANG": "en_US.UTF-8", "LANGUAGE": "zh_CN"}, ["--help"], 0,
     "为织带机的目标纬密规划", "out"),
    ("C locale is English", {"LC_ALL": "C", "LANGUAGE": "zh_CN"}, ["--help"], 0,
     "Plans the change gears", "out"),
    ("missing option", {}, ["density"], 2, "weftplan: --mode is required", "err"),
    ("missing option in Chinese", {"LANG": "zh_CN.UTF-8"}, ["density"], 2, "weftplan: ", "err"),
    ("unknown subcommand", {}, ["weave"], 2, "weftplan: ", "err"),
    ("nothing within the tolerance", {}, ["find", "9.01", "--gears", "24,44", "--tolerance",
                                          "0.1"], 1, "weftplan: no setting meets", "err"),
]


def test(args):
    def body(session):
        session.make_prefix()
        folder = session.unpack(args.zip)
        program = os.path.join(folder, "weftplan.exe")
        base = dict(session.env)
        for name in ("LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            base.pop(name, None)
        for case, variables, options, status, start, stream in CASES:
            done = subprocess.run(["wine", program, *options], env=dict(base, **variables),
                                  capture_output=True, timeout=60)
            text = (done.stdout if stream == "out" else done.stderr).decode("utf-8")
            if done.returncode != status or not text.startswith(start):
                raise TestFailure("%s: status %d, %s %r; wanted %d and %r" % (
                    case, done.returncode, stream, text[:200], status, start))
        # Into a pipe: the bytes of Linux's output, with no CR added.
        expected = os.path.join(args.expected, "readme-density.table")
        with open(expected, "rb") as f:
            wanted = f.read()
        done = subprocess.run(["wine", program, *DENSITY], env=base, capture_output=True,
                              timeout=60)
        if done.returncode != 0 or done.stdout != wanted:
            raise TestFailure("density: status %d, out %r; wanted %r" % (
                done.returncode, done.stdout, wanted))
    return body


def main():
    parser = arguments()
    parser.add_argument("--expected", required=True)
    args = parser.parse_args()
    run_wine_test(test(args), args)


if __name__ == "__main__":
    main()
