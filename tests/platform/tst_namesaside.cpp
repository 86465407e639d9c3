// SPDX-License-Identifier: GPL-3.0-or-later
#include "FsOpRunner.h"

#include "platform/devicefs/HostFileMode.h"
#include "support/DelayedCalls.h"
#include "support/MemoryCard.h"
#include "support/TempDevice.h"
#include "support/TinyMedium.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// What a test runs: a file's move from Src (a file system of its own) to Dst, the delete of
// a moved source after its question, the delete of a file row, which looks its name up first,
// or a rename by hard link.
enum class Step { MoveAcrossFileSystems, DeleteAfterQuestion, DeleteRow, RenameByLink };

CopyRequest MoveRequest()
{
    CopyRequest request;
    request.purpose = CopyPurpose::Move;
    return request;
}

// Every file's bytes in a host folder, by name.
QMap<QString, QByteArray> Files(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(folder + u'/' + name);
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

bool RemoveFiles(const QString& folder)
{
    bool removed = true;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        removed = QFile::remove(folder + u'/' + name) && removed;
    return removed;
}

// Sets both times of a host file that many seconds from now.
bool SetTimes(const QString& path, int secondsFromNow)
{
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec += secondsFromNow;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QByteArray Said(QProcess& process)
{
    if (!process.waitForFinished(60000))
        return "did not finish";
    return process.readAllStandardOutput().trimmed();
}

}  // namespace

// How a file held aside by a killed run is found by the next: as it was left, with its name
// taken since, as if from another machine, or changed after the next run began.
enum class Found { AsLeft, NameTaken, OtherMachine, ChangedSince, BesideATwin };
enum class Medium { TemporaryFolder, FatCard, ExFatCard };

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Found)
Q_DECLARE_METATYPE(Medium)

// A name that another program may write at any moment is never unlinked by Korvel: a file
// that is deleted, or a moved source that goes, is first taken out of its name and checked
// under a name of Korvel's own; another program's file found there is put back.
class TestNamesAside : public QObject {
    Q_OBJECT

private slots:
    void swapRaceLosesNothing_data();
    void swapRaceLosesNothing();
    void saveDuringADelayedCallStays_data();
    void saveDuringADelayedCallStays();
    void keptBesideWhenItsNameIsTaken();
    void renameMovesTheFileLookedUp();
    void heldByAKilledRunGoesBack_data();
    void heldByAKilledRunGoesBack();
    void longNameHeldGoesBesideItsStart();
};

void TestNamesAside::swapRaceLosesNothing_data()
{
    QTest::addColumn<Step>("step");
    QTest::newRow("a move across file systems") << Step::MoveAcrossFileSystems;
    QTest::newRow("the delete of a moved source after its question") << Step::DeleteAfterQuestion;
}

// Another process swaps a.bin and b.bin of Src in one step, again and again, while a.bin is
// moved or deleted, for thousands of runs: b.bin's bytes, which no step was asked to remove,
// are never lost, and a move's copied bytes are somewhere.
void TestNamesAside::swapRaceLosesNothing()
{
    QFETCH(Step, step);
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Src") && d.MakeFolder("Dst"));
    std::optional<TinyMedium> elsewhere;
    if (step == Step::MoveAcrossFileSystems && !elsewhere.emplace(d.HostPath("Src")).IsMounted())
        QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    QProcess swapper;
    swapper.start(KORVEL_SWAPNAMES, {d.HostPath("Src"), "a.bin", "b.bin", "60"});
    QVERIFY(swapper.waitForReadyRead(30000));
    QCOMPARE(swapper.readLine().trimmed(), QByteArray("swapping"));

    int runs = 0;
    QStringList lost;
    const QDeadlineTimer enough(4000);
    while (runs < 5000 && !enough.hasExpired() && lost.size() < 5) {
        ++runs;
        const QByteArray mine = "a.bin of run " + QByteArray::number(runs);
        const QByteArray theirs = "b.bin of run " + QByteArray::number(runs);
        QVERIFY(d.MakeFile("Src/a.bin", mine));
        struct stat asked {};
        QVERIFY(::lstat(QFile::encodeName(d.HostPath("Src/a.bin")).constData(), &asked) == 0);
        QVERIFY(d.MakeFile("Src/b.bin", theirs));

        if (step == Step::MoveAcrossFileSystems)
            static_cast<void>(d.Fs().CopyFile("\\Src\\a.bin", "\\Dst\\a.bin", MoveRequest()));
        else
            static_cast<void>(d.Fs().DeleteFile("\\Src\\a.bin", IdentityOf(asked)));

        // Taken out of the swapped name, what is left holds still to be looked at.
        std::rename(QFile::encodeName(d.HostPath("Src/a.bin")).constData(),
                    QFile::encodeName(d.HostPath("Src/a.held")).constData());
        const QList<QByteArray> left = Files(d.HostPath("Src")).values() + Files(d.HostPath("Dst")).values();
        if (!left.contains(theirs))
            lost << "run " + QString::number(runs) + ": b.bin, which no step removes";
        if (step == Step::MoveAcrossFileSystems && !left.contains(mine))
            lost << "run " + QString::number(runs) + ": the moved a.bin";
        QVERIFY(RemoveFiles(d.HostPath("Src")) && RemoveFiles(d.HostPath("Dst")));
    }
    swapper.closeWriteChannel();
    QVERIFY(swapper.waitForFinished(30000));
    const long swaps = swapper.readAllStandardOutput().trimmed().toLong();
    qInfo("%d runs, %ld swaps, %lld files lost", runs, swaps, qlonglong(lost.size()));
    QVERIFY2(swaps > 0, "the names were never swapped: no race was run");
    QVERIFY2(lost.isEmpty(), qPrintable("lost: " + lost.join("; ")));
}

void TestNamesAside::saveDuringADelayedCallStays_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("operation");
    QTest::addColumn<QStringList>("faults");     // strace injections besides the delays
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<QString>("oldVersion");     // where the version looked up is afterwards, if anywhere
    QTest::addColumn<QStringList>("sourceFolder");
    QTest::newRow("a move across file systems: copied, the new version stays")
        << Step::MoveAcrossFileSystems << QStringList{"movefile", "\\Src\\a.txt", "\\Dst\\a.txt", "fail"}
        << QStringList{} << QByteArray("ok") << "Dst/a.txt" << QStringList{"a.txt"};
    QTest::newRow("a file row's delete: refused, the new version stays")
        << Step::DeleteRow << QStringList{"delete", "\\Src\\a.txt"} << QStringList{}
        << QByteArray("Changed: \"a.txt\" is no longer the file it was") << "" << QStringList{"a.txt"};
    // Without a no-replace rename, a file is hard-linked to its new name, and its old name then
    // goes: after the link, the name is another program's to save over.
    QTest::newRow("a rename by link where the host has no no-replace rename: the new version stays")
        << Step::RenameByLink << QStringList{"rename", "\\Src\\a.txt", "\\Src\\b.txt"}
        << QStringList{"renameat2:error=EINVAL"} << QByteArray("ok") << "Src/b.txt" << QStringList{"a.txt", "b.txt"};
}

// An editor saves a new version over the name while the step sits in a call held back by
// strace, after it has looked the name up: the new version is never what goes.
void TestNamesAside::saveDuringADelayedCallStays()
{
    QFETCH(Step, step);
    QFETCH(QStringList, operation);
    QFETCH(QStringList, faults);
    QFETCH(QString, oldVersion);
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to hold the step back");
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Src") && d.MakeFolder("Dst"));
    std::optional<TinyMedium> elsewhere;
    if (step == Step::MoveAcrossFileSystems && !elsewhere.emplace(d.HostPath("Src")).IsMounted())
        QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    QVERIFY(d.MakeFile("Src/a.txt", "old version"));

    QProcess strace;
    QVERIFY(StartDelayed(strace, KORVEL_FSOP, QStringList{d.HostRoot()} + operation, faults));
    QVERIFY2(!WaitInDelayedCall(strace).isEmpty(), "the step never reached an unlink or a rename");
    QVERIFY(SaveOver(d.HostPath("Src/a.txt"), "new version"));
    QTEST(Said(strace), "said");

    QCOMPARE(d.Content("Src/a.txt"), QByteArray("new version"));
    if (!oldVersion.isEmpty())
        QCOMPARE(d.Content(oldVersion), QByteArray("old version"));
    QTEST(d.HostEntries("Src"), "sourceFolder");
}

// A move within one file system whose source name is swapped with another file's while its
// first rename is held: what arrives is the file the move looked up, and the other file stays.
// Renamed by its name, the swapped-in file was moved instead, and the file looked up, left
// behind, was then deleted as the moved source.
void TestNamesAside::renameMovesTheFileLookedUp()
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to hold the move back");
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Src") && d.MakeFolder("Dst"));
    QVERIFY(d.MakeFile("Src/a.txt", "the file picked"));
    QVERIFY(d.MakeFile("Src/b.txt", "another program's file"));

    QProcess strace;
    QVERIFY(StartDelayed(strace, KORVEL_FSOP, {d.HostRoot(), "movefile", "\\Src\\a.txt", "\\Dst\\a.txt", "fail"}));
    QVERIFY2(!WaitInDelayedCall(strace).isEmpty(), "the move never reached a rename");
    const QByteArray src = QFile::encodeName(d.HostPath("Src"));
    QCOMPARE(::renameat2(AT_FDCWD, (src + "/a.txt").constData(), AT_FDCWD, (src + "/b.txt").constData(), RENAME_EXCHANGE), 0);
    QCOMPARE(Said(strace), QByteArray("ok"));

    QCOMPARE(d.Content("Dst/a.txt"), QByteArray("the file picked"));
    QStringList left;
    for (const QString& name : d.HostEntries("Src"))
        left << QString::fromUtf8(d.Content("Src/" + name));
    QVERIFY2(left.contains("another program's file"), qPrintable("Src holds " + left.join(", ")));
}

// Saved over once before the file is taken out of its name, and once more before it is put
// back: the version taken stays beside the newest under a name that says so, and the person
// is told.
void TestNamesAside::keptBesideWhenItsNameIsTaken()
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to hold the step back");
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Src"));
    QVERIFY(d.MakeFile("Src/a.txt", "old version"));

    QProcess strace;
    QVERIFY(StartDelayed(strace, KORVEL_FSOP, {d.HostRoot(), "delete", "\\Src\\a.txt"}));
    const QByteArray takenAside = WaitInDelayedCall(strace);
    QVERIFY2(!takenAside.isEmpty(), "the delete never reached an unlink or a rename");
    QVERIFY(SaveOver(d.HostPath("Src/a.txt"), "second version"));
    QVERIFY2(!WaitInDelayedCall(strace, takenAside).isEmpty(), "nothing was put back");
    QVERIFY(SaveOver(d.HostPath("Src/a.txt"), "third version"));
    QCOMPARE(Said(strace), QByteArray("Kept: \"a.txt\" changed while it was deleted; nothing was deleted, and the "
                                      "version taken from its name is kept as \"a (kept).txt\""));

    QCOMPARE(d.HostEntries("Src"), (QStringList{"a (kept).txt", "a.txt"}));
    QCOMPARE(d.Content("Src/a.txt"), QByteArray("third version"));
    QCOMPARE(d.Content("Src/a (kept).txt"), QByteArray("second version"));
}

void TestNamesAside::heldByAKilledRunGoesBack_data()
{
    QTest::addColumn<Medium>("medium");
    QTest::addColumn<Found>("found");
    QTest::addColumn<QStringList>("after");  // Src's names after the next run
    const Medium folder = Medium::TemporaryFolder;
    QTest::newRow("back under its name") << folder << Found::AsLeft << QStringList{"a.txt", "x.txt"};
    QTest::newRow("its name taken since: beside it")
        << folder << Found::NameTaken << QStringList{"a (kept).txt", "a.txt", "x.txt"};
    // On a host that keeps case, a twin that stood there all along takes nothing of the name.
    QTest::newRow("a case twin beside it: back under its name")
        << folder << Found::BesideATwin << QStringList{"A.TXT", "a.txt", "x.txt"};
    QTest::newRow("named as another machine's: left alone")
        << folder << Found::OtherMachine << QStringList{"held", "x.txt"};
    QTest::newRow("changed after the next run began: left alone")
        << folder << Found::ChangedSince << QStringList{"held", "x.txt"};
    // A card shows hidden names as any other: there the held file must not stay either.
    QTest::newRow("on a FAT card, back under its name") << Medium::FatCard << Found::AsLeft << QStringList{"a.txt", "x.txt"};
    QTest::newRow("on an exFAT card, its name taken since: beside it")
        << Medium::ExFatCard << Found::NameTaken << QStringList{"a (kept).txt", "a.txt", "x.txt"};
}

// A delete killed after it took the file out of its name, before the unlink (or cut off by a
// power cut there): the next run that copies into the folder gives the file its name back,
// since nothing can tell any more whether it was the one to delete, or another program's.
void TestNamesAside::heldByAKilledRunGoesBack()
{
    QFETCH(Medium, medium);
    QFETCH(Found, found);
    QFETCH(QStringList, after);
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to kill the delete");
    std::unique_ptr<MemoryCard> card;
    std::optional<TempDevice> device;
    if (medium == Medium::TemporaryFolder) {
        device.emplace();
    } else {
        card = std::make_unique<MemoryCard>(medium == Medium::FatCard ? MemoryCard::Format::Fat : MemoryCard::Format::ExFat);
        if (!card->IsMounted())
            QSKIP(qPrintable("no card: " + card->Problem()));
        QVERIFY(QDir().mkpath(card->MountPoint() + "/device"));
        device.emplace(card->MountPoint() + "/device");
    }
    TempDevice& d = *device;
    if (!d.IsValid())
        QSKIP("no device root");
    QVERIFY(d.MakeFolder("Src") && d.MakeFolder("Other"));
    QVERIFY(d.MakeFile("Src/a.txt", "the file"));
    QVERIFY(d.MakeFile("Other/x.txt", "x"));
    if (found == Found::BesideATwin)
        QVERIFY(d.MakeFile("Src/A.TXT", "the twin"));
    // Killed, it says nothing.
    QCOMPARE(RunFsOpWithFault("unlinkat:signal=SIGKILL:when=1", {d.HostRoot(), "delete", "\\Src\\a.txt"}), QString());
    QStringList left = d.HostEntries("Src");
    left.removeOne(QStringLiteral("A.TXT"));
    QCOMPARE(left.size(), 1);
    QString held = left.first();
    QVERIFY2(held.startsWith(".korvel-aside-") && held.endsWith("=a.txt"), qPrintable(held));
    QVERIFY(SetTimes(d.HostPath("Src/" + held), -3600));
    if (found == Found::NameTaken)
        QVERIFY(d.MakeFile("Src/a.txt", "made since"));
    if (found == Found::OtherMachine) {
        QString other = held;
        other[14] = other[14] == u'0' ? u'1' : u'0';
        QVERIFY(std::rename(QFile::encodeName(d.HostPath("Src/" + held)).constData(),
                            QFile::encodeName(d.HostPath("Src/" + other)).constData()) == 0);
        held = other;
    }
    if (found == Found::ChangedSince)
        QVERIFY(SetTimes(d.HostPath("Src/" + held), 3600));

    QCOMPARE(RunFsOp({}, {d.HostRoot(), "copy", "\\Other\\x.txt", "\\Src\\x.txt", "fail"}), QString("ok"));
    after.replaceInStrings(QRegularExpression("^held$"), held);
    after.sort();
    QCOMPARE(d.HostEntries("Src"), after);
    if (found == Found::BesideATwin) {
        QCOMPARE(d.Content("Src/a.txt"), QByteArray("the file"));
        QCOMPARE(d.Content("Src/A.TXT"), QByteArray("the twin"));
    } else {
        // Sorted, the name that holds the file comes first: the held one, "a (kept).txt" or "a.txt".
        QCOMPARE(d.Content("Src/" + after.first()), QByteArray("the file"));
    }
    if (found == Found::NameTaken)
        QCOMPARE(d.Content("Src/a.txt"), QByteArray("made since"));
    if (card)
        QVERIFY2(card->DriverRunning(), "the card's driver died");
}

// A name of 255 bytes does not fit whole in the private name beside the writer's fields: the
// file is still deleted, and one held by a killed run comes back beside what the private name
// kept of its name, its start and its extension.
void TestNamesAside::longNameHeldGoesBesideItsStart()
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to kill the delete");
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    const QString name = QString(251, u'n') + ".txt";
    QVERIFY(d.MakeFolder("Src") && d.MakeFolder("Other"));
    QVERIFY(d.MakeFile("Src/" + name, "long"));
    const QString other = QString(251, u'm') + ".txt";
    QVERIFY(d.MakeFile("Src/" + other, "other"));
    QVERIFY(d.MakeFile("Other/x.txt", "x"));
    QCOMPARE(RunFsOp({}, {d.HostRoot(), "delete", "\\Src\\" + other}), QString("ok"));
    QCOMPARE(RunFsOpWithFault("unlinkat:signal=SIGKILL:when=1", {d.HostRoot(), "delete", "\\Src\\" + name}), QString());
    const QStringList left = d.HostEntries("Src");
    QCOMPARE(left.size(), 1);
    const QString held = left.first();
    QVERIFY2(held.size() <= 255 && held.contains(u'~') && held.endsWith("nnn.txt"), qPrintable(held));
    QVERIFY(SetTimes(d.HostPath("Src/" + held), -3600));

    QCOMPARE(RunFsOp({}, {d.HostRoot(), "copy", "\\Other\\x.txt", "\\Src\\x.txt", "fail"}), QString("ok"));
    const QString kept = held.mid(held.indexOf(u'~') + 1).chopped(4) + " (kept).txt";
    QCOMPARE(d.HostEntries("Src"), (QStringList{kept, "x.txt"}));
    QCOMPARE(d.Content("Src/" + kept), QByteArray("long"));
}

QTEST_GUILESS_MAIN(TestNamesAside)
#include "tst_namesaside.moc"
