// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include <QtTest>
#include <memory>

#include "desktop/checked_file.h"
#include "tests/support/special_files.h"

using weft::FileOutcome;
using namespace weft::test;

namespace {

const QByteArray kOld = "old good contents\n";

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Whatever a case needs alive while its save runs (a size limit, a mounted disk).
struct Scene {
  QString target;  // the name the save is given
  QString kept;    // a file that must end as it began, or empty
  QByteArray keptContents;
  std::shared_ptr<void> alive;
};

}  // namespace

class TestCheckedFile : public QObject {
  Q_OBJECT

 private slots:
  void save_data();
  void save();
  void read_data();
  void read();
  void cannotSaveText();

 private:
  // Builds the case `name` in `folder`; `skip` says why the system cannot build it.
  static Scene Build(const QString& name, const QString& folder, qint64 newSize, QString* skip);
};

Scene TestCheckedFile::Build(const QString& name, const QString& folder, qint64 newSize,
                             QString* skip) {
  Scene s;
  s.target = folder + "/out.csv";
  const auto keep = [&s](const QString& path, const QByteArray& bytes) {
    if (!Write(path, bytes)) QTest::qFail("cannot prepare the case", __FILE__, __LINE__);
    s.kept = path;
    s.keptContents = bytes;
  };
  if (name == "new file") return s;
  if (name == "existing file" || name == "writer gives up") keep(s.target, kOld);
  if (name == "missing folder") s.target = folder + "/no such folder/out.csv";
  if (name == "folder") QDir(folder).mkdir("out.csv");
  if (name == "fifo" && !MakeFifo(s.target)) return *skip = "no FIFOs here", s;
  if ((name == "device" || name == "link to device") && !MakeZeroDevice(folder + "/zero"))
    return *skip = "cannot make a device node here (not root?)", s;
  if (name == "device") s.target = folder + "/zero";
  if (name == "link to device") QFile::link(folder + "/zero", s.target);
  if (name == "link to file") {
    keep(folder + "/real.csv", kOld);
    s.kept.clear();
    QFile::link(folder + "/real.csv", s.target);
  }
  if (name == "dangling link") QFile::link(folder + "/later.csv", s.target);
  if (name == "size limit, buffered write") {
    keep(s.target, kOld);
    auto limit = std::make_shared<FileSizeLimit>(newSize / 2);
    if (!limit->Active()) return *skip = "no file size limit here", s;
    s.alive = limit;
  }
  if (name == "full disk") {
    const QString disk = folder + "/disk";
    QDir(folder).mkdir("disk");
    auto mounted = std::make_shared<SmallDisk>(disk, 64 * 1024);
    if (!mounted->Mounted()) return *skip = "cannot mount a small tmpfs here (not root?)", s;
    s.alive = mounted;
    s.target = disk + "/out.csv";
    keep(s.target, kOld);
    // Fill the rest, so that even a small save finds no room.
    QFile filler(disk + "/filler");
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  return s;
}

void TestCheckedFile::save_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<qint64>("newSize");  // under Qt's 16 KB buffer, a failure shows only at flush
  QTest::addColumn<bool>("saved");
  QTest::addColumn<QString>("reason");     // part of the reason given, when not saved
  QTest::addColumn<QString>("writtenTo");  // where the new bytes must be, relative to the folder

  QTest::newRow("new file") << "new file" << qint64(100) << true << ""
                            << "out.csv";
  QTest::newRow("existing file replaced") << "existing file" << qint64(100) << true << ""
                                          << "out.csv";
  QTest::newRow("link to a regular file written through")
      << "link to file" << qint64(100) << true << ""
      << "real.csv";
  QTest::newRow("dangling link creates its target") << "dangling link" << qint64(100) << true << ""
                                                    << "later.csv";
  QTest::newRow("missing folder") << "missing folder" << qint64(100) << false << ""
                                  << "";
  QTest::newRow("folder") << "folder" << qint64(100) << false << "文件夹"
                          << "";
  QTest::newRow("fifo") << "fifo" << qint64(100) << false << "不是普通文件"
                        << "";
  QTest::newRow("device node") << "device" << qint64(100) << false << "不是普通文件"
                               << "";
  QTest::newRow("link to a device node")
      << "link to device" << qint64(100) << false << "不是普通文件"
      << "";
  // Not a link to /dev/full: were the refusal lost, the save would replace the system's device.
  QTest::newRow("writer gives up") << "writer gives up" << qint64(100) << false << ""
                                   << "";
  QTest::newRow("size limit, buffered write")
      << "size limit, buffered write" << qint64(8000) << false << ""
      << "";
  QTest::newRow("full disk, small write")
      << "full disk" << qint64(100) << false << "No space left on device"
      << "";
  QTest::newRow("full disk, large write")
      << "full disk" << qint64(200000) << false << "No space left on device"
      << "";
}

void TestCheckedFile::save() {
  QFETCH(QString, name);
  QFETCH(qint64, newSize);
  QFETCH(bool, saved);
  QFETCH(QString, reason);
  QFETCH(QString, writtenTo);

  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QString skip;
  Scene scene = Build(name, folder.path(), newSize, &skip);
  if (!skip.isEmpty()) QSKIP(qPrintable(skip));
  if (QTest::currentTestFailed()) return;
  const QFileInfo before(scene.target);

  const QByteArray bytes(newSize, 'n');
  const FileOutcome outcome = weft::SaveFileAtomically(scene.target, [&](QIODevice& device) {
    if (name == "writer gives up") return device.write("partial") > 0 && false;
    return device.write(bytes) == bytes.size();
  });

  QCOMPARE(outcome.ok, saved);
  if (saved) {
    QVERIFY(outcome.reason.isEmpty());
    QCOMPARE(Contents(folder.filePath(writtenTo)), bytes);
  } else {
    QVERIFY2(!outcome.reason.isEmpty(), "a refusal gives its reason");
    QVERIFY2(outcome.reason.contains(reason), qPrintable(outcome.reason));
  }
  // A link stays a link, a device a device, a FIFO a FIFO.
  const QFileInfo after(scene.target);
  QCOMPARE(after.isSymLink(), before.isSymLink());
  QCOMPARE(after.isFile(), before.isFile() || (saved && !before.isSymLink()));
  QCOMPARE(after.isDir(), before.isDir());
  if (!scene.kept.isEmpty() && !saved) QCOMPARE(Contents(scene.kept), scene.keptContents);
  // Nothing left behind beside the target.
  const QStringList left = QDir(QFileInfo(scene.target).absolutePath())
                               .entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : left) {
    QVERIFY2(!entry.startsWith("out.csv.") && !entry.startsWith("real.csv.") &&
                 !entry.startsWith("later.csv."),
             qPrintable(entry));
  }
  scene.alive.reset();
}

void TestCheckedFile::read_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("read");
  QTest::addColumn<QString>("reason");

  QTest::newRow("regular file") << "regular" << true << "";
  QTest::newRow("link to a regular file") << "link to file" << true << "";
  QTest::newRow("at the size limit") << "at limit" << true << "";
  QTest::newRow("over the size limit") << "over limit" << false << "大于 100 字节";
  QTest::newRow("missing") << "missing" << false << "";
  QTest::newRow("folder") << "folder" << false << "文件夹";
  QTest::newRow("fifo without a writer does not block") << "fifo" << false << "不是普通文件";
  QTest::newRow("device node") << "device" << false << "不是普通文件";
  QTest::newRow("link to /dev/zero") << "link to system device" << false << "不是普通文件";
}

void TestCheckedFile::read() {
  QFETCH(QString, name);
  QFETCH(bool, read);
  QFETCH(QString, reason);

  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString path = folder.filePath("settings.ini");
  const QByteArray small = "[a]\nb=1\n";
  if (name == "regular") QVERIFY(Write(path, small));
  if (name == "link to file") {
    QVERIFY(Write(folder.filePath("real.ini"), small));
    QVERIFY(QFile::link(folder.filePath("real.ini"), path));
  }
  if (name == "at limit") QVERIFY(Write(path, QByteArray(100, 'a')));
  if (name == "over limit") QVERIFY(Write(path, QByteArray(101, 'a')));
  if (name == "folder") QVERIFY(QDir(folder.path()).mkdir("settings.ini"));
  if (name == "fifo" && !MakeFifo(path)) QSKIP("no FIFOs here");
  if (name == "device" && !MakeZeroDevice(path)) QSKIP("cannot make a device node here");
  if (name == "link to system device") QVERIFY(QFile::link("/dev/zero", path));

  QByteArray contents = "stale";
  const FileOutcome outcome = weft::ReadRegularFile(path, 100, &contents);
  QCOMPARE(outcome.ok, read);
  if (read) {
    QCOMPARE(contents, Contents(path));
  } else {
    QVERIFY(contents.isEmpty());
    QVERIFY2(!outcome.reason.isEmpty() && outcome.reason.contains(reason),
             qPrintable(outcome.reason));
  }
}

void TestCheckedFile::cannotSaveText() {
  QCOMPARE(weft::CannotSaveText("/tmp/a.pdf", "No space left on device"),
           QStringLiteral("无法保存 /tmp/a.pdf：No space left on device"));
}

QTEST_GUILESS_MAIN(TestCheckedFile)
#include "tst_checked_file.moc"
