// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomRun.h"

#include <QElapsedTimer>
#include <QMetaType>
#include <QtTest>

Q_DECLARE_METATYPE(RunStep)

// Random sequences of the window's file commands on a device of hard names: a fixed set of
// seeds on every run, and as many random seeds as time allows when KORVEL_SOAK_SECONDS is set.
class TestRandomRuns : public QObject {
    Q_OBJECT

private slots:
    void fixedSeeds_data();
    void fixedSeeds();
    void keptFaults_data();
    void keptFaults();
    void soak();
};

namespace {

constexpr int kStepsPerSequence = 12;

// The seed's steps run; on a failure, the shortest sequence that still shows it.
QString Failure(unsigned seed, int steps, int* stepsRun = nullptr)
{
    const std::vector<RunStep> sequence = RandomRun::MakeSteps(seed, steps);
    const RunOutcome outcome = RandomRun::Run(seed, sequence);
    if (stepsRun)
        *stepsRun += outcome.stepsRun;
    if (outcome.failure.isEmpty())
        return {};
    std::vector<RunStep> failing(sequence.begin(), sequence.begin() + outcome.failedStep + 1);
    failing = RandomRun::Shrink(seed, failing);
    const RunOutcome shortest = RandomRun::Run(seed, failing);
    return QStringLiteral("seed %1: %2\n%3").arg(seed).arg(shortest.failure.isEmpty() ? outcome.failure : shortest.failure, Describe(failing));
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
    const QString failure = Failure(seed, kStepsPerSequence);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Sequences that found a fault, on the device of their seed, kept so that it stays fixed.
void TestRandomRuns::keptFaults_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<RunStep>("step");
    RunStep ontoTwin;
    ontoTwin.command = RunStep::Command::MoveFileTo;
    ontoTwin.rowName = QStringLiteral("a.txt");
    ontoTwin.picks = {QStringLiteral("\\My Documents\\My Music\\A.TXT")};
    // The move renamed the file over its twin, then deleted it as what was left of the source.
    QTest::addRow("move onto a case twin") << 2011u << ontoTwin;
}

void TestRandomRuns::keptFaults()
{
    QFETCH(unsigned, seed);
    QFETCH(RunStep, step);
    const RunOutcome outcome = RandomRun::Run(seed, {step});
    QCOMPARE(outcome.stepsRun, 1);
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
}

void TestRandomRuns::soak()
{
    const int seconds = qEnvironmentVariableIntValue("KORVEL_SOAK_SECONDS");
    if (seconds <= 0)
        QSKIP("KORVEL_SOAK_SECONDS is not set");
    const unsigned first = unsigned(qEnvironmentVariableIntValue("KORVEL_SOAK_FIRST_SEED")) ?: unsigned(QDateTime::currentSecsSinceEpoch());
    QElapsedTimer clock;
    clock.start();
    int sequences = 0, steps = 0;
    QStringList divergences;
    for (unsigned seed = first; clock.elapsed() < qint64(seconds) * 1000; ++seed) {
        const QString failure = Failure(seed, kStepsPerSequence, &steps);
        ++sequences;
        if (!failure.isEmpty()) {
            divergences << failure;
            qInfo().noquote() << "DIVERGENCE" << failure;
        }
    }
    qInfo().noquote() << QStringLiteral("soak: %1 sequences, %2 steps, %3 divergences, seeds %4..%5")
                             .arg(sequences).arg(steps).arg(divergences.size()).arg(first).arg(first + unsigned(sequences) - 1);
    QVERIFY2(divergences.isEmpty(), qPrintable(divergences.join("\n")));
}

QTEST_MAIN(TestRandomRuns)
#include "tst_randomruns.moc"
