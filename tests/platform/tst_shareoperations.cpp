// SPDX-License-Identifier: GPL-3.0-or-later
// The device file system where part of the device is an sshfs share: a move within it, a
// file another program saves over a name on the server, and a connection that drops or goes
// silent in the middle of a copy. sshfs makes its inode numbers up per name and keeps what it
// last heard of a file for a while, so neither tells that the server now holds another file.
#include "support/HostFileBytes.h"
#include "support/ErrorKindNames.h"
#include "support/SshShare.h"

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "platform/IFileSystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <stdio.h>
#include <sys/stat.h>
#include <utime.h>

#include <memory>

namespace {

// Longer than any copy here takes through the loopback, and than the client's keep-alive
// (a probe a second, three missed) needs to find a silent network.
constexpr qint64 kFailsWithinMs = 20000;

// An old file, so that a new version saved over it differs in its time as well as its bytes.
bool WriteOld(const QString& path, const QByteArray& bytes)
{
    const utimbuf old{1577836800, 1577836800};
    return Write(path, bytes) && ::utime(QFile::encodeName(path).constData(), &old) == 0;
}

// What an editor on the server does: the new version written beside, then renamed over.
bool SaveOverOnServer(const QString& path, const QByteArray& bytes)
{
    const QString beside = path + QStringLiteral(".saving");
    return Write(beside, bytes)
           && ::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) == 0;
}

// The client looks at the file first, as a listing would, so that sshfs holds its status.
void LookAt(const QString& path)
{
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestShareOperations : public QObject {
    Q_OBJECT

private slots:
    void moveWithinTheShareLeavesOneName();
    void moveFromTheShareKeepsASourceSavedOverOnTheServer();
    void deleteKeepsAFileSavedOverOnTheServer();
    void connectionLostMidCopy_data();
    void connectionLostMidCopy();
};

// A device root holding the share ("mnt", the server writes it as "export") and a local folder.
struct ShareDevice {
    explicit ShareDevice(int delayMs = 0) : share(delayMs)
    {
        if (!share.IsMounted() || !QDir().mkpath(share.Folder() + QStringLiteral("/local")))
            return;
        if (auto root = DeviceRoot::Open(share.Folder()))
            fs = std::make_unique<LinuxFileSystem>(root.value());
    }
    QString Server(const QString& name) const { return share.ExportedFolder() + u'/' + name; }
    QString Client(const QString& name) const { return share.MountPoint() + u'/' + name; }
    QString Local(const QString& name) const { return share.Folder() + QStringLiteral("/local/") + name; }

    SshShare share;
    std::unique_ptr<LinuxFileSystem> fs;
};

// sshfs renames only without its no-replace flag, so the move links and unlinks, each name
// judged on its own: a name and its new link have different numbers there.
void TestShareOperations::moveWithinTheShareLeavesOneName()
{
    ShareDevice device;
    if (!device.fs)
        QSKIP(qPrintable(device.share.Problem()));
    QVERIFY(QDir().mkpath(device.Server("Sub")));
    QVERIFY(Write(device.Server("a.txt"), "moved"));
    CopyRequest request;
    request.purpose = CopyPurpose::Move;
    QVERIFY(device.fs->CopyFile("\\mnt\\a.txt", "\\mnt\\Sub\\a.txt", request));
    // An open file that loses its last name is hidden by the FUSE library until it is closed.
    QTRY_COMPARE_WITH_TIMEOUT(Entries(device.share.ExportedFolder()).join(" / "), QStringLiteral("Sub"), 5000);
    QCOMPARE(Entries(device.Server("Sub")), QStringList{"a.txt"});
    QCOMPARE(ReadAll(device.Server("Sub/a.txt")), QByteArray("moved"));
}

void TestShareOperations::moveFromTheShareKeepsASourceSavedOverOnTheServer()
{
    ShareDevice device;
    if (!device.fs)
        QSKIP(qPrintable(device.share.Problem()));
    const QByteArray first(4 << 20, 'o');
    QVERIFY(WriteOld(device.Server("a.bin"), first));
    LookAt(device.Client("a.bin"));

    CopyRequest request;
    request.purpose = CopyPurpose::Move;
    bool saved = false;
    request.progress = [&](qint64, qint64) {
        if (!saved)
            saved = SaveOverOnServer(device.Server("a.bin"), "the new version");
    };
    const Expected<FileIdentity> moved = device.fs->CopyFile("\\mnt\\a.bin", "\\local\\a.bin", request);
    QVERIFY(saved);
    QVERIFY(moved);
    QCOMPARE(ReadAll(device.Local("a.bin")), first);
    QCOMPARE(ReadAll(device.Server("a.bin")), QByteArray("the new version"));
}

void TestShareOperations::deleteKeepsAFileSavedOverOnTheServer()
{
    ShareDevice device;
    if (!device.fs)
        QSKIP(qPrintable(device.share.Problem()));
    QVERIFY(WriteOld(device.Server("b.txt"), "what the person saw"));
    auto opened = device.fs->OpenForReading("\\mnt\\b.txt");
    QVERIFY(opened);
    const Expected<FileStatus> seen = opened.value()->Status();
    QVERIFY(seen);
    opened.value().reset();

    QVERIFY(SaveOverOnServer(device.Server("b.txt"), "saved later on the server"));
    const Status deleted = device.fs->DeleteFile("\\mnt\\b.txt", seen.value().identity);
    QVERIFY(!deleted);
    QCOMPARE(deleted.error().kind, ErrorKind::Changed);
    QCOMPARE(ReadAll(device.Server("b.txt")), QByteArray("saved later on the server"));
    QCOMPARE(Entries(device.share.ExportedFolder()), QStringList{"b.txt"});
}

void TestShareOperations::connectionLostMidCopy_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("silent");  // the network goes quiet rather than the server away
    QTest::newRow("copy onto the share") << "\\local\\big.bin" << "\\mnt\\big.bin" << false << false;
    QTest::newRow("move onto the share") << "\\local\\big.bin" << "\\mnt\\big.bin" << true << false;
    QTest::newRow("move from the share") << "\\mnt\\big.bin" << "\\local\\big.bin" << true << false;
    QTest::newRow("copy onto a share gone silent") << "\\local\\big.bin" << "\\mnt\\big.bin" << false << true;
    QTest::newRow("move from a share gone silent") << "\\mnt\\big.bin" << "\\local\\big.bin" << true << true;
}

void TestShareOperations::connectionLostMidCopy()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(bool, move);
    QFETCH(bool, silent);
    ShareDevice device(silent ? 1 : 0);
    if (!device.fs)
        QSKIP(qPrintable(device.share.Problem()));
    const bool fromShare = source.startsWith("\\mnt");
    const QString sourceHost = fromShare ? device.Server("big.bin") : device.Local("big.bin");
    const QByteArray bytes(64 << 20, 'b');
    QVERIFY(Write(sourceHost, bytes));

    CopyRequest request;
    request.purpose = move ? CopyPurpose::Move : CopyPurpose::Copy;
    bool tried = false, lost = false;
    request.progress = [&](qint64 done, qint64) {
        if (!tried && done > 0) {
            tried = true;
            lost = silent ? device.share.StallConnection() : device.share.DropConnection();
        }
    };
    QElapsedTimer timer;
    timer.start();
    const Expected<FileIdentity> copied = device.fs->CopyFile(source, destination, request);
    const qint64 took = timer.elapsed();
    QVERIFY(lost);
    const QString destinationHost = fromShare ? device.Local("big.bin") : device.Server("big.bin");
    QVERIFY2(!copied, qPrintable(QStringLiteral("reported done; the destination holds %1 of %2 bytes")
                                     .arg(QFileInfo(destinationHost).size()).arg(bytes.size())));
    QVERIFY2(took < kFailsWithinMs, qPrintable(QStringLiteral("failed after %1 ms").arg(took)));

    // The source whole where it was; nothing under the destination's name, on either side.
    QCOMPARE(ReadAll(sourceHost), bytes);
    QVERIFY(!QFile::exists(destinationHost));
    const QStringList local = Entries(device.Local(QString()));
    QCOMPARE(local, fromShare ? QStringList() : QStringList{"big.bin"});
}

QTEST_GUILESS_MAIN(TestShareOperations)
#include "tst_shareoperations.moc"
