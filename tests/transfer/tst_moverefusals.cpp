// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempDevice.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

namespace {

// A paste of the cut Src/a.txt into Dst, in a process of its own under the wrapper; what it
// said last ("ok" or "failed").
QByteArray PasteCutUnder(const QStringList& wrapper, const QString& root)
{
    QStringList command = wrapper;
    command << KORVEL_PASTE << root << "\\Dst\\" << "a.txt" << "\\Src\\a.txt" << "cut";
    QProcess paste;
    // The leak checker of a sanitizer build cannot run under a tracer.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
    paste.setProcessEnvironment(environment);
    paste.start(command.takeFirst(), command);
    if (!paste.waitForFinished(60000))
        return "did not finish";
    return paste.readAllStandardOutput().trimmed().split('\n').last();
}

QStringList Injected(const QStringList& faults)
{
    QStringList strace{"strace", "-f", "-qq", "-o", "/dev/null"};
    for (const QString& fault : faults)
        strace << "-e" << "inject=" + fault;
    return strace;
}

}  // namespace

// A move whose rename the host refuses for any reason but a taken name goes on as a copy
// and a delete: the file is at its destination, and its source goes where it can. The move's
// first rename takes the source out of its name; its second is the one refused here.
class TestMoveRefusals : public QObject {
    Q_OBJECT

private slots:
    void refusedRenameCopies_data();
    void refusedRenameCopies();
};

void TestMoveRefusals::refusedRenameCopies_data()
{
    QTest::addColumn<QStringList>("wrapper");     // what the paste runs under
    QTest::addColumn<bool>("lockedSource");       // Src at mode 555
    QTest::addColumn<bool>("replacing");          // Dst/a.txt exists, and Yes replaces it
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<QByteArray>("destination");  // Dst/a.txt afterwards
    QTest::addColumn<bool>("sourceStays");

    const QByteArray mine = "the file moved";
    for (const char* error : {"EACCES", "EPERM", "EXDEV", "EBUSY", "EROFS"}) {
        QTest::addRow("no-replace rename refused with %s", error)
            << Injected({QString("renameat2:error=%1:when=2").arg(error)}) << false << false << QByteArray("ok") << mine
            << false;
        QTest::addRow("rename over the old file refused with %s", error)
            << Injected({QString("renameat:error=%1:when=1").arg(error)}) << false << true << QByteArray("ok") << mine
            << false;
    }
    QTest::newRow("no no-replace rename (EINVAL), the hard link refused with EACCES")
        << Injected({"renameat2:error=EINVAL", "linkat:error=EACCES:when=1"}) << false << false
        << QByteArray("ok") << mine << false;
    QTest::newRow("no no-replace rename (EOPNOTSUPP), the hard link refused with EXDEV")
        << Injected({"renameat2:error=EOPNOTSUPP", "linkat:error=EXDEV:when=1"}) << false << false
        << QByteArray("ok") << mine << false;
    QTest::newRow("no no-replace rename, no hard links, the rename onto the reserved name refused with EBUSY")
        << Injected({"renameat2:error=EINVAL", "linkat:error=EPERM:when=1", "renameat:error=EBUSY:when=2"})
        << false << false << QByteArray("ok") << mine << false;
    // What a person meets: root without the capabilities that override permissions, and a
    // folder no one may change. The source cannot go either, and stays.
    QTest::newRow("the source's folder at mode 555, without the override capabilities")
        << QStringList{"setpriv", "--bounding-set=-dac_override,-dac_read_search"} << true << false
        << QByteArray("ok") << mine << true;
    QTest::newRow("the name taken meanwhile (EEXIST): nothing is copied, the source stays")
        << Injected({"renameat2:error=EEXIST:when=2"}) << false << false << QByteArray("failed")
        << QByteArray("(missing)") << true;
}

void TestMoveRefusals::refusedRenameCopies()
{
    QFETCH(QStringList, wrapper);
    QFETCH(bool, lockedSource);
    QFETCH(bool, replacing);
    if (QStandardPaths::findExecutable(wrapper.first()).isEmpty())
        QSKIP(qPrintable(wrapper.first() + " is not available to refuse the rename"));
    if (lockedSource && ::geteuid() != 0)
        QSKIP("only root has the capabilities to drop");
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Src") && d.MakeFolder("Dst"));
    QVERIFY(d.MakeFile("Src/a.txt", "the file moved"));
    if (replacing)
        QVERIFY(d.MakeFile("Dst/a.txt", "the old file"));
    if (lockedSource)
        QVERIFY(d.SetMode("Src", 0555));

    QTEST(PasteCutUnder(wrapper, d.HostRoot()), "said");
    const QByteArray destination = d.Exists("Dst/a.txt") ? d.Content("Dst/a.txt") : QByteArray("(missing)");
    QTEST(destination, "destination");
    QTEST(d.Exists("Src/a.txt"), "sourceStays");
    if (d.Exists("Src/a.txt"))
        QCOMPARE(d.Content("Src/a.txt"), QByteArray("the file moved"));
    QVERIFY2(!(d.HostEntries("Src") + d.HostEntries("Dst")).join(' ').contains(".korvel"),
             qPrintable((d.HostEntries("Src") + d.HostEntries("Dst")).join(' ')));
}

QTEST_GUILESS_MAIN(TestMoveRefusals)
#include "tst_moverefusals.moc"

#include <initializer_list>
