// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomRun.h"
#include "RivalJudge.h"
#include "RunNames.h"
#include "StepJudge.h"

#include "ui/menus/CommandTable.h"

#include <QElapsedTimer>
#include <QMetaType>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(std::vector<RunStep>)
Q_DECLARE_METATYPE(RunDisk)
Q_DECLARE_METATYPE(DiskSnapshot)

using namespace RunNames;

// Random sequences of the window's file commands on a device of hard names, on a plain folder
// and on the failing, forgetting file system: a fixed set of seeds on every run, and as many
// random seeds as time allows when KORVEL_SOAK_SECONDS is set (KORVEL_SOAK_DISK=failing for
// the failing disk, =rival for the plain disk with the rival).
class TestRandomRuns : public QObject {
    Q_OBJECT

private slots:
    void fixedSeeds_data();
    void fixedSeeds();
    void failingDiskSeeds_data();
    void failingDiskSeeds();
    void rivalSeeds_data();
    void rivalSeeds();
    void keptFaults_data();
    void keptFaults();
    void keptRivalRaces_data();
    void keptRivalRaces();
    void rivalJudge_data();
    void rivalJudge();
    void soak();
};

namespace {

constexpr int kStepsPerSequence = 12;

struct RunCounts {
    int steps = 0;
    int callsFailed = 0;
    int powerCuts = 0;
    QMap<QString, qint64> rivalActions;
};

// The seed's steps run; on a failure, the shortest sequence that still shows it.
QString Failure(unsigned seed, int steps, RunDisk disk, RunRival rival = RunRival::Off, RunCounts* counts = nullptr)
{
    std::vector<RunStep> sequence = RandomRun::MakeSteps(seed, steps);
    if (disk == RunDisk::Failing)
        RandomRun::AddDiskFaults(seed, sequence);
    const RunOutcome outcome = RandomRun::Run(seed, sequence, disk, rival);
    if (counts) {
        counts->steps += outcome.stepsRun;
        counts->callsFailed += outcome.callsFailed;
        counts->powerCuts += outcome.powerCuts;
        for (auto it = outcome.rivalActions.begin(); it != outcome.rivalActions.end(); ++it)
            counts->rivalActions[it.key()] += it.value();
    }
    if (outcome.failure.isEmpty())
        return {};
    const QString withRival = rival == RunRival::On ? QStringLiteral(" with the rival") : QString();
    if (outcome.failedStep < 0)
        return QStringLiteral("seed %1%2: %3").arg(seed).arg(withRival, outcome.failure);
    std::vector<RunStep> failing(sequence.begin(), sequence.begin() + outcome.failedStep + 1);
    failing = RandomRun::Shrink(seed, failing, disk, rival);
    const RunOutcome shortest = RandomRun::Run(seed, failing, disk, rival);
    // The rival's timing is its own: the shrunk sequence may pass when run once more.
    const QString again = shortest.failure.isEmpty() && rival == RunRival::On
                              ? QStringLiteral(" (the shrunk sequence passed when run again)")
                              : QString();
    return QStringLiteral("seed %1%2: %3%4\n%5")
        .arg(seed)
        .arg(withRival, shortest.failure.isEmpty() ? outcome.failure : shortest.failure, again, Describe(failing));
}

void SkipWithoutFailingDisk()
{
    FaultFsMount probe;
    if (!probe.IsMounted())
        QSKIP(qPrintable("the failing disk cannot be mounted: " + probe.Problem()));
}

}  // namespace

void TestRandomRuns::fixedSeeds_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomRuns::fixedSeeds()
{
    QFETCH(unsigned, seed);
    const QString failure = Failure(seed, kStepsPerSequence, RunDisk::Plain);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestRandomRuns::failingDiskSeeds_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 101; seed <= 112; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomRuns::failingDiskSeeds()
{
    QFETCH(unsigned, seed);
    SkipWithoutFailingDisk();
    const QString failure = Failure(seed, kStepsPerSequence, RunDisk::Failing);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The same sequences as on the plain disk, with another program saving over, renaming,
// swapping, deleting and creating names in the folders each step touches while it runs.
void TestRandomRuns::rivalSeeds_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 201; seed <= 224; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomRuns::rivalSeeds()
{
    QFETCH(unsigned, seed);
    const QString failure = Failure(seed, kStepsPerSequence, RunDisk::Plain, RunRival::On);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Sequences that found a fault, on the device of their seed, kept so that it stays fixed.
void TestRandomRuns::keptFaults_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<std::vector<RunStep>>("steps");
    QTest::addColumn<RunDisk>("disk");
    RunStep ontoTwin;
    ontoTwin.command = Command::MoveFileTo;
    ontoTwin.rowName = QStringLiteral("a.txt");
    ontoTwin.picks = {QStringLiteral("\\My Documents\\My Music\\A.TXT")};
    // The move renamed the file over its twin, then deleted it as what was left of the source.
    QTest::addRow("move onto a case twin") << 2011u << std::vector<RunStep>{ontoTwin} << RunDisk::Plain;

    RunStep rename;
    rename.command = Command::RenameItem;
    rename.rowName = QStringLiteral("a.txt");
    rename.names = {QStringLiteral("b.txt")};
    RunStep renameThenCut = rename;
    renameThenCut.cutAtCall = 150;
    // The rename was reported done with the new name only in the cache.
    QTest::addRow("rename, then the power goes") << 2011u << std::vector<RunStep>{renameThenCut} << RunDisk::Failing;

    RunStep createFolderThenCut;
    createFolderThenCut.command = Command::CreateFolder;
    createFolderThenCut.names = {QStringLiteral("newdir")};
    createFolderThenCut.cutAtCall = 150;
    // The new folder was reported made with its name only in the cache.
    QTest::addRow("create folder, then the power goes")
        << 2011u << std::vector<RunStep>{createFolderThenCut} << RunDisk::Failing;

    RunStep replaceThroughLink;
    replaceThroughLink.command = Command::MoveFileTo;
    replaceThroughLink.rowName = QString(251, u'n') + ".txt";
    replaceThroughLink.picks = {QStringLiteral("\\My Documents\\My Music\\todir\\a.txt")};
    replaceThroughLink.answers = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::Yes};
    replaceThroughLink.cutAtCall = 4;
    // A model fault: judged on the dead disk, the link the pick went through could not be
    // followed, and the file it replaced, as asked, was taken for one lost.
    QTest::addRow("replace through a link, cut mid-move")
        << 20000404u << std::vector<RunStep>{replaceThroughLink} << RunDisk::Failing;

    RunStep linkToShortcutName = rename;
    linkToShortcutName.rowName = QStringLiteral("outfile.txt");
    linkToShortcutName.names = {QStringLiteral("a.lnk")};
    linkToShortcutName.answers = {MessageAnswer::Yes};
    RunStep shortcutOntoLink;
    shortcutOntoLink.command = Command::CreateShortcut;
    shortcutOntoLink.picks = {QStringLiteral("\\My Documents\\My Music\\a.lnk")};
    // The link out of the root could not be followed, so nothing stopped a shortcut to it from
    // taking its place.
    QTest::addRow("shortcut onto its own target, a link")
        << 2011u << std::vector<RunStep>{linkToShortcutName, shortcutOntoLink} << RunDisk::Plain;
}

void TestRandomRuns::keptFaults()
{
    QFETCH(unsigned, seed);
    QFETCH(std::vector<RunStep>, steps);
    QFETCH(RunDisk, disk);
    if (disk == RunDisk::Failing)
        SkipWithoutFailingDisk();
    const RunOutcome outcome = RandomRun::Run(seed, steps, disk);
    QCOMPARE(outcome.stepsRun, int(steps.size()));
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
}

// Steps that lost a file while the rival acted, on the device of their seed; the rival's
// choices follow the seed, so it works on the step's source, but its moments do not, so each
// runs until it fails or kRivalTries runs have passed.
void TestRandomRuns::keptRivalRaces_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<std::vector<RunStep>>("steps");
    RunStep move;
    move.command = Command::MoveFileTo;
    move.rowName = QStringLiteral("a.txt");
    move.picks = {QStringLiteral("\\My Documents\\My Pictures\\moved.txt")};
    move.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    // The copy, made since the source changed, was followed by a look-up and an unlink by
    // name: the file swapped in between went.
    QTest::addRow("move whose source is swapped") << 3u << std::vector<RunStep>{move};
    RunStep readOnly = move;
    readOnly.rowName = QStringLiteral("ro.txt");
    // The rival's latest save over the source went with it.
    QTest::addRow("move whose source is saved over") << 6u << std::vector<RunStep>{readOnly};
}

void TestRandomRuns::keptRivalRaces()
{
    QFETCH(unsigned, seed);
    QFETCH(std::vector<RunStep>, steps);
    constexpr int kRivalTries = 40;
    for (int run = 1; run <= kRivalTries; ++run) {
        const RunOutcome outcome = RandomRun::Run(seed, steps, RunDisk::Plain, RunRival::On);
        QVERIFY2(outcome.failure.isEmpty(), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(outcome.failure)));
        QCOMPARE(outcome.stepsRun, int(steps.size()));
    }
}

// The judge of a step with the rival, on disks made by hand: a Delete Item on a.txt, answered
// Yes, whose name the rival swapped with a link's and a folder's, so that what the step took
// from it had to be kept beside it, as "a (kept).txt", its case twin A.TXT holding the name.
void TestRandomRuns::rivalJudge_data()
{
    QTest::addColumn<DiskSnapshot>("after");
    QTest::addColumn<QString>("fault");
    const QByteArray work = kWorkHost + '/';
    const auto file = [](const QByteArray& bytes) { return DiskEntry{DiskEntry::Kind::File, 0644, bytes}; };
    const auto link = [](const QByteArray& target) { return DiskEntry{DiskEntry::Kind::Link, 0, target}; };
    const DiskEntry folder{DiskEntry::Kind::Folder, 0755, {}};
    const DiskSnapshot rest{{"My Documents", folder}, {kWorkHost, folder}, {work + "A.TXT", file("twin")}};
    DiskSnapshot keptLink = rest;
    keptLink.insert(work + "tolink.txt", file("mine"));
    keptLink.insert(work + "deep", folder);
    keptLink.insert(work + "deep/in.txt", file("in"));
    keptLink.insert(work + "a (kept).txt", link("tofile.txt"));
    QTest::newRow("a kept link") << keptLink << QString();
    DiskSnapshot keptFolder = rest;
    keptFolder.insert(work + "tolink.txt", link("tofile.txt"));
    keptFolder.insert(work + "deep", file("mine"));
    keptFolder.insert(work + "a (kept 2).txt", folder);
    keptFolder.insert(work + "a (kept 2).txt/in.txt", file("in"));
    QTest::newRow("a kept folder") << keptFolder << QString();
    DiskSnapshot folderLosingAFile = keptFolder;
    folderLosingAFile.remove(work + "a (kept 2).txt/in.txt");
    QTest::newRow("a kept folder less a file")
        << folderLosingAFile << "2 bytes are gone that were at My Documents/My Music/deep/in.txt";
    DiskSnapshot otherLink = keptLink;
    otherLink.insert(work + "a (kept).txt", link("elsewhere"));
    QTest::newRow("a kept link no one had")
        << otherLink << "changed without being named: My Documents/My Music/a (kept).txt (new link)";
    DiskSnapshot unkeptName = keptLink;
    unkeptName.remove(work + "a (kept).txt");
    unkeptName.insert(work + "a (copy).txt", link("tofile.txt"));
    QTest::newRow("a link under another name")
        << unkeptName << "changed without being named: My Documents/My Music/a (copy).txt (new link)";
    DiskSnapshot newBytes = keptLink;
    newBytes.insert(work + "a (kept).txt", file("made up"));
    QTest::newRow("a kept file of bytes no one had")
        << newBytes << "changed without being named: My Documents/My Music/a (kept).txt (new file of 7 bytes)";
    DiskSnapshot twinGone = keptLink;
    twinGone.remove(work + "A.TXT");
    QTest::newRow("the twin deleted") << twinGone << "4 bytes are gone that were at My Documents/My Music/A.TXT";
}

void TestRandomRuns::rivalJudge()
{
    QFETCH(DiskSnapshot, after);
    QFETCH(QString, fault);
    const QByteArray work = kWorkHost + '/';
    const DiskEntry folder{DiskEntry::Kind::Folder, 0755, {}};
    const DiskSnapshot before{{"My Documents", folder},
                              {kWorkHost, folder},
                              {work + "a.txt", {DiskEntry::Kind::File, 0644, "mine"}},
                              {work + "A.TXT", {DiskEntry::Kind::File, 0644, "twin"}},
                              {work + "tolink.txt", {DiskEntry::Kind::Link, 0, "tofile.txt"}},
                              {work + "deep", folder},
                              {work + "deep/in.txt", {DiskEntry::Kind::File, 0644, "in"}}};
    StepTrace trace;
    trace.command = Command::DeleteItem;
    trace.selected = kWork + "\\a.txt";
    trace.boxes = {MessageRequest{{}, {}, MessageButtons::YesNo, MessageIcon::None}};
    trace.answers = {MessageAnswer::Yes};
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const StepJudge judge(root.path(), trace, before);
    RivalReport rival;
    rival.moved = {{work + "a.txt", work + "tolink.txt"}, {work + "a.txt", work + "deep"}};
    rival.done.insert(QStringLiteral("swap"), 2);
    QCOMPARE(JudgeWithRival(judge, before, after, rival), fault);
}

void TestRandomRuns::soak()
{
    const int seconds = qEnvironmentVariableIntValue("KORVEL_SOAK_SECONDS");
    if (seconds <= 0)
        QSKIP("KORVEL_SOAK_SECONDS is not set");
    const QString soakDisk = qEnvironmentVariable("KORVEL_SOAK_DISK");
    const RunDisk disk = soakDisk == "failing" ? RunDisk::Failing : RunDisk::Plain;
    const RunRival rival = soakDisk == "rival" ? RunRival::On : RunRival::Off;
    if (disk == RunDisk::Failing)
        SkipWithoutFailingDisk();
    const unsigned first = unsigned(qEnvironmentVariableIntValue("KORVEL_SOAK_FIRST_SEED")) ?: unsigned(QDateTime::currentSecsSinceEpoch());
    QElapsedTimer clock;
    clock.start();
    int sequences = 0;
    RunCounts counts;
    QStringList divergences;
    for (unsigned seed = first; clock.elapsed() < qint64(seconds) * 1000; ++seed) {
        const QString failure = Failure(seed, kStepsPerSequence, disk, rival, &counts);
        ++sequences;
        if (!failure.isEmpty()) {
            divergences << failure;
            qInfo().noquote() << "DIVERGENCE" << failure;
        }
    }
    QStringList rivalActions;
    qint64 rivalTotal = 0;
    for (auto it = counts.rivalActions.begin(); it != counts.rivalActions.end(); ++it) {
        rivalActions << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
        rivalTotal += it.value();
    }
    const QString rivalDid = rival == RunRival::On
                                 ? QStringLiteral(", %1 rival actions (%2)").arg(rivalTotal).arg(rivalActions.join(", "))
                                 : QString();
    qInfo().noquote() << QStringLiteral("soak (%1 disk%2): %3 sequences, %4 steps, %5 failed calls, %6 power cuts%7, "
                                        "%8 divergences, seeds %9..%10")
                             .arg(disk == RunDisk::Failing ? "failing" : "plain")
                             .arg(rival == RunRival::On ? " with the rival" : "")
                             .arg(sequences).arg(counts.steps).arg(counts.callsFailed).arg(counts.powerCuts)
                             .arg(rivalDid)
                             .arg(divergences.size()).arg(first).arg(first + unsigned(sequences) - 1);
    QVERIFY2(divergences.isEmpty(), qPrintable(divergences.join("\n")));
}

QTEST_MAIN(TestRandomRuns)
#include "tst_randomruns.moc"

#include <optional>
#include <vector>
