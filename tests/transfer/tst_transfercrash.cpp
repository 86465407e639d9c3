// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DelayedCalls.h"
#include "support/MemoryCard.h"
#include "support/TempDevice.h"
#include "support/TinyMedium.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <optional>

namespace {

constexpr int kMiB = 1 << 20;

QByteArray Digest(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

QStringList Entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Sets both times of a host file that many seconds from now.
bool SetTimes(const QString& path, int secondsFromNow)
{
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec += secondsFromNow;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Pastes a file in a process of its own, which stands for a new run of the program; what
// it said last ("ok" or "failed").
QByteArray PasteAlone(const QString& root, const QString& folder, const QString& name, const QString& source)
{
    QProcess paste;
    paste.start(KORVEL_PASTE, {root, folder, name, source, "copy"});
    if (!paste.waitForFinished(60000))
        return "did not finish";
    return paste.readAllStandardOutput().trimmed().split('\n').last();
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
    void sourceSavedOverTwiceAtItsDeleteIsKeptAndTold_data();
    void sourceSavedOverTwiceAtItsDeleteIsKeptAndTold();
    void killedCopyOnACardGoesWithTheNextRun_data();
    void killedCopyOnACardGoesWithTheNextRun();
    void killedReplacingPasteGoesWithTheNextRun();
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
    QTest::addColumn<bool>("fromElsewhere");  // the source on a file system of its own
    QTest::addColumn<QString>("calls");
    QTest::newRow("paste of a cut file: taken out of its name, renamed, both folders flushed")
        << "cut" << false << "rename rename fsync fsync";
    QTest::newRow("paste of a cut file from another file system: the copy and its folder flushed, then the source "
                  "taken out of its name and deleted")
        << "cut" << true << "fsync fsync rename unlink";
    QTest::newRow("paste of a copied file: neither") << "copy" << false << "";
}

void TestTransferCrash::moveFlushesBeforeItDeletes()
{
    QFETCH(QString, kind);
    QFETCH(bool, fromElsewhere);
    QFETCH(QString, calls);
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to trace the paste");
    QVERIFY(d.MakeFolder("Src"));
    QVERIFY(d.MakeFolder("Dst"));
    std::optional<TinyMedium> elsewhere;
    if (fromElsewhere && !elsewhere.emplace(d.HostPath("Src")).IsMounted())
        QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    QVERIFY(d.MakeFile("Src/a.txt", "content"));
    const QString trace = d.HostPath("trace.txt");
    QProcess paste;
    // The leak checker of a sanitizer build cannot run under a tracer.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
    paste.setProcessEnvironment(environment);
    paste.start("strace", {"-f", "-qq", "-e", "trace=fsync,fdatasync,unlink,unlinkat,rename,renameat,renameat2", "-o",
                           trace, KORVEL_PASTE, d.HostRoot(), "\\Dst\\", "a.txt", "\\Src\\a.txt", kind});
    QVERIFY(paste.waitForFinished(60000));
    QVERIFY(paste.readAllStandardOutput().endsWith("ok\n"));
    QStringList seen;
    for (const QByteArray& line : d.Content("trace.txt").split('\n')) {
        if (line.contains("fsync("))
            seen.append("fsync");
        else if (line.contains("a.txt\"") && line.contains("unlink"))
            seen.append("unlink");
        else if (line.contains("a.txt\"") && line.contains("rename"))
            seen.append("rename");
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

void TestTransferCrash::sourceSavedOverTwiceAtItsDeleteIsKeptAndTold_data()
{
    QTest::addColumn<bool>("fromElsewhere");  // the source on a file system of its own
    QTest::addColumn<QList<QByteArray>>("told");
    const QByteArray kept = "told \"a.txt\" changed while it was deleted; nothing was deleted, and the version taken "
                            "from its name is kept as \"a (kept).txt\"";
    QTest::newRow("from another file system, deleted with its copy")
        << true
        << QList<QByteArray>{kept, "told \"a.txt\" was changed during the move and stays where it was; the copy "
                                   "holds its earlier version.", ""};
    QTest::newRow("a read-only source, deleted after Yes")
        << false << QList<QByteArray>{"told Confirm delete read-only file?", kept, ""};
}

// The source of a cut paste is saved over just before it is taken out of its name, and again
// before it is put back: the copy holds the version moved, the source's name the newest, the
// version taken stays beside it, and the person hears where.
void TestTransferCrash::sourceSavedOverTwiceAtItsDeleteIsKeptAndTold()
{
    QFETCH(bool, fromElsewhere);
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to hold the paste back");
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Src") && d.MakeFolder("Dst"));
    std::optional<TinyMedium> elsewhere;
    if (fromElsewhere && !elsewhere.emplace(d.HostPath("Src")).IsMounted())
        QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    QVERIFY(d.MakeFile("Src/a.txt", "version moved"));
    if (!fromElsewhere)
        QVERIFY(d.SetMode("Src/a.txt", 0444));

    QProcess paste;
    QVERIFY(StartDelayed(paste, KORVEL_PASTE, {d.HostRoot(), "\\Dst\\", "a.txt", "\\Src\\a.txt", "cut"}));
    const QByteArray takenAside = WaitInDelayedCall(paste);
    QVERIFY2(!takenAside.isEmpty(), "the paste never reached an unlink or a rename");
    QVERIFY(SaveOver(d.HostPath("Src/a.txt"), "second version"));
    QVERIFY2(!WaitInDelayedCall(paste, takenAside).isEmpty(), "nothing was put back");
    QVERIFY(SaveOver(d.HostPath("Src/a.txt"), "third version"));
    QVERIFY(paste.waitForFinished(60000));

    QVERIFY(paste.readAllStandardOutput().endsWith("ok\n"));
    QTEST(paste.readAllStandardError().split('\n'), "told");
    QCOMPARE(d.Content("Dst/a.txt"), QByteArray("version moved"));
    QCOMPARE(d.Content("Src/a.txt"), QByteArray("third version"));
    QCOMPARE(d.Content("Src/a (kept).txt"), QByteArray("second version"));
    QCOMPARE(d.HostEntries("Src"), (QStringList{"a (kept).txt", "a.txt"}));
}

void TestTransferCrash::killedCopyOnACardGoesWithTheNextRun_data()
{
    QTest::addColumn<bool>("fat");
    QTest::newRow("FAT") << true;
    QTest::newRow("exFAT") << false;
}

// A card has no unnamed files: a copy killed there leaves its partial file under a hidden
// name. The next run that copies into that folder removes it, but never while its writer
// runs, nor when it changed after that run began, nor anything else that merely looks alike.
void TestTransferCrash::killedCopyOnACardGoesWithTheNextRun()
{
    QFETCH(bool, fat);
    MemoryCard card(fat ? MemoryCard::Format::Fat : MemoryCard::Format::ExFat);
    if (!card.IsMounted())
        QSKIP(qPrintable(QStringLiteral("no card: ") + card.Problem()));
    const QString root = card.MountPoint() + "/device";
    const QString dst = root + "/Dst";
    QVERIFY(QDir().mkpath(root + "/Src") && QDir().mkpath(dst));
    QVERIFY(WriteFile(root + "/Src/big.bin", QByteArray(4 * kMiB, 'b')));
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        QVERIFY(WriteFile(root + "/Src/" + name, name));

    QProcess writer;
    writer.start(KORVEL_PASTE, {root, "\\Dst\\", "big.bin", "\\Src\\big.bin", "copy", "hold"});
    QVERIFY(writer.waitForStarted());
    while (!writer.canReadLine())
        QVERIFY2(writer.waitForReadyRead(30000), "the paste never reported a block");
    const QStringList partial = Entries(dst);
    QCOMPARE(partial.size(), 1);
    const QString leftover = partial.first();
    QVERIFY2(leftover.startsWith(".korvel-partial-"), qPrintable(leftover));

    // Names a person might have made, and a folder named as a leftover would be.
    QString otherMachine = leftover;
    otherMachine[16] = otherMachine[16] == u'0' ? u'1' : u'0';
    QString leadingZero = leftover;
    leadingZero.insert(leftover.indexOf(u'-', 16 + 17 + 17) + 1, u'0');
    QString folderLike = leftover;
    folderLike[leftover.size() - 5] = folderLike[leftover.size() - 5] == u'0' ? u'1' : u'0';
    const QStringList alike{otherMachine, leadingZero, leftover.left(leftover.size() - 5) + ".tmp",
                            ".korvel-partial-notes.tmp", ".korvel-3k2j1x9q.tmp"};
    for (const QString& name : alike)
        QVERIFY(WriteFile(dst + u'/' + name, "a person's file"));
    QVERIFY(QDir(dst).mkdir(folderLike));
    // Old enough, every one: only what they are can keep them.
    for (const QString& name : alike + QStringList{leftover})
        QVERIFY(SetTimes(dst + u'/' + name, -3600));

    // Its writer still runs: the next run leaves it alone.
    QCOMPARE(PasteAlone(root, "\\Dst\\", "a.txt", "\\Src\\a.txt"), QByteArray("ok"));
    QVERIFY(!writer.waitForFinished(0));
    QVERIFY(Entries(dst).contains(leftover));

    QVERIFY(::kill(pid_t(writer.processId()), SIGKILL) == 0);
    QVERIFY(writer.waitForFinished(30000));
    // Changed after the next run began: it may be another run's, still going.
    QVERIFY(SetTimes(dst + u'/' + leftover, 3600));
    QCOMPARE(PasteAlone(root, "\\Dst\\", "b.txt", "\\Src\\b.txt"), QByteArray("ok"));
    QVERIFY(Entries(dst).contains(leftover));

    QVERIFY(SetTimes(dst + u'/' + leftover, -3600));
    QCOMPARE(PasteAlone(root, "\\Dst\\", "c.txt", "\\Src\\c.txt"), QByteArray("ok"));
    QStringList expected = alike + QStringList{folderLike, "a.txt", "b.txt", "c.txt"};
    expected.sort();
    QCOMPARE(Entries(dst), expected);
    QCOMPARE(QFile(dst + "/c.txt").size(), qint64(5));
    QVERIFY2(card.DriverRunning(), "the card's driver died");
    const QString damage = card.UnmountAndCheck();
    QVERIFY2(damage.isEmpty(), qPrintable("the card's file system is damaged:\n" + damage));
}

// A replacing paste names its new file (hidden) before it renames it over the old one, on every
// host: killed at that rename, it leaves the whole new file under that name. The next copy
// into the folder removes it, as on a card.
void TestTransferCrash::killedReplacingPasteGoesWithTheNextRun()
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to kill the paste at its rename");
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Src") && d.MakeFolder("Dst"));
    const QByteArray big(2 * kMiB, 'n');
    QVERIFY(d.MakeFile("Src/big.bin", big));
    QVERIFY(d.MakeFile("Src/a.txt", "a"));
    QVERIFY(d.MakeFile("Dst/big.bin", "old content"));

    QProcess paste;
    paste.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "inject=renameat:signal=SIGKILL:when=1", KORVEL_PASTE,
                           d.HostRoot(), "\\Dst\\", "big.bin", "\\Src\\big.bin", "copy"});
    QVERIFY(paste.waitForFinished(60000));
    const QStringList left = d.HostEntries("Dst");
    QCOMPARE(left.size(), 2);
    QVERIFY2(left.first().startsWith(".korvel-partial-"), qPrintable(left.join(' ')));
    QCOMPARE(d.Content("Dst/" + left.first()), big);
    QCOMPARE(d.Content("Dst/big.bin"), QByteArray("old content"));

    QCOMPARE(PasteAlone(d.HostRoot(), "\\Dst\\", "a.txt", "\\Src\\a.txt"), QByteArray("ok"));
    QCOMPARE(d.HostEntries("Dst"), (QStringList{"a.txt", "big.bin"}));
    QCOMPARE(d.Content("Dst/big.bin"), QByteArray("old content"));
}

QTEST_GUILESS_MAIN(TestTransferCrash)
#include "tst_transfercrash.moc"
