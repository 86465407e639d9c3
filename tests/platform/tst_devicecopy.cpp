// SPDX-License-Identifier: GPL-3.0-or-later
#include "FsOpRunner.h"
#include "support/ErrorKindNames.h"
#include "support/Pattern.h"
#include "support/TempDevice.h"

#include <QTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Blocks of data in a file: offset and length of each.
using Blocks = QList<QPair<qint64, qint64>>;

// A file of that length whose only data is the blocks given; the rest is holes.
bool MakeSparseFile(const QString& hostPath, qint64 length, const Blocks& data)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(length))
        return false;
    for (const auto& [offset, size] : data) {
        if (!file.seek(offset) || file.write(Pattern(int(size), char(offset >> 16))) != size)
            return false;
    }
    return file.flush();
}

// The bytes a host file takes on its medium.
qint64 Allocated(const QString& hostPath)
{
    struct stat st {};
    ::stat(QFile::encodeName(hostPath).constData(), &st);
    return qint64(st.st_blocks) * 512;
}

struct timespec ModificationTime(const QString& hostPath)
{
    struct stat st {};
    ::lstat(QFile::encodeName(hostPath).constData(), &st);
    return st.st_mtim;
}

}  // namespace

// Copies: exclusive creates, replacing only once the new content is whole, the refusals, and
// failures midway that must leave the old destination as it was and nothing behind.
class TestDeviceCopy : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copiesContentModeAndTime_data();
    void copiesContentModeAndTime();
    void refusesAndChangesNothing_data();
    void refusesAndChangesNothing();
    void replacesALinkNotItsTarget();
    void diskFullKeepsOldDestination();
    void diskFullLeavesNoPartialNewFile();
    void failedKernelCopyKeepsOldDestination();
    void hiddenTemporaryWhereUnnamedFilesAreRefused();
    void reportsProgressAndCancels();
    void keepsHoles_data();
    void keepsHoles();
    void flushesOnlyWhenReplacingOrAsked_data();
    void flushesOnlyWhenReplacingOrAsked();
    void openFolderRefusesLinks();

private:
    bool MountTinyCard();

    std::unique_ptr<TempDevice> m_device;
    QString m_mounted;
};

void TestDeviceCopy::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Src"));
    QVERIFY(d.MakeFolder("Dst/Sub"));
    QVERIFY(d.MakeFile("Src/photo.jpg", Pattern(70000, 1)));
    QVERIFY(d.MakeFile("Dst/old.jpg", "old content"));
    QVERIFY(d.MakeFile("Dst/locked.jpg", "locked content"));
    QVERIFY(d.SetMode("Dst/locked.jpg", 0444));
    QVERIFY(d.MakeHardLink("Src/photo.jpg", "Dst/twin.jpg"));
    QVERIFY(d.MakeLink("Dst/dangling.jpg", "nowhere"));
    QVERIFY(d.MakeLink("Dst/SubLink", "Sub"));
    QVERIFY(d.MakeFifo("Src/pipe"));
}

void TestDeviceCopy::cleanup()
{
    if (!m_mounted.isEmpty())
        ::umount2(QFile::encodeName(m_mounted).constData(), MNT_DETACH);
    m_mounted.clear();
    m_device.reset();
}

bool TestDeviceCopy::MountTinyCard()
{
    const QString card = m_device->HostPath("Card");
    if (!m_device->MakeFolder("Card")
        || ::mount("tmpfs", QFile::encodeName(card).constData(), "tmpfs", 0, "size=256k,nr_inodes=32") != 0)
        return false;
    m_mounted = card;
    return true;
}

void TestDeviceCopy::copiesContentModeAndTime_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("ifExists");
    QTest::addColumn<QString>("hostResult");

    QTest::newRow("new file, fail-if-exists") << "\\Dst\\new.jpg" << int(IfExists::Fail) << "Dst/new.jpg";
    QTest::newRow("new file, replace") << "\\Dst\\new.jpg" << int(IfExists::Replace) << "Dst/new.jpg";
    QTest::newRow("folder in another case") << "\\DST\\sub\\New.jpg" << int(IfExists::Fail) << "Dst/Sub/New.jpg";
    QTest::newRow("replace keeps the existing name's case") << "\\dst\\OLD.JPG" << int(IfExists::Replace)
                                                            << "Dst/old.jpg";
}

void TestDeviceCopy::copiesContentModeAndTime()
{
    QFETCH(QString, destination);
    QFETCH(int, ifExists);
    QFETCH(QString, hostResult);
    TempDevice& d = *m_device;
    QVERIFY(d.SetMode("Src/photo.jpg", 0640));
    const struct timespec old{1000000000, 123456789};
    const struct timespec times[2] = {old, old};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(d.HostPath("Src/photo.jpg")).constData(), times, 0) == 0);

    const auto copied = d.Fs().CopyFile("\\src\\PHOTO.jpg", destination, IfExists(ifExists));
    QVERIFY2(copied, qPrintable(copied ? QString() : copied.error().message));
    QCOMPARE(d.Content(hostResult), Pattern(70000, 1));
    QCOMPARE(d.Mode(hostResult), mode_t(0640));
    QCOMPARE(ModificationTime(d.HostPath(hostResult)).tv_sec, old.tv_sec);
    QCOMPARE(ModificationTime(d.HostPath(hostResult)).tv_nsec, old.tv_nsec);
    QVERIFY(!d.HostEntries("Dst").join(' ').contains(".korvel"));
}

void TestDeviceCopy::refusesAndChangesNothing_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("ifExists");
    QTest::addColumn<ErrorKind>("kind");

    const int fail = int(IfExists::Fail);
    const int replace = int(IfExists::Replace);
    QTest::newRow("fail-if-exists, same name") << "\\Src\\photo.jpg" << "\\Dst\\old.jpg" << fail
                                               << ErrorKind::AlreadyExists;
    QTest::newRow("fail-if-exists, other case") << "\\Src\\photo.jpg" << "\\Dst\\OLD.jpg" << fail
                                                << ErrorKind::AlreadyExists;
    QTest::newRow("fail-if-exists, dangling link") << "\\Src\\photo.jpg" << "\\Dst\\dangling.jpg" << fail
                                                   << ErrorKind::AlreadyExists;
    QTest::newRow("read-only destination, as root") << "\\Src\\photo.jpg" << "\\Dst\\locked.jpg" << replace
                                                    << ErrorKind::ReadOnly;
    QTest::newRow("onto itself") << "\\Src\\photo.jpg" << "\\Src\\photo.jpg" << replace << ErrorKind::SameFile;
    QTest::newRow("onto itself, other case") << "\\Src\\photo.jpg" << "\\SRC\\Photo.JPG" << replace
                                             << ErrorKind::SameFile;
    QTest::newRow("onto a hard-linked twin") << "\\Src\\photo.jpg" << "\\Dst\\twin.jpg" << replace
                                             << ErrorKind::SameFile;
    QTest::newRow("onto a folder") << "\\Src\\photo.jpg" << "\\Dst\\Sub" << replace << ErrorKind::NotAFile;
    QTest::newRow("onto a link listed as a folder") << "\\Src\\photo.jpg" << "\\Dst\\sublink" << replace
                                                    << ErrorKind::NotAFile;
    QTest::newRow("onto the root") << "\\Src\\photo.jpg" << "\\" << replace << ErrorKind::NotAFile;
    QTest::newRow("source vanished") << "\\Src\\gone.jpg" << "\\Dst\\old.jpg" << replace << ErrorKind::NotFound;
    QTest::newRow("source is a FIFO") << "\\Src\\pipe" << "\\Dst\\old.jpg" << replace << ErrorKind::NotAFile;
    QTest::newRow("source is a folder") << "\\Dst\\Sub" << "\\Dst\\old.jpg" << replace << ErrorKind::NotAFile;
    QTest::newRow("destination folder missing") << "\\Src\\photo.jpg" << "\\None\\a.jpg" << replace
                                                << ErrorKind::NotFound;
    QTest::newRow("destination leaves the root") << "\\Src\\photo.jpg" << "\\Dst\\..\\..\\a.jpg" << replace
                                                 << ErrorKind::BadName;
}

void TestDeviceCopy::refusesAndChangesNothing()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(int, ifExists);
    TempDevice& d = *m_device;
    const QStringList before = d.HostEntries("Dst");
    const auto copied = d.Fs().CopyFile(source, destination, IfExists(ifExists));
    QVERIFY(!copied);
    QTEST(copied.error().kind, "kind");
    QCOMPARE(d.HostEntries("Dst"), before);
    QCOMPARE(d.Content("Src/photo.jpg"), Pattern(70000, 1));
    QCOMPARE(d.Content("Dst/old.jpg"), QByteArray("old content"));
    QCOMPARE(d.Content("Dst/locked.jpg"), QByteArray("locked content"));
    QVERIFY(QFileInfo(d.HostPath("Dst/SubLink")).isSymLink());
}

void TestDeviceCopy::replacesALinkNotItsTarget()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeLink("Dst/link.jpg", "old.jpg"));
    QVERIFY(d.Fs().CopyFile("\\Src\\photo.jpg", "\\Dst\\link.jpg", IfExists::Replace));
    QCOMPARE(d.Content("Dst/old.jpg"), QByteArray("old content"));
    QCOMPARE(d.Content("Dst/link.jpg"), Pattern(70000, 1));
    QVERIFY(QFileInfo(d.HostPath("Dst/link.jpg")).isFile() && !QFileInfo(d.HostPath("Dst/link.jpg")).isSymLink());
}

void TestDeviceCopy::diskFullKeepsOldDestination()
{
    TempDevice& d = *m_device;
    if (!MountTinyCard())
        QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    QVERIFY(d.MakeFile("Card/old.bin", Pattern(100000, 5)));
    QVERIFY(d.MakeFile("Src/big.bin", Pattern(200000, 9)));
    const auto copied = d.Fs().CopyFile("\\Src\\big.bin", "\\Card\\old.bin", IfExists::Replace);
    QVERIFY(!copied);
    QCOMPARE(copied.error().kind, ErrorKind::NoSpace);
    QCOMPARE(d.Content("Card/old.bin"), Pattern(100000, 5));
    QCOMPARE(d.HostEntries("Card"), QStringList{"old.bin"});
}

void TestDeviceCopy::diskFullLeavesNoPartialNewFile()
{
    TempDevice& d = *m_device;
    if (!MountTinyCard())
        QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    QVERIFY(d.MakeFile("Src/huge.bin", Pattern(400000, 3)));
    const auto copied = d.Fs().CopyFile("\\Src\\huge.bin", "\\Card\\huge.bin", IfExists::Fail);
    QVERIFY(!copied);
    QCOMPARE(copied.error().kind, ErrorKind::NoSpace);
    QCOMPARE(d.HostEntries("Card"), QStringList{});
    // The space is given back: a file that fits goes in afterwards.
    QVERIFY(d.Fs().CopyFile("\\Src\\photo.jpg", "\\Card\\photo.jpg", IfExists::Fail));
}

void TestDeviceCopy::failedKernelCopyKeepsOldDestination()
{
    TempDevice& d = *m_device;
    // The second kernel copy call fails after the first moved every byte.
    const QString result = RunFsOpWithFault("copy_file_range:error=EIO:when=2",
                                            {d.HostRoot(), "copy", "\\Src\\photo.jpg", "\\Dst\\old.jpg", "replace"});
    if (result.isEmpty())
        QSKIP("strace is not available to make the copy fail");
    QVERIFY2(result.startsWith(u"Io:"), qPrintable(result));
    QCOMPARE(d.Content("Dst/old.jpg"), QByteArray("old content"));
    QVERIFY(!d.HostEntries("Dst").join(' ').contains(".korvel"));
}

void TestDeviceCopy::hiddenTemporaryWhereUnnamedFilesAreRefused()
{
    TempDevice& d = *m_device;
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to refuse unnamed files");
    // Refuses the open of the unnamed file in the destination folder, as some hosts do. It is
    // the first open there when the name is found at once; a new name is first looked for in
    // the folder's entries.
    const auto refusingOpen = [&](int when) {
        return QStringList{"strace", "-f", "-qq", "-o", "/dev/null", "-P", d.HostPath("Dst"), "-e",
                           QString("inject=openat:error=EOPNOTSUPP:when=%1").arg(when)};
    };
    const QString replaced
        = RunFsOp(refusingOpen(1), {d.HostRoot(), "copy", "\\Src\\photo.jpg", "\\Dst\\old.jpg", "replace"});
    if (replaced.isEmpty())
        QSKIP("cannot run the copy under strace here");
    QCOMPARE(replaced, QString("ok"));
    QCOMPARE(RunFsOp(refusingOpen(2), {d.HostRoot(), "copy", "\\Src\\photo.jpg", "\\Dst\\new.jpg", "fail"}),
             QString("ok"));
    QCOMPARE(RunFsOp(refusingOpen(1), {d.HostRoot(), "copy", "\\Src\\photo.jpg", "\\Dst\\new.jpg", "fail"}),
             QString("AlreadyExists: \"new.jpg\" already exists"));
    QCOMPARE(d.Content("Dst/old.jpg"), Pattern(70000, 1));
    QCOMPARE(d.Content("Dst/new.jpg"), Pattern(70000, 1));
    QVERIFY(!d.HostEntries("Dst").join(' ').contains(".korvel"));
}

void TestDeviceCopy::reportsProgressAndCancels()
{
    TempDevice& d = *m_device;
    const QByteArray big = Pattern(40 << 20, 3);
    QVERIFY(d.MakeFile("Src/big.bin", big));
    QList<qint64> done;
    CopyRequest request;
    request.ifExists = IfExists::Replace;
    request.progress = [&](qint64 bytes, qint64 total) {
        done.append(bytes);
        QCOMPARE(total, qint64(big.size()));
    };
    QVERIFY(d.Fs().CopyFile("\\Src\\big.bin", "\\Dst\\new.bin", request));
    QVERIFY(done.size() > 1);
    QVERIFY(std::is_sorted(done.begin(), done.end()));
    QCOMPARE(done.last(), qint64(big.size()));

    // Cancelled after the first block: the old destination stays, nothing is left behind.
    std::atomic<bool> cancel{false};
    request.cancel = &cancel;
    request.progress = [&](qint64, qint64) { cancel = true; };
    const auto cancelled = d.Fs().CopyFile("\\Src\\big.bin", "\\Dst\\old.jpg", request);
    QVERIFY(!cancelled);
    QCOMPARE(cancelled.error().kind, ErrorKind::Cancelled);
    QCOMPARE(d.Content("Dst/old.jpg"), QByteArray("old content"));
    QVERIFY(!d.HostEntries("Dst").join(' ').contains(".korvel"));
}

void TestDeviceCopy::keepsHoles_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<Blocks>("data");
    QTest::addColumn<bool>("fromElsewhere");  // the source on a file system of its own

    const qint64 k = 1024, m = 1024 * 1024;
    const Blocks twoBlocks{{0, 64 * k}, {4 * m, 64 * k}};
    QTest::newRow("data, a hole, data, a hole at the end") << 8 * m << twoBlocks << false;
    QTest::newRow("a hole at the start") << 6 * m + 64 * k << Blocks{{6 * m, 64 * k}} << false;
    QTest::newRow("nothing but a hole") << 1 * m << Blocks{} << false;
    QTest::newRow("from another file system") << 8 * m << twoBlocks << true;
}

// A sparse file's copy has its content and takes no more room than its data.
void TestDeviceCopy::keepsHoles()
{
    QFETCH(qint64, length);
    QFETCH(Blocks, data);
    QFETCH(bool, fromElsewhere);
    TempDevice& d = *m_device;
    if (fromElsewhere && !MountTinyCard())
        QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    const QString source = fromElsewhere ? "Card/sparse.bin" : "Src/sparse.bin";
    QVERIFY(MakeSparseFile(d.HostPath(source), length, data));
    qint64 dataBytes = 0;
    for (const auto& block : data)
        dataBytes += block.second;
    const qint64 slack = 64 * 1024;
    if (Allocated(d.HostPath(source)) > dataBytes + slack)
        QSKIP("the temporary folder's file system keeps no holes");

    const auto copied = d.Fs().CopyFile("\\" + QString(source).replace(u'/', u'\\'), "\\Dst\\sparse.bin",
                                        IfExists::Fail);
    QVERIFY2(copied, qPrintable(copied ? QString() : copied.error().message));
    QCOMPARE(QFileInfo(d.HostPath("Dst/sparse.bin")).size(), length);
    QVERIFY(d.Content("Dst/sparse.bin") == d.Content(source));
    const qint64 allocated = Allocated(d.HostPath("Dst/sparse.bin"));
    QVERIFY2(allocated <= dataBytes + slack,
             qPrintable(QString("%1 bytes allocated for %2 of data").arg(allocated).arg(dataBytes)));
}

void TestDeviceCopy::flushesOnlyWhenReplacingOrAsked_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("ifExists");
    QTest::addColumn<QString>("durability");
    QTest::addColumn<int>("flushes");
    QTest::newRow("new name, as cp: no flush") << "\\Dst\\new.jpg" << "fail" << "cached" << 0;
    // The copy, then the folder that holds its new name.
    QTest::newRow("new name, for a move: flushed") << "\\Dst\\new.jpg" << "fail" << "onmedium" << 2;
    QTest::newRow("replacing: always flushed") << "\\Dst\\old.jpg" << "replace" << "cached" << 2;
}

void TestDeviceCopy::flushesOnlyWhenReplacingOrAsked()
{
    QFETCH(QString, destination);
    QFETCH(QString, ifExists);
    QFETCH(QString, durability);
    TempDevice& d = *m_device;
    const QString trace = d.HostPath("trace.txt");
    const QString result = RunFsOp({"strace", "-f", "-qq", "-e", "trace=fsync,fdatasync", "-o", trace},
                                   {d.HostRoot(), "copy", "\\Src\\photo.jpg", destination, ifExists, durability});
    if (result.isEmpty() || QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("cannot trace the copy with strace here");
    QCOMPARE(result, QString("ok"));
    QTEST(int(d.Content("trace.txt").count("fsync(")), "flushes");
}

void TestDeviceCopy::openFolderRefusesLinks()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("Dst/Sub/inner.txt", "inner"));
    QVERIFY(d.MakeLink("Via", "Dst"));
    QCOMPARE(d.Fs().OpenFolder("\\Via\\Sub\\").error().kind, ErrorKind::NotFound);
    QCOMPARE(d.Fs().OpenFolder("\\Dst\\SubLink\\").error().kind, ErrorKind::NotFound);
    auto open = d.Fs().OpenFolder("\\dst\\");
    QVERIFY(open);
    IOpenFolder& folder = *open.value();
    QCOMPARE(folder.RemoveFolder("SubLink").error().kind, ErrorKind::NotAFolder);
    QCOMPARE(folder.DeleteFile("locked.jpg").error().kind, ErrorKind::ReadOnly);
    QCOMPARE(folder.DeleteFile("Sub").error().kind, ErrorKind::NotAFile);
    QCOMPARE(folder.RemoveFolder("Sub").error().kind, ErrorKind::NotEmpty);
    // A subfolder opens beside the folder, never through a link, and its identity tells it
    // from the folder and finds it again by its path.
    QVERIFY(!folder.OpenSubfolder("SubLink"));
    QVERIFY(!folder.OpenSubfolder("old.jpg"));
    auto sub = folder.OpenSubfolder("Sub");
    QVERIFY(sub);
    QCOMPARE(sub.value()->ReadEntries().value().size(), 1);
    auto again = d.Fs().OpenFolder("\\Dst\\Sub\\");
    QVERIFY(again);
    QVERIFY(sub.value()->Identity().value() == again.value()->Identity().value());
    QVERIFY(sub.value()->Identity().value() != folder.Identity().value());
    QVERIFY(folder.DeleteFile("SubLink"));
    QCOMPARE(d.Content("Dst/Sub/inner.txt"), QByteArray("inner"));
    QVERIFY(folder.DeleteFile("dangling.jpg"));
    auto entries = folder.ReadEntries();
    QVERIFY(entries);
    QStringList names;
    for (const FindEntry& entry : entries.value())
        names.append(entry.name);
    names.sort();
    QCOMPARE(names, (QStringList{"Sub", "locked.jpg", "old.jpg", "twin.jpg"}));
}

QTEST_GUILESS_MAIN(TestDeviceCopy)
#include "tst_devicecopy.moc"
