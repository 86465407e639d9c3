// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomRun.h"

#include <QElapsedTimer>
#include <QMetaType>
#include <QtTest>

Q_DECLARE_METATYPE(std::vector<RunStep>)
Q_DECLARE_METATYPE(RunDisk)

// Random sequences of the window's file commands on a device of hard names, on a plain folder
// and on the failing, forgetting file system: a fixed set of seeds on every run, and as many
// random seeds as time allows when KORVEL_SOAK_SECONDS is set (KORVEL_SOAK_DISK=failing for
// the failing disk).
class TestRandomRuns : public QObject {
    Q_OBJECT

private slots:
    void fixedSeeds_data();
    void fixedSeeds();
    void failingDiskSeeds_data();
    void failingDiskSeeds();
    void keptFaults_data();
    void keptFaults();
    void soak();
};

namespace {

constexpr int kStepsPerSequence = 12;

struct RunCounts {
    int steps = 0;
    int callsFailed = 0;
    int powerCuts = 0;
};

// The seed's steps run; on a failure, the shortest sequence that still shows it.
QString Failure(unsigned seed, int steps, RunDisk disk, RunCounts* counts = nullptr)
{
    std::vector<RunStep> sequence = RandomRun::MakeSteps(seed, steps);
    if (disk == RunDisk::Failing)
        RandomRun::AddDiskFaults(seed, sequence);
    const RunOutcome outcome = RandomRun::Run(seed, sequence, disk);
    if (counts) {
        counts->steps += outcome.stepsRun;
        counts->callsFailed += outcome.callsFailed;
        counts->powerCuts += outcome.powerCuts;
    }
    if (outcome.failure.isEmpty())
        return {};
    if (outcome.failedStep < 0)
        return QStringLiteral("seed %1: %2").arg(seed).arg(outcome.failure);
    std::vector<RunStep> failing(sequence.begin(), sequence.begin() + outcome.failedStep + 1);
    failing = RandomRun::Shrink(seed, failing, disk);
    const RunOutcome shortest = RandomRun::Run(seed, failing, disk);
    return QStringLiteral("seed %1: %2\n%3").arg(seed).arg(shortest.failure.isEmpty() ? outcome.failure : shortest.failure, Describe(failing));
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

// Sequences that found a fault, on the device of their seed, kept so that it stays fixed.
void TestRandomRuns::keptFaults_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<std::vector<RunStep>>("steps");
    QTest::addColumn<RunDisk>("disk");
    RunStep ontoTwin;
    ontoTwin.command = RunStep::Command::MoveFileTo;
    ontoTwin.rowName = QStringLiteral("a.txt");
    ontoTwin.picks = {QStringLiteral("\\My Documents\\My Music\\A.TXT")};
    // The move renamed the file over its twin, then deleted it as what was left of the source.
    QTest::addRow("move onto a case twin") << 2011u << std::vector<RunStep>{ontoTwin} << RunDisk::Plain;

    RunStep rename;
    rename.command = RunStep::Command::RenameItem;
    rename.rowName = QStringLiteral("a.txt");
    rename.names = {QStringLiteral("b.txt")};
    RunStep renameThenCut = rename;
    renameThenCut.cutAtCall = 150;
    // The rename was reported done with the new name only in the cache.
    QTest::addRow("rename, then the power goes") << 2011u << std::vector<RunStep>{renameThenCut} << RunDisk::Failing;

    RunStep createFolderThenCut;
    createFolderThenCut.command = RunStep::Command::CreateFolder;
    createFolderThenCut.names = {QStringLiteral("newdir")};
    createFolderThenCut.cutAtCall = 150;
    // The new folder was reported made with its name only in the cache.
    QTest::addRow("create folder, then the power goes")
        << 2011u << std::vector<RunStep>{createFolderThenCut} << RunDisk::Failing;

    RunStep replaceThroughLink;
    replaceThroughLink.command = RunStep::Command::MoveFileTo;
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
    shortcutOntoLink.command = RunStep::Command::CreateShortcut;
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

void TestRandomRuns::soak()
{
    const int seconds = qEnvironmentVariableIntValue("KORVEL_SOAK_SECONDS");
    if (seconds <= 0)
        QSKIP("KORVEL_SOAK_SECONDS is not set");
    const RunDisk disk = qEnvironmentVariable("KORVEL_SOAK_DISK") == "failing" ? RunDisk::Failing : RunDisk::Plain;
    if (disk == RunDisk::Failing)
        SkipWithoutFailingDisk();
    const unsigned first = unsigned(qEnvironmentVariableIntValue("KORVEL_SOAK_FIRST_SEED")) ?: unsigned(QDateTime::currentSecsSinceEpoch());
    QElapsedTimer clock;
    clock.start();
    int sequences = 0;
    RunCounts counts;
    QStringList divergences;
    for (unsigned seed = first; clock.elapsed() < qint64(seconds) * 1000; ++seed) {
        const QString failure = Failure(seed, kStepsPerSequence, disk, &counts);
        ++sequences;
        if (!failure.isEmpty()) {
            divergences << failure;
            qInfo().noquote() << "DIVERGENCE" << failure;
        }
    }
    qInfo().noquote() << QStringLiteral("soak (%1 disk): %2 sequences, %3 steps, %4 failed calls, %5 power cuts, "
                                        "%6 divergences, seeds %7..%8")
                             .arg(disk == RunDisk::Failing ? "failing" : "plain")
                             .arg(sequences).arg(counts.steps).arg(counts.callsFailed).arg(counts.powerCuts)
                             .arg(divergences.size()).arg(first).arg(first + unsigned(sequences) - 1);
    QVERIFY2(divergences.isEmpty(), qPrintable(divergences.join("\n")));
}

QTEST_MAIN(TestRandomRuns)
#include "tst_randomruns.moc"
