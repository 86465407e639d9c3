// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultFsMount.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "support/ErrorKindNames.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <memory>

namespace {

bool WriteHostFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A missing file and an empty one both give an empty result, so callers compare with content that
// is not empty; a lost file then fails the comparison.
QByteArray ReadHostFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes a path without a leading slash and turns "Docs/a.txt" into "\Docs\a.txt". The same row
// value can so serve for host paths and device paths alike. The copy is needed because replace()
// changes the string in place.
QString DeviceSpelling(const QString& relative)
{
    return u'\\' + QString(relative).replace(u'/', u'\\');
}

}  // namespace

// The device file system's renames and new folders over a disk that loses power the moment
// one returns: a name reported made must be on the disk.
class TestPowerCutNames : public QObject {
    Q_OBJECT

private slots:
    void renameOutlivesACut_data();
    void renameOutlivesACut();
    void failedFlushFailsTheRename_data();
    void failedFlushFailsTheRename();
    void moveIntoNewFolderOutlivesACut();
};

void TestPowerCutNames::renameOutlivesACut_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("folder");
    QTest::newRow("a file within its folder") << "Docs/a.txt" << "Docs/b.txt" << false;
    QTest::newRow("a file to another folder") << "Docs/a.txt" << "Other/a.txt" << false;
    // The check that the old name is gone can hold for this row only where the mounted disk tells
    // a.txt from A.txt.
    QTest::newRow("letter case only") << "Docs/a.txt" << "Docs/A.txt" << false;
    QTest::newRow("a folder to another folder") << "Docs/Sub" << "Other/Sub" << true;
}

// Each row makes one rename through the mount point and cuts the power at once. The new name must
// then hold the bytes and the old one must be gone, since a rename between folders changes two of
// them and either change could be lost alone.
void TestPowerCutNames::renameOutlivesACut()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, folder);
    FaultFsMount disk;
    if (!disk.IsMounted())
        QSKIP(qPrintable(disk.Problem()));
    // A folder is renamed with the file it holds, and that file's bytes must come with it.
    const QString file = folder ? QStringLiteral("/a.txt") : QString();
    const QByteArray content = "the file's bytes";
    // Other must exist as the destination's parent, but Other/Sub must not be made here: the
    // folder row expects the move to bring it.
    QVERIFY(QDir().mkpath(disk.BackingFolder() + "/Docs/Sub") && QDir().mkpath(disk.BackingFolder() + "/Other"));
    // The folder row writes Docs/Sub/a.txt, the file rows Docs/a.txt, as the suffix is empty for
    // them.
    QVERIFY(WriteHostFile(disk.BackingFolder() + '/' + from + file, content));
    QVERIFY2(disk.Remount(), qPrintable(disk.Problem()));

    auto root = DeviceRoot::Open(disk.MountPoint());
    QVERIFY(root);
    LinuxFileSystem fs(root.value());
    const Status renamed = folder ? fs.MoveFolder(DeviceSpelling(from), DeviceSpelling(to))
                                  : fs.RenameFile(DeviceSpelling(from), DeviceSpelling(to));
    QVERIFY2(renamed, qPrintable(renamed ? QString() : renamed.error().message));
    QVERIFY2(disk.CutPower(), qPrintable(disk.Problem()));

    QVERIFY2(ReadHostFile(disk.MountPoint() + '/' + to + file) == content, "the new name does not hold the bytes");
    // The suffix is left out on purpose: in the folder row Docs/Sub itself must be gone, not just
    // the file in it.
    QVERIFY2(!QFileInfo::exists(disk.MountPoint() + '/' + from), "the old name came back");
}

void TestPowerCutNames::failedFlushFailsTheRename_data()
{
    // The numbers rest on the order of the flushes, destination folder before source folder.
    // Swapping them in the rename would still pass, as both rows expect the same error, but the
    // row names would then be wrong.
    QTest::addColumn<int>("failingFlush");
    QTest::newRow("the destination folder's") << 1;
    QTest::newRow("the source folder's") << 2;
}

void TestPowerCutNames::failedFlushFailsTheRename()
{
    QFETCH(int, failingFlush);
    FaultFsMount disk;
    if (!disk.IsMounted())
        QSKIP(qPrintable(disk.Problem()));
    QVERIFY(QDir().mkpath(disk.BackingFolder() + "/Docs") && QDir().mkpath(disk.BackingFolder() + "/Other"));
    QVERIFY(WriteHostFile(disk.BackingFolder() + "/Docs/a.txt", "a"));
    QVERIFY2(disk.Remount(), qPrintable(disk.Problem()));
    auto root = DeviceRoot::Open(disk.MountPoint());
    QVERIFY(root);
    LinuxFileSystem fs(root.value());
    // Set after the device root is open and right before the rename, so that the count applies to
    // the rename's two flushes.
    QVERIFY2(disk.FailNth(FaultFsMount::Call::Fsync, failingFlush, EIO), qPrintable(disk.Problem()));
    const Status renamed = fs.RenameFile("\\Docs\\a.txt", "\\Other\\a.txt");
    QVERIFY(!renamed);
    // The rename itself is made; only the flush failed.
    QCOMPARE(renamed.error().kind, ErrorKind::NotOnMedium);
    // Read with no power cut in between: NotOnMedium means the file already stands under its new
    // name, so a caller must not treat this error as a rename that never happened.
    QVERIFY(ReadHostFile(disk.MountPoint() + "/Other/a.txt") == "a");
}

// A file moved into a folder just made is kept by the flushes of the move's two folders; the
// new folder's own name, only by a flush of its parent, here neither of the two.
void TestPowerCutNames::moveIntoNewFolderOutlivesACut()
{
    FaultFsMount disk;
    if (!disk.IsMounted())
        QSKIP(qPrintable(disk.Problem()));
    const QByteArray content = "the file's bytes";
    QVERIFY(QDir().mkpath(disk.BackingFolder() + "/Docs"));
    QVERIFY(WriteHostFile(disk.BackingFolder() + "/Docs/a.txt", content));
    QVERIFY2(disk.Remount(), qPrintable(disk.Problem()));

    auto root = DeviceRoot::Open(disk.MountPoint());
    QVERIFY(root);
    LinuxFileSystem fs(root.value());
    // The new folder's parent is the root, while the move below works between \Docs and \New.
    const Status made = fs.CreateFolder("\\New");
    QVERIFY2(made, qPrintable(made ? QString() : made.error().message));
    CopyRequest request;
    // With this purpose CopyFile must also take the source away, which the last check relies on.
    // The other fields keep their defaults, so no durability is asked for explicitly.
    request.purpose = CopyPurpose::Move;
    const auto moved = fs.CopyFile("\\Docs\\a.txt", "\\New\\a.txt", request);
    QVERIFY2(moved, qPrintable(moved ? QString() : moved.error().message));
    // A single cut after both calls puts the folder's name and the file's move to the test
    // together.
    QVERIFY2(disk.CutPower(), qPrintable(disk.Problem()));

    // This fails as well when \New itself is lost, because the file can't be opened then and reads
    // as empty.
    QVERIFY2(ReadHostFile(disk.MountPoint() + "/New/a.txt") == content, "the moved file is not in the new folder");
    QVERIFY2(!QFileInfo::exists(disk.MountPoint() + "/Docs/a.txt"), "the moved file is back in its old folder");
}

QTEST_GUILESS_MAIN(TestPowerCutNames)
#include "tst_powercutnames.moc"
