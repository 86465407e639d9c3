#include "support/TempDevice.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <signal.h>

#include <cstdio>

namespace {

constexpr int kMiB = 1 << 20;

QByteArray Digest(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

}  // namespace

// A paste killed with SIGKILL in the middle of its copy: the source stays whole and the
// destination is either as it was or whole, never partial. And what makes that so for a move:
// its copy is flushed to the medium before the source goes, where a plain copy is not.
class TestTransferCrash : public QObject {
    Q_OBJECT

private slots:
    void killedMidCopy_data();
    void killedMidCopy();
    void moveFlushesBeforeItDeletes_data();
    void moveFlushesBeforeItDeletes();
    void sourceSavedOverMidCopyStays();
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

void TestTransferCrash::moveFlushesBeforeItDeletes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("calls");
    QTest::newRow("paste of a cut file: flush, then delete") << "cut" << "fsync unlink";
    QTest::newRow("paste of a copied file: neither") << "copy" << "";
}

void TestTransferCrash::moveFlushesBeforeItDeletes()
{
    QFETCH(QString, kind);
    QFETCH(QString, calls);
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to trace the paste");
    QVERIFY(d.MakeFolder("Src"));
    QVERIFY(d.MakeFolder("Dst"));
    QVERIFY(d.MakeFile("Src/a.txt", "content"));
    const QString trace = d.HostPath("trace.txt");
    QProcess paste;
    // The leak checker of a sanitizer build cannot run under a tracer.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
    paste.setProcessEnvironment(environment);
    paste.start("strace", {"-f", "-qq", "-e", "trace=fsync,fdatasync,unlink,unlinkat", "-o", trace, KORVEL_PASTE,
                           d.HostRoot(), "\\Dst\\", "a.txt", "\\Src\\a.txt", kind});
    QVERIFY(paste.waitForFinished(60000));
    QVERIFY(paste.readAllStandardOutput().endsWith("ok\n"));
    QStringList seen;
    for (const QByteArray& line : d.Content("trace.txt").split('\n')) {
        if (line.contains("fsync("))
            seen.append("fsync");
        else if (line.contains("a.txt\"") && line.contains("unlink"))
            seen.append("unlink");
    }
    QCOMPARE(seen.join(' '), calls);
    QCOMPARE(d.Content("Dst/a.txt"), QByteArray("content"));
}

// Another program saves a new version over the source of a cut paste while the paste copies
// it (written beside it, renamed over it): the new version stays, and the copy is whole.
void TestTransferCrash::sourceSavedOverMidCopyStays()
{
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Src"));
    QVERIFY(d.MakeFolder("Dst"));
    QByteArray big(40 * kMiB, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); i += 4096)
        big[i] = char(i / 4096);
    QVERIFY(d.MakeFile("Src/big.bin", big));

    QProcess paste;
    paste.start(KORVEL_PASTE, {d.HostRoot(), "\\Dst\\", "big.bin", "\\Src\\big.bin", "cut", "hold"});
    QVERIFY(paste.waitForStarted());
    while (!paste.canReadLine())
        QVERIFY2(paste.waitForReadyRead(30000), "the paste never reported a block");
    QCOMPARE(paste.readLine().trimmed(), QByteArray("progress"));
    QVERIFY(d.MakeFile("Src/big.bin.saving", "new version"));
    QVERIFY(std::rename(qPrintable(d.HostPath("Src/big.bin.saving")), qPrintable(d.HostPath("Src/big.bin"))) == 0);
    paste.closeWriteChannel();
    QVERIFY(paste.waitForFinished(60000));

    QCOMPARE(d.Content("Src/big.bin"), QByteArray("new version"));
    QCOMPARE(Digest(d.Content("Dst/big.bin")), Digest(big));
    QVERIFY(paste.readAllStandardOutput().endsWith("ok\n"));
    const QList<QByteArray> told = paste.readAllStandardError().split('\n');
    QVERIFY2(told.contains("told \"big.bin\" was changed during the move and stays where it was; the copy holds "
                           "its earlier version."),
             told.join(" / ").constData());
}

QTEST_GUILESS_MAIN(TestTransferCrash)
#include "tst_transfercrash.moc"
