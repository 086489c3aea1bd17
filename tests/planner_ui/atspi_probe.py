#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
"""Reads a running program's window over AT-SPI, as a screen reader does.

Usage: atspi_probe.py APP focused        the accessible name of the focused object
       atspi_probe.py APP text NAME      the text of the field named NAME
       atspi_probe.py APP table NAME     the table named NAME: header, then rows, tab-separated
Exit status 1 when the program, the object or the focus is not (yet) there.
"""
import sys

import pyatspi


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def walk(node):
    """Every object below node; a table's cells are left to the table interface."""
    yield node
    if node.getRole() == pyatspi.ROLE_TABLE:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def named(app, name):
    for node in walk(app):
        if node.name == name:
            return node
    return None


def main():
    app = application(sys.argv[1])
    if app is None:
        return 1
    what = sys.argv[2]
    if what == "focused":
        for node in walk(app):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                print(node.name)
                return 0
        return 1
    node = named(app, sys.argv[3])
    if node is None:
        return 1
    if what == "text":
        text = node.queryText()
        print(text.getText(0, text.characterCount))
        return 0
    if what == "table":
        if node.getRole() != pyatspi.ROLE_TABLE:
            return 1
        table = node.queryTable()
        print("\t".join(table.getColumnHeader(c).name for c in range(table.nColumns)))
        for r in range(table.nRows):
            print("\t".join(table.getAccessibleAt(r, c).name for c in range(table.nColumns)))
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
