// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>
#include <memory>

#include "ChildPrograms.h"
#include "WaylandTrace.h"

// The korvel program on a phone's shell: phoc (its X11 back end on a virtual X server, whose keys
// xdotool presses) with squeekboard, its on-screen keyboard, on a session bus of the test's own.
// The window takes the phone's screen as the shell offers it, and Rename raises squeekboard.
class PhoneSession;

class TestPhoneShell : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowFitsTheShellAndRenameRaisesItsKeyboard();
    void turnedScreenIsFollowed();
    void rowMenuOpensAgainAfterQuickView();

private:
    std::unique_ptr<PhoneSession> m_phone;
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

// phoc (its X11 back end on a virtual X server) with squeekboard, a session bus of their own,
// and korvel on them, in the device's \Windows\ folder with the whole phone's screen; all of it
// ended when the session goes.
class PhoneSession {
public:
    ~PhoneSession()
    {
        EndAndWait(korvel);
        QDBusConnection::disconnectFromBus(QStringLiteral("phone"));
        // phoc starts squeekboard through a shell of its own.
        EndWithDescendants(shell);
        EndAndWait(busDaemon);
        EndAndWait(xvfb);
    }

    // Starts it all and waits for korvel's window to have the keyboard; on failure or skip the
    // test says why, and Started() is false.
    void Start();
    bool Started() const { return m_started; }
    QString SkipReason() const { return m_skip; }

    // Reads what korvel told; true once condition holds, or once korvel has ended.
    template <typename Condition>
    bool Seen(const Condition& condition)
    {
        trace.Add(korvel.readAll());
        return condition() || korvel.state() == QProcess::NotRunning;
    }
    bool HasKeyboard(const WaylandTrace::Shown* window) const
    {
        return window && window->mapped && !window->gone && trace.KeyboardSurface() == window->surface;
    }
    const WaylandTrace::Shown* MainWindow() const { return trace.LastToplevel(QStringLiteral("Korvel")); }

    QTemporaryDir runtime;
    QTemporaryDir device;
    QProcessEnvironment environment;  // the virtual X server's, for xdotool, and the bus
    QProcess xvfb;
    QProcess busDaemon;
    QProcess shell;
    QProcess korvel;
    QDBusConnection bus{QString()};
    WaylandTrace trace;

private:
    bool m_started = false;
    QString m_skip;
};

#define SKIP_SESSION(reason)                                                                          \
    do {                                                                                              \
        m_skip = (reason);                                                                            \
        return;                                                                                       \
    } while (false)

void PhoneSession::Start()
{
    if (const QString missing = MissingProgram({"phoc", "squeekboard", "dbus-daemon", "Xvfb", "xdotool"});
        !missing.isEmpty())
        SKIP_SESSION(missing);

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

    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("config")));
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "KORVEL_DEVICE_ROOT", "WAYLAND_DEBUG"})
        environment.remove(QString::fromLatin1(name));

    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("360x720x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    QByteArray displayNumber;
    QTRY_VERIFY_WITH_TIMEOUT((displayNumber += xvfb.readAllStandardOutput()).endsWith('\n') ||
                                 xvfb.state() == QProcess::NotRunning,
                             kStepMs);
    if (xvfb.state() == QProcess::NotRunning)
        SKIP_SESSION("Xvfb cannot run here: " + QString::fromLocal8Bit(xvfb.readAllStandardError()));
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
    busDaemon.start(QStringLiteral("dbus-daemon"), {"--config-file=" + busConfig.fileName(), QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address=1")});
    QByteArray busLine;
    QTRY_VERIFY_WITH_TIMEOUT((busLine += busDaemon.readAllStandardOutput()).endsWith('\n') ||
                                 busDaemon.state() == QProcess::NotRunning,
                             kStepMs);
    if (busDaemon.state() == QProcess::NotRunning)
        SKIP_SESSION("dbus-daemon cannot run here: " + QString::fromLocal8Bit(busDaemon.readAllStandardError()));
    const QString busAddress = QString::fromUtf8(busLine.trimmed());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);

    QProcessEnvironment shellEnvironment = environment;
    shellEnvironment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("x11"));
    shell.setProcessEnvironment(shellEnvironment);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("phoc"), {QStringLiteral("-C"), config.fileName(), QStringLiteral("-E"),
                                         QStringLiteral("squeekboard")});
    const QString socket = runtime.filePath(QStringLiteral("wayland-0"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket) || shell.state() == QProcess::NotRunning, kStepMs);
    if (shell.state() == QProcess::NotRunning)
        SKIP_SESSION("phoc cannot run here: " + QString::fromLocal8Bit(shell.readAll().right(2000)));
    bus = QDBusConnection::connectToBus(busAddress, QStringLiteral("phone"));
    QVERIFY(bus.isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(kKeyboardService).value(), kStepMs);
    QCOMPARE(KeyboardShown(bus), 0);

    QProcessEnvironment korvelEnvironment = environment;
    korvelEnvironment.remove(QStringLiteral("DISPLAY"));
    korvelEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    korvelEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    korvelEnvironment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    korvel.setProcessEnvironment(korvelEnvironment);
    korvel.setProcessChannelMode(QProcess::MergedChannels);
    korvel.start(QStringLiteral(KORVEL_PROGRAM), {"--device-root=" + device.path(), QStringLiteral("--screen=full"),
                                                  QStringLiteral("-p"), QStringLiteral("\"\\Windows\\\"")});

    // The whole phone's screen, as phoc offers it, with the title bar inside it.
    QTRY_VERIFY_WITH_TIMEOUT(Seen([&] { return HasKeyboard(MainWindow()) && !MainWindow()->offered.isEmpty(); }),
                             kStepMs);
    QCOMPARE(korvel.state(), QProcess::Running);
    QCOMPARE(MainWindow()->offered, QSize(360, 720));
    QTRY_COMPARE_WITH_TIMEOUT((Seen([] { return false; }), MainWindow()->geometry.size()), QSize(360, 720), kStepMs);
    QVERIFY(Xdotool(environment, QStringLiteral("mousemove 359 0")));
    m_started = true;
}

void TestPhoneShell::init()
{
    m_phone = std::make_unique<PhoneSession>();
    m_phone->Start();
    if (!m_phone->SkipReason().isEmpty())
        QSKIP(qPrintable(m_phone->SkipReason()));
    QVERIFY(m_phone->Started());
}

void TestPhoneShell::cleanup()
{
    m_phone.reset();
}

void TestPhoneShell::windowFitsTheShellAndRenameRaisesItsKeyboard()
{
    // Rename of the first row raises squeekboard, and phoc fits the window above it.
    QVERIFY(Xdotool(m_phone->environment, QStringLiteral("key --delay 50 Tab Tab End Home F2")));
    QTRY_VERIFY_WITH_TIMEOUT(m_phone->Seen([&] { return m_phone->HasKeyboard(m_phone->trace.LastToplevel(QStringLiteral("Rename File"))); }),
                             kStepMs);
    QCOMPARE(m_phone->korvel.state(), QProcess::Running);
    QTRY_COMPARE_WITH_TIMEOUT(KeyboardShown(m_phone->bus), 1, kStepMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_phone->Seen([&] { return m_phone->MainWindow()->offered.height() < 720; }), kStepMs);
    const QSize aboveTheKeyboard = m_phone->MainWindow()->offered;
    QTRY_COMPARE_WITH_TIMEOUT((m_phone->Seen([] { return false; }), m_phone->MainWindow()->geometry.size()), aboveTheKeyboard,
                              kStepMs);

    // The dialog goes; the next listing lowers the keyboard, and the window has the screen again.
    QVERIFY(Xdotool(m_phone->environment, QStringLiteral("key Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(m_phone->Seen([&] { return m_phone->HasKeyboard(m_phone->MainWindow()); }), kStepMs);
    QVERIFY(Xdotool(m_phone->environment, QStringLiteral("key F5")));
    QTRY_COMPARE_WITH_TIMEOUT(KeyboardShown(m_phone->bus), 0, kStepMs);
    QTRY_COMPARE_WITH_TIMEOUT((m_phone->Seen([] { return false; }), m_phone->MainWindow()->geometry.size()), QSize(360, 720), kStepMs);
    QCOMPARE(m_phone->korvel.state(), QProcess::Running);
}

// The phone turned: phoc offers the window the turned screen, and korvel takes it. wlr-randr
// turns phoc's output as a phone's shell does when the phone turns.
void TestPhoneShell::turnedScreenIsFollowed()
{
    if (const QString missing = MissingProgram({"wlr-randr"}); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QProcessEnvironment wayland = m_phone->environment;
    wayland.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    const auto turn = [&](const char* transform) {
        QProcess randr;
        randr.setProcessEnvironment(wayland);
        randr.start(QStringLiteral("wlr-randr"),
                    {QStringLiteral("--output"), QStringLiteral("X11-1"), QStringLiteral("--transform"),
                     QString::fromLatin1(transform)});
        return randr.waitForFinished(kStepMs) && randr.exitCode() == 0;
    };
    QVERIFY(turn("90"));
    QTRY_COMPARE_WITH_TIMEOUT((m_phone->Seen([] { return false; }), m_phone->MainWindow()->offered), QSize(720, 360),
                              kStepMs);
    QTRY_COMPARE_WITH_TIMEOUT((m_phone->Seen([] { return false; }), m_phone->MainWindow()->geometry.size()),
                              QSize(720, 360), kStepMs);
    QVERIFY(turn("normal"));
    QTRY_COMPARE_WITH_TIMEOUT((m_phone->Seen([] { return false; }), m_phone->MainWindow()->geometry.size()),
                              QSize(360, 720), kStepMs);
    QCOMPARE(m_phone->korvel.state(), QProcess::Running);
}

// Back from Quick View the row's menu opens again from its keys. phoc lets a menu take the
// keyboard for the press that opened it also once the key is up, so a tap is enough here.
void TestPhoneShell::rowMenuOpensAgainAfterQuickView()
{
    PhoneSession& phone = *m_phone;
    const auto menuShown = [&](int menus) {
        return phone.Seen([&] { return phone.trace.PopupCount() == menus && phone.trace.LastPopup()->mapped; }) &&
               phone.trace.PopupCount() == menus && phone.trace.LastPopup()->mapped;
    };
    const auto menuGone = [&] {
        return phone.Seen([&] { return phone.trace.LastPopup()->gone && phone.HasKeyboard(phone.MainWindow()); });
    };
    QVERIFY(Xdotool(phone.environment, QStringLiteral("key --delay 50 Tab Tab End Home Menu")));
    QTRY_VERIFY_WITH_TIMEOUT(menuShown(1), kStepMs);
    // The row's menu, by its size: the menu of no selection is another.
    const QSize rowMenu = phone.trace.LastPopup()->geometry.size();
    QVERIFY(!rowMenu.isEmpty());
    QVERIFY(Xdotool(phone.environment, QStringLiteral("key --delay 50 Down Down Return")));
    QTRY_VERIFY_WITH_TIMEOUT(phone.Seen([&] { return phone.HasKeyboard(phone.trace.LastToplevel(QStringLiteral("Quick View"))); }),
                             kStepMs);
    QCOMPARE(phone.korvel.state(), QProcess::Running);
    QVERIFY(Xdotool(phone.environment, QStringLiteral("key Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(phone.Seen([&] {
                                 return phone.trace.LastToplevel(QStringLiteral("Quick View"))->gone &&
                                        phone.HasKeyboard(phone.MainWindow());
                             }),
                             kStepMs);
    for (const QString& keys : {QStringLiteral("Menu"), QStringLiteral("shift+F10")}) {
        const int menus = phone.trace.PopupCount() + 1;
        QVERIFY(Xdotool(phone.environment, "key " + keys));
        QTRY_VERIFY2_WITH_TIMEOUT(menuShown(menus), qPrintable(keys + " opened no menu after Quick View"), kStepMs);
        QCOMPARE(phone.trace.LastPopup()->geometry.size(), rowMenu);
        QVERIFY(Xdotool(phone.environment, QStringLiteral("key Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(menuGone(), kStepMs);
    }
    QCOMPARE(phone.korvel.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestPhoneShell)
#include "tst_phoneshell.moc"
