#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

// The korvel program on a Wayland compositor that has no input seat (weston's headless back
// end): it lists its start folder and is still running afterwards.
class TestWaylandStart : public QObject {
    Q_OBJECT

private slots:
    void listsWithoutAnInputSeat();
};

namespace {

// The threads that read a folder and have ended since, from strace's log of getdents64
// calls and exits ("PID getdents64(...", "PID +++ exited with 0 +++").
bool AThreadThatListedHasEnded(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression line(QStringLiteral("^(\\d+) +(getdents64|\\+\\+\\+ exited)"));
    QSet<QString> listed;
    for (const QByteArray& text : log.readAll().split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(text));
        if (!match.hasMatch())
            continue;
        if (match.captured(2) == QLatin1String("getdents64"))
            listed.insert(match.captured(1));
        else if (listed.contains(match.captured(1)))
            return true;
    }
    return false;
}

void EndAndWait(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(30000);
    }
}

}  // namespace

void TestWaylandStart::listsWithoutAnInputSeat()
{
    for (const char* program : {"weston", "strace"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(program))));
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms/libqwayland-generic.so")))
        QSKIP("Qt's Wayland platform (qt6-wayland) is not installed");

    QTemporaryDir runtime;
    QTemporaryDir device;
    QVERIFY(runtime.isValid() && device.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir(device.path()).mkpath(QStringLiteral("Windows")));
    QFile sound(device.filePath(QStringLiteral("Windows/chime.wav")));
    QVERIFY(sound.open(QIODevice::WriteOnly));
    sound.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "KORVEL_DEVICE_ROOT"})
        environment.remove(QString::fromLatin1(name));

    QProcess weston;
    weston.setProcessEnvironment(environment);
    weston.setProcessChannelMode(QProcess::MergedChannels);
    weston.start(QStringLiteral("weston"),
                 {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=wayland-korvel")});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath(QStringLiteral("wayland-korvel"))) ||
                                 weston.state() == QProcess::NotRunning,
                             30000);
    if (weston.state() == QProcess::NotRunning)
        QSKIP(qPrintable("weston cannot run here: " + QString::fromLocal8Bit(weston.readAll())));

    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-korvel"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    const QString logPath = runtime.filePath(QStringLiteral("strace.log"));
    QProcess korvel;
    korvel.setProcessEnvironment(environment);
    korvel.setProcessChannelMode(QProcess::MergedChannels);
    // strace tells when the listing's worker has ended: by then its last step, on the UI
    // thread, is done.
    korvel.start(QStringLiteral("strace"),
                 {QStringLiteral("-f"), QStringLiteral("-q"), QStringLiteral("-e"),
                  QStringLiteral("trace=getdents64"), QStringLiteral("-e"), QStringLiteral("signal=none"),
                  QStringLiteral("-o"), logPath, QStringLiteral(KORVEL_PROGRAM),
                  "--device-root=" + device.path(), QStringLiteral("-p"), QStringLiteral("\"\\Windows\\\"")});
    QTRY_VERIFY_WITH_TIMEOUT(AThreadThatListedHasEnded(logPath) || korvel.state() == QProcess::NotRunning,
                             60000);
    const bool running = korvel.state() == QProcess::Running;

    // strace leaves its program running when it is itself ended: end korvel first.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(korvel.processId()));
    if (children.open(QIODevice::ReadOnly))
        for (const QByteArray& pid : children.readAll().split(' '))
            if (pid.trimmed().toInt() > 0)
                ::kill(pid.trimmed().toInt(), SIGTERM);
    EndAndWait(korvel);
    EndAndWait(weston);
    QVERIFY2(running, qPrintable("korvel ended: " + QString::fromLocal8Bit(korvel.readAll())));
}

QTEST_GUILESS_MAIN(TestWaylandStart)
#include "tst_waylandstart.moc"
