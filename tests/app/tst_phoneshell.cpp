// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "ChildPrograms.h"
#include "WaylandTrace.h"

// The korvel program on a phone's shell: phoc (its X11 back end on a virtual X server, whose keys
// xdotool presses) with squeekboard, its on-screen keyboard, on a session bus of the test's own.
// The window takes the phone's screen as the shell offers it, and Rename raises squeekboard.
class TestPhoneShell : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheShellAndRenameRaisesItsKeyboard();
};

namespace {

constexpr int kStepMs = 30000;
const QString kKeyboardService = QStringLiteral("sm.puri.OSK0");

// squeekboard's own word on whether its keyboard is up: 1 up, 0 down, -1 no answer.
int KeyboardShown(const QDBusConnection& bus)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kKeyboardService, QStringLiteral("/sm/puri/OSK0"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kKeyboardService << QStringLiteral("Visible");
    const QDBusReply<QDBusVariant> reply = bus.call(get);
    return reply.isValid() ? int(reply.value().variant().toBool()) : -1;
}

}  // namespace

void TestPhoneShell::windowFitsTheShellAndRenameRaisesItsKeyboard()
{
    if (const QString missing = MissingProgram({"phoc", "squeekboard", "dbus-daemon", "Xvfb", "xdotool"});
        !missing.isEmpty())
        QSKIP(qPrintable(missing));

    QTemporaryDir runtime;
    QTemporaryDir device;
    QVERIFY(runtime.isValid() && device.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir(device.path()).mkpath(QStringLiteral("Windows")));
    for (const char* name : {"Windows/alarm.wav", "Windows/chime.wav"}) {
        QFile sound(device.filePath(QString::fromLatin1(name)));
        QVERIFY(sound.open(QIODevice::WriteOnly) && sound.write("RIFF") == 4);
    }
    // A phone's portrait screen, as phoc's X11 back end shows it.
    QFile config(runtime.filePath(QStringLiteral("phoc.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly) &&
            config.write("[core]\nxwayland=false\n[output:X11-1]\nmode=360x720\n") > 0);
    config.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("config")));
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "KORVEL_DEVICE_ROOT", "WAYLAND_DEBUG"})
        environment.remove(QString::fromLatin1(name));

    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("360x720x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    auto endXvfb = qScopeGuard([&] { EndAndWait(xvfb); });
    QByteArray displayNumber;
    QTRY_VERIFY_WITH_TIMEOUT((displayNumber += xvfb.readAllStandardOutput()).endsWith('\n') ||
                                 xvfb.state() == QProcess::NotRunning,
                             kStepMs);
    if (xvfb.state() == QProcess::NotRunning)
        QSKIP(qPrintable("Xvfb cannot run here: " + QString::fromLocal8Bit(xvfb.readAllStandardError())));
    environment.insert(QStringLiteral("DISPLAY"), ":" + QString::fromLatin1(displayNumber.trimmed()));

    // phoc, squeekboard and korvel share a session bus of the test's own, which starts nothing
    // by itself (no activation), so that nothing outlives the test.
    QFile busConfig(runtime.filePath(QStringLiteral("bus.conf")));
    QVERIFY(busConfig.open(QIODevice::WriteOnly) &&
            busConfig.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                           "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                                .arg(runtime.path())
                                .toUtf8()) > 0);
    busConfig.close();
    QProcess busDaemon;
    busDaemon.start(QStringLiteral("dbus-daemon"), {"--config-file=" + busConfig.fileName(), QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address=1")});
    auto endBus = qScopeGuard([&] { EndAndWait(busDaemon); });
    QByteArray busLine;
    QTRY_VERIFY_WITH_TIMEOUT((busLine += busDaemon.readAllStandardOutput()).endsWith('\n') ||
                                 busDaemon.state() == QProcess::NotRunning,
                             kStepMs);
    if (busDaemon.state() == QProcess::NotRunning)
        QSKIP(qPrintable("dbus-daemon cannot run here: " + QString::fromLocal8Bit(busDaemon.readAllStandardError())));
    const QString busAddress = QString::fromUtf8(busLine.trimmed());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);

    QProcessEnvironment shellEnvironment = environment;
    shellEnvironment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("x11"));
    QProcess shell;
    shell.setProcessEnvironment(shellEnvironment);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("phoc"), {QStringLiteral("-C"), config.fileName(), QStringLiteral("-E"),
                                         QStringLiteral("squeekboard")});
    // phoc starts squeekboard through a shell of its own.
    auto endShell = qScopeGuard([&] { EndWithDescendants(shell); });
    const QString socket = runtime.filePath(QStringLiteral("wayland-0"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket) || shell.state() == QProcess::NotRunning, kStepMs);
    if (shell.state() == QProcess::NotRunning)
        QSKIP(qPrintable("phoc cannot run here: " + QString::fromLocal8Bit(shell.readAll().right(2000))));
    const QDBusConnection bus = QDBusConnection::connectToBus(busAddress, QStringLiteral("phone"));
    auto disconnectBus = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("phone")); });
    QVERIFY(bus.isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(kKeyboardService).value(), kStepMs);
    QCOMPARE(KeyboardShown(bus), 0);

    QProcessEnvironment korvelEnvironment = environment;
    korvelEnvironment.remove(QStringLiteral("DISPLAY"));
    korvelEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    korvelEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    korvelEnvironment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess korvel;
    korvel.setProcessEnvironment(korvelEnvironment);
    korvel.setProcessChannelMode(QProcess::MergedChannels);
    korvel.start(QStringLiteral(KORVEL_PROGRAM), {"--device-root=" + device.path(), QStringLiteral("--screen=full"),
                                                  QStringLiteral("-p"), QStringLiteral("\"\\Windows\\\"")});
    auto endKorvel = qScopeGuard([&] { EndAndWait(korvel); });
    WaylandTrace trace;
    const auto seen = [&](const auto& condition) {
        trace.Add(korvel.readAll());
        return condition() || korvel.state() == QProcess::NotRunning;
    };
    const auto hasKeyboard = [&](const WaylandTrace::Shown* window) {
        return window && window->mapped && !window->gone && trace.KeyboardSurface() == window->surface;
    };
    const auto mainWindow = [&] { return trace.LastToplevel(QStringLiteral("Korvel")); };

    // The whole phone's screen, as phoc offers it, with the title bar inside it.
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] { return hasKeyboard(mainWindow()) && !mainWindow()->offered.isEmpty(); }),
                             kStepMs);
    QCOMPARE(korvel.state(), QProcess::Running);
    QCOMPARE(mainWindow()->offered, QSize(360, 720));
    QTRY_COMPARE_WITH_TIMEOUT((seen([] { return false; }), mainWindow()->geometry.size()), QSize(360, 720), kStepMs);

    // Rename of the first row raises squeekboard, and phoc fits the window above it.
    QVERIFY(Xdotool(environment, QStringLiteral("mousemove 359 0")));
    QVERIFY(Xdotool(environment, QStringLiteral("key --delay 50 Tab Tab End Home F2")));
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] { return hasKeyboard(trace.LastToplevel(QStringLiteral("Rename File"))); }),
                             kStepMs);
    QCOMPARE(korvel.state(), QProcess::Running);
    QTRY_COMPARE_WITH_TIMEOUT(KeyboardShown(bus), 1, kStepMs);
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] { return mainWindow()->offered.height() < 720; }), kStepMs);
    const QSize aboveTheKeyboard = mainWindow()->offered;
    QTRY_COMPARE_WITH_TIMEOUT((seen([] { return false; }), mainWindow()->geometry.size()), aboveTheKeyboard,
                              kStepMs);

    // The dialog goes; the next listing lowers the keyboard, and the window has the screen again.
    QVERIFY(Xdotool(environment, QStringLiteral("key Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] { return hasKeyboard(mainWindow()); }), kStepMs);
    QVERIFY(Xdotool(environment, QStringLiteral("key F5")));
    QTRY_COMPARE_WITH_TIMEOUT(KeyboardShown(bus), 0, kStepMs);
    QTRY_COMPARE_WITH_TIMEOUT((seen([] { return false; }), mainWindow()->geometry.size()), QSize(360, 720), kStepMs);
    QCOMPARE(korvel.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestPhoneShell)
#include "tst_phoneshell.moc"
