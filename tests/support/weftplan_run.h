// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace weft::test {

// What one run of weftplan wrote and how it ended.
struct WeftplanRun {
  int status = -1;
  QByteArray out;
  QString err;
  QByteArray errBytes;  // err as written, for a locale in another set than UTF-8

  QString Out() const { return QString::fromUtf8(out); }
};

// The built weftplan (or `program`, a copy of it) as a user runs it, in an environment that
// names no language unless `locale` does ("LANG=zh_CN.UTF-8").
WeftplanRun RunWeftplan(const QStringList& arguments, const QStringList& locale = {},
                        const QString& program = QStringLiteral(WEFTPLAN));

// weftplan started by a bash `script` in which "$@" is the program and `arguments`, for
// what QProcess cannot set up: a closed standard output, a pipe its reader leaves early.
// Status -1 where there is no bash.
WeftplanRun RunWeftplanInShell(const QString& script, const QStringList& arguments,
                               const QStringList& locale = {});

// The rows of weftplan's aligned table, cell by cell; the header and notes left out.
QList<QStringList> TableRows(const QString& out);

}  // namespace weft::test
