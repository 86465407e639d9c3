// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultFsMount.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "support/ErrorKindNames.h"
#include "support/Pattern.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <memory>

namespace {

bool WriteHostFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace

// The device file system's copies and shortcuts over a disk that loses power the moment one returns.
class TestPowerCutCopy : public QObject {
    Q_OBJECT

private slots:
    void copyOutlivesACut_data();
    void copyOutlivesACut();
    void failedFlushFailsTheCopy_data();
    void failedFlushFailsTheCopy();
    void shortcutOutlivesACut_data();
    void shortcutOutlivesACut();
};

void TestPowerCutCopy::copyOutlivesACut_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<bool>("onMedium");
    QTest::newRow("replacing an old file") << true << false;
    QTest::newRow("new file asked to be on the medium") << false << true;
    QTest::newRow("new file, cached") << false << false;
}

void TestPowerCutCopy::copyOutlivesACut()
{
    QFETCH(bool, replacing);
    QFETCH(bool, onMedium);
    FaultFsMount disk;
    if (!disk.IsMounted())
        QSKIP(qPrintable(disk.Problem()));
    const QByteArray oldContent = "old content";
    const QByteArray newContent = Pattern(300000, 7);
    QVERIFY(QDir().mkpath(disk.BackingFolder() + "/Src") && QDir().mkpath(disk.BackingFolder() + "/Dst"));
    QVERIFY(WriteHostFile(disk.BackingFolder() + "/Src/photo.jpg", newContent));
    if (replacing)
        QVERIFY(WriteHostFile(disk.BackingFolder() + "/Dst/photo.jpg", oldContent));
    QVERIFY2(disk.Remount(), qPrintable(disk.Problem()));

    auto root = DeviceRoot::Open(disk.MountPoint());
    QVERIFY(root);
    LinuxFileSystem fs(root.value());
    CopyRequest request;
    request.ifExists = replacing ? IfExists::Replace : IfExists::Fail;
    request.durability = onMedium ? Durability::OnMedium : Durability::Cached;
    const auto copied = fs.CopyFile("\\Src\\photo.jpg", "\\Dst\\photo.jpg", request);
    QVERIFY2(copied, qPrintable(copied ? QString() : copied.error().message));
    QVERIFY2(disk.CutPower(), qPrintable(disk.Problem()));

    const QString destination = disk.MountPoint() + "/Dst/photo.jpg";
    const QStringList left = QDir(disk.MountPoint() + "/Dst").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QFile file(destination);
    const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!replacing && !onMedium) {
        // Nothing was promised but this: no part of a file, and no temporary one.
        QVERIFY(left.isEmpty() || (left == QStringList{"photo.jpg"} && after == newContent));
        return;
    }
    // A replacing copy is flushed before it replaces; once it has said so, the new file is
    // the one on the disk, whole, and nothing else is left.
    QCOMPARE(left, QStringList{"photo.jpg"});
    QVERIFY2(after == newContent, after == oldContent ? "the old content came back" : "neither old nor new content");
}

void TestPowerCutCopy::failedFlushFailsTheCopy_data()
{
    QTest::addColumn<int>("failingFlush");
    QTest::addColumn<ErrorKind>("kind");
    QTest::newRow("the copy's") << 1 << ErrorKind::Io;
    // The copy has taken its name by then; only the name is not yet safe.
    QTest::newRow("its folder's") << 2 << ErrorKind::NotOnMedium;
}

void TestPowerCutCopy::failedFlushFailsTheCopy()
{
    QFETCH(int, failingFlush);
    QFETCH(ErrorKind, kind);
    FaultFsMount disk;
    if (!disk.IsMounted())
        QSKIP(qPrintable(disk.Problem()));
    QVERIFY(QDir().mkpath(disk.BackingFolder() + "/Dst"));
    QVERIFY(WriteHostFile(disk.BackingFolder() + "/photo.jpg", "new content"));
    QVERIFY(WriteHostFile(disk.BackingFolder() + "/Dst/photo.jpg", "old content"));
    QVERIFY2(disk.Remount(), qPrintable(disk.Problem()));
    auto root = DeviceRoot::Open(disk.MountPoint());
    QVERIFY(root);
    LinuxFileSystem fs(root.value());
    QVERIFY2(disk.FailNth(FaultFsMount::Call::Fsync, failingFlush, EIO), qPrintable(disk.Problem()));
    const auto copied = fs.CopyFile("\\photo.jpg", "\\Dst\\photo.jpg", IfExists::Replace);
    QVERIFY(!copied);
    QCOMPARE(copied.error().kind, kind);
}


void TestPowerCutCopy::shortcutOutlivesACut_data()
{
    QTest::addColumn<bool>("replacing");
    QTest::newRow("a new shortcut") << false;
    QTest::newRow("replacing an old shortcut") << true;
}

// A shortcut is written whole and flushed before it is published; once it is reported made,
// a cut must not take it back.
void TestPowerCutCopy::shortcutOutlivesACut()
{
    QFETCH(bool, replacing);
    FaultFsMount disk;
    if (!disk.IsMounted())
        QSKIP(qPrintable(disk.Problem()));
    QVERIFY(QDir().mkpath(disk.BackingFolder() + "/Docs"));
    QVERIFY(WriteHostFile(disk.BackingFolder() + "/Docs/a.txt", "a"));
    if (replacing)
        QVERIFY(WriteHostFile(disk.BackingFolder() + "/Docs/a.lnk", "old"));
    QVERIFY2(disk.Remount(), qPrintable(disk.Problem()));

    auto root = DeviceRoot::Open(disk.MountPoint());
    QVERIFY(root);
    LinuxFileSystem fs(root.value());
    const QString target = QStringLiteral("\"\\Docs\\a.txt\"");
    const Status made = fs.CreateShortcut("\\Docs\\a.lnk", target, replacing ? IfExists::Replace : IfExists::Fail);
    QVERIFY2(made, qPrintable(made ? QString() : made.error().message));
    QVERIFY2(disk.CutPower(), qPrintable(disk.Problem()));

    QFile file(disk.MountPoint() + "/Docs/a.lnk");
    QVERIFY2(file.open(QIODevice::ReadOnly), "the shortcut is gone");
    QCOMPARE(file.readAll(), (QString::number(target.size()) + u'#' + target).toUtf8());
    QCOMPARE(QDir(disk.MountPoint() + "/Docs").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"a.lnk", "a.txt"}));
}
QTEST_GUILESS_MAIN(TestPowerCutCopy)
#include "tst_powercutcopy.moc"
