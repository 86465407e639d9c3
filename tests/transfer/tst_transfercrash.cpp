#include "support/TempDevice.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTest>

#include <signal.h>

namespace {

constexpr int kMiB = 1 << 20;

QByteArray Digest(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

}  // namespace

// A paste killed with SIGKILL in the middle of its copy: the source stays whole and the
// destination is either as it was or whole, never partial.
class TestTransferCrash : public QObject {
    Q_OBJECT

private slots:
    void killedMidCopy_data();
    void killedMidCopy();
};

void TestTransferCrash::killedMidCopy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("replacing");
    QTest::newRow("move to a new name") << "cut" << false;
    QTest::newRow("move over an existing file") << "cut" << true;
    QTest::newRow("replacing copy") << "copy" << true;
}

void TestTransferCrash::killedMidCopy()
{
    QFETCH(QString, kind);
    QFETCH(bool, replacing);
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Src"));
    QVERIFY(d.MakeFolder("Dst"));
    QByteArray big(64 * kMiB, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); i += 4096)
        big[i] = char(i / 4096);
    QVERIFY(d.MakeFile("Src/big.bin", big));
    const QByteArray old = "old content";
    if (replacing)
        QVERIFY(d.MakeFile("Dst/big.bin", old));

    QProcess paste;
    paste.start(KORVEL_PASTE, {d.HostRoot(), "\\Dst\\", "big.bin", "\\Src\\big.bin", kind});
    QVERIFY(paste.waitForStarted());
    // The first block is written: the copy is under way.
    while (!paste.canReadLine())
        QVERIFY2(paste.waitForReadyRead(30000), "the paste never reported a block");
    QCOMPARE(paste.readLine().trimmed(), QByteArray("progress"));
    QVERIFY(::kill(pid_t(paste.processId()), SIGKILL) == 0);
    QVERIFY(paste.waitForFinished(30000));
    QCOMPARE(paste.exitStatus(), QProcess::CrashExit);

    QCOMPARE(Digest(d.Content("Src/big.bin")), Digest(big));
    QCOMPARE(d.HostEntries("Dst"), replacing ? QStringList{"big.bin"} : QStringList{});
    if (replacing)
        QCOMPARE(d.Content("Dst/big.bin"), old);
}

QTEST_GUILESS_MAIN(TestTransferCrash)
#include "tst_transfercrash.moc"
