// SPDX-License-Identifier: GPL-3.0-or-later
// The network share that the share tests and benches stand on: that it is one (a FUSE mount
// over ssh, through the delay line where asked), that both sides see each other's writes, and
// that a dropped connection makes calls fail rather than wait.
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "support/HostFileBytes.h"
#include "support/SshShare.h"
#include "support/TempDevice.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr long kFuseMagic = 0x65735546;

}  // namespace

class TestSshShare : public QObject {
    Q_OBJECT

private slots:
    void bothSidesSeeEachOthersWrites_data();
    void bothSidesSeeEachOthersWrites();
    void droppedConnectionFailsCalls();
    void deviceOnTheShareIsToldFromALocalOne();
};

void TestSshShare::bothSidesSeeEachOthersWrites_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("direct") << 0;
    QTest::newRow("through a 10 ms delay line") << 10;
}

void TestSshShare::bothSidesSeeEachOthersWrites()
{
    QFETCH(int, delayMs);
    SshShare share(delayMs);
    if (!share.IsMounted())
        QSKIP(qPrintable(share.Problem()));
    struct statfs info;
    QCOMPARE(::statfs(QFile::encodeName(share.MountPoint()).constData(), &info), 0);
    QCOMPARE(long(info.f_type), kFuseMagic);

    const QByteArray served(300000, 's');
    QVERIFY(Write(share.ExportedFolder() + "/served.bin", served));
    QCOMPARE(ReadAll(share.MountPoint() + "/served.bin"), served);

    const QByteArray sent = QByteArray("written by a client\n").repeated(5000);
    QVERIFY(Write(share.MountPoint() + "/sent.txt", sent));
    QVERIFY(QDir(share.MountPoint()).rename("sent.txt", "Sent Again.txt"));
    QCOMPARE(ReadAll(share.ExportedFolder() + "/Sent Again.txt"), sent);
    QVERIFY(!QFile::exists(share.ExportedFolder() + "/sent.txt"));
}

void TestSshShare::droppedConnectionFailsCalls()
{
    SshShare share(5);
    if (!share.IsMounted())
        QSKIP(qPrintable(share.Problem()));
    QVERIFY(Write(share.ExportedFolder() + "/here.txt", "here"));
    QCOMPARE(ReadAll(share.MountPoint() + "/here.txt"), QByteArray("here"));

    QVERIFY(share.DropConnection());
    QTRY_VERIFY_WITH_TIMEOUT(!share.ClientRunning(), 20000);
    // sshfs unmounts as it ends; a mount left behind answers that it has no connection.
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(share.MountPoint() + "/here.txt").constData(), &st), -1);
    QVERIFY2(errno == ENOENT || errno == ENOTCONN, strerror(errno));
}

// Work of many look-ups asks them at once only where each is a round trip.
void TestSshShare::deviceOnTheShareIsToldFromALocalOne()
{
    TempDevice local;
    QVERIFY(local.IsValid());
    QVERIFY(!local.Fs().LookupsAreRoundTrips());

    SshShare share;
    if (!share.IsMounted())
        QSKIP(qPrintable(share.Problem()));
    auto root = DeviceRoot::Open(share.MountPoint());
    QVERIFY(root.ok());
    QVERIFY(LinuxFileSystem(root.value()).LookupsAreRoundTrips());
}

QTEST_GUILESS_MAIN(TestSshShare)
#include "tst_sshshare.moc"
