# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
"""Every `$ weftplan ...` example in the given Markdown pages prints what the page shows:
the command after "$ " runs in bash with the built weftplan first on PATH, and its
standard output and error together must be the lines beneath it, up to the next command,
blank line or the block's end.
Usage: doc_examples.py WEFTPLAN_DIR PAGE.md..."""

import os
import subprocess
import sys


def examples(path):
    """(line number, command, expected lines) of each example on the page."""
    found, in_block, current = [], False, None
    with open(path, encoding="utf-8") as page:
        for number, line in enumerate(page, 1):
            line = line.rstrip("\n")
            if line.startswith("```"):
                in_block = not in_block
                current = None
                continue
            if not in_block:
                continue
            if line.startswith("$ "):
                current = (number, line[2:], [])
                found.append(current)
            elif not line:
                current = None
            elif current:
                current[2].append(line)
    return found


def main():
    program_dir, pages = sys.argv[1], sys.argv[2:]
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith("LC_") and key not in ("LANG", "LANGUAGE")}
    environment["PATH"] = program_dir + os.pathsep + environment.get("PATH", "")
    failures = checked = 0
    for page in pages:
        for number, command, expected in examples(page):
            checked += 1
            run = subprocess.run(["bash", "-c", command], env=environment,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 encoding="utf-8", check=False)
            shown = run.stdout.rstrip("\n").split("\n") if run.stdout.strip() else []
            # Trailing spaces of a table's last column are no part of what a reader sees.
            if [line.rstrip() for line in shown] != [line.rstrip() for line in expected]:
                failures += 1
                print("FAIL: %s:%d: $ %s\n--- the page shows\n%s\n--- weftplan prints\n%s"
                      % (page, number, command, "\n".join(expected), "\n".join(shown)))
    if not checked:
        print("FAIL: no examples found in " + " ".join(pages))
        return 1
    print("%d examples checked, %d differ" % (checked, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
