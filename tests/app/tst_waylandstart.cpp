// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ChildPrograms.h"
#include "WaylandTrace.h"

#include <signal.h>
#include <sys/types.h>

// The korvel program on a real Wayland compositor, weston: without an input seat (its headless
// back end) it lists its start folder and keeps running; with one (its X11 back end on a virtual
// X server, whose keys and pointer xdotool drives) it is used and closed as a person would.
class TestWaylandStart : public QObject {
    Q_OBJECT

private slots:
    void listsWithoutAnInputSeat();
    void worksThroughAnInputSeatAndClosesCleanly();
};

namespace {

// How many threads read a folder and have ended since, from strace's log of getdents64
// calls and exits ("PID getdents64(...", "PID +++ exited with 0 +++"); `leaving` out (the main
// thread, which reads folders at start-up).
int ThreadsThatListedAndEnded(const QString& logPath, pid_t leaving = 0)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression line(QStringLiteral("^(\\d+) +(getdents64|\\+\\+\\+ exited)"));
    QSet<QString> listed;
    int ended = 0;
    for (const QByteArray& text : log.readAll().split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(text));
        if (!match.hasMatch())
            continue;
        if (match.captured(2) == QLatin1String("getdents64"))
            listed.insert(match.captured(1));
        else if (listed.remove(match.captured(1)) && match.captured(1).toInt() != leaving)
            ++ended;
    }
    return ended;
}

// The processes that `tracer` traces, wherever they were moved when their parent ended.
QList<pid_t> TracedBy(pid_t tracer)
{
    QList<pid_t> traced;
    const QByteArray line = "\nTracerPid:\t" + QByteArray::number(tracer) + '\n';
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        if (entry.toInt() > 0 && status.open(QIODevice::ReadOnly) && status.readAll().contains(line))
            traced.append(entry.toInt());
    }
    return traced;
}

// The korvel process among those `process` started, 0 while there is none.
pid_t KorvelUnder(const QProcess& process)
{
    for (const pid_t pid : DescendantsLeavesFirst(pid_t(process.processId())))
        if (CommandName(pid) == "korvel")
            return pid;
    return 0;
}

// How korvel itself ended, from strace's log ("PID +++ exited with 0 +++"), whatever else
// strace still traces; -1 while it runs.
int TracedExitCode(const QString& logPath, pid_t korvel)
{
    QFile log(logPath);
    if (korvel <= 0 || !log.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression exited(QStringLiteral("^%1 +\\+\\+\\+ exited with (\\d+) \\+\\+\\+$").arg(korvel),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = exited.match(QString::fromLatin1(log.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// strace leaves what it traces running when it is itself ended, and keeps running while any
// of it does: ends what strace traces and lets strace end by itself; what is still there
// after that is ended from the deepest process up.
void EndTraced(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const pid_t root = pid_t(process.processId());
    const QList<pid_t> started = DescendantsLeavesFirst(root) << root;
    for (const pid_t pid : started)
        if (CommandName(pid) == "strace")
            for (const pid_t traced : TracedBy(pid))
                ::kill(traced, SIGTERM);
    if (process.waitForFinished(30000))
        return;
    for (const pid_t pid : started)
        ::kill(pid, SIGTERM);
    EndAndWait(process);
}

// Starts korvel under strace on the compositor of `environment` (which the call changes to
// korvel's), in the device's \Windows\ folder, writing strace's log to logPath. Korvel gets a
// session bus of its own: without one, Qt's first bus connection on an X display starts one
// through dbus-launch (dbus-x11), whose processes outlive korvel, traced, so that strace
// never ends.
void StartTracedKorvel(QProcess& korvel, QProcessEnvironment& environment, const QString& devicePath,
                       const QString& logPath, const QStringList& korvelOptions = {})
{
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-korvel"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    korvel.setProcessEnvironment(environment);
    korvel.setProcessChannelMode(QProcess::MergedChannels);
    // strace tells when the listing's worker has ended: by then its last step, on the UI
    // thread, is done.
    korvel.start(QStringLiteral("dbus-run-session"),
                 QStringList{QStringLiteral("--"), QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-q"), QStringLiteral("-e"),
                             QStringLiteral("trace=getdents64"), QStringLiteral("-e"),
                             QStringLiteral("signal=none"), QStringLiteral("-o"), logPath,
                             QStringLiteral(KORVEL_PROGRAM), "--device-root=" + devicePath} +
                     korvelOptions + QStringList{QStringLiteral("-p"), QStringLiteral("\"\\Windows\\\"")});
}

// What korvel printed besides libwayland's log, whose lines start with a time stamp.
QString ProgramMessages(const QByteArray& output)
{
    QByteArrayList messages;
    for (const QByteArray& line : output.split('\n'))
        if (!line.startsWith('['))
            messages.append(line);
    return QString::fromLocal8Bit(messages.join('\n').right(8000));
}

// Where Qt's own window decoration puts its close button: this far left of the frame's right
// edge and down from its top.
constexpr QPoint kCloseButtonFromTopRight(17, 15);

}  // namespace

void TestWaylandStart::listsWithoutAnInputSeat()
{
    if (const QString missing = MissingProgram({"weston", "strace", "dbus-run-session"}); !missing.isEmpty())
        QSKIP(qPrintable(missing));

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

    const QString logPath = runtime.filePath(QStringLiteral("strace.log"));
    QProcess korvel;
    StartTracedKorvel(korvel, environment, device.path(), logPath);
    QTRY_VERIFY_WITH_TIMEOUT(ThreadsThatListedAndEnded(logPath) > 0 || korvel.state() == QProcess::NotRunning,
                             60000);
    const bool running = korvel.state() == QProcess::Running;

    EndTraced(korvel);
    EndAndWait(weston);
    QVERIFY2(running, qPrintable("korvel ended: " + QString::fromLocal8Bit(korvel.readAll())));
}

void TestWaylandStart::worksThroughAnInputSeatAndClosesCleanly()
{
    if (const QString missing = MissingProgram({"weston", "strace", "dbus-run-session", "Xvfb", "xdotool"}); !missing.isEmpty())
        QSKIP(qPrintable(missing));

    QTemporaryDir runtime;
    QTemporaryDir device;
    QVERIFY(runtime.isValid() && device.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir(device.path()).mkpath(QStringLiteral("Windows")));
    // Two rows, so that End and Home move the selection and the first row ends up selected;
    // not empty, as Quick View shows nothing for an empty file.
    for (const char* name : {"Windows/alarm.wav", "Windows/chime.wav"}) {
        QFile sound(device.filePath(QString::fromLatin1(name)));
        QVERIFY(sound.open(QIODevice::WriteOnly) && sound.write("RIFF") == 4);
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("config")));
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "KORVEL_DEVICE_ROOT", "WAYLAND_DEBUG"})
        environment.remove(QString::fromLatin1(name));

    // The X server is exactly weston's window, so that the pointer is always over weston and
    // the keys go to it.
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("240x320x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    auto endXvfb = qScopeGuard([&] { EndAndWait(xvfb); });
    QByteArray displayNumber;
    QTRY_VERIFY_WITH_TIMEOUT((displayNumber += xvfb.readAllStandardOutput()).endsWith('\n') ||
                                 xvfb.state() == QProcess::NotRunning,
                             30000);
    if (xvfb.state() == QProcess::NotRunning)
        QSKIP(qPrintable("Xvfb cannot run here: " + QString::fromLocal8Bit(xvfb.readAllStandardError())));
    environment.insert(QStringLiteral("DISPLAY"), ":" + QString::fromLatin1(displayNumber.trimmed()));

    QProcess weston;
    weston.setProcessEnvironment(environment);
    weston.setProcessChannelMode(QProcess::MergedChannels);
    weston.start(QStringLiteral("weston"),
                 {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--width=240"),
                  QStringLiteral("--height=320"), QStringLiteral("--use-pixman"), QStringLiteral("--no-config"),
                  QStringLiteral("--socket=wayland-korvel")});
    auto endWeston = qScopeGuard([&] { EndAndWait(weston); });
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath(QStringLiteral("wayland-korvel"))) ||
                                 weston.state() == QProcess::NotRunning,
                             30000);
    if (weston.state() == QProcess::NotRunning)
        QSKIP(qPrintable("weston's X11 back end cannot run here: " + QString::fromLocal8Bit(weston.readAll())));

    // libwayland's log of korvel's side of the protocol shows what the compositor was asked
    // to show and what it sent back.
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    // LeakSanitizer cannot work under strace and would fail the exit; the other sanitizers
    // still do.
    const QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizerOptions + (sanitizerOptions.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    const QString logPath = runtime.filePath(QStringLiteral("strace.log"));
    QProcess korvel;
    StartTracedKorvel(korvel, environment, device.path(), logPath, {QStringLiteral("--screen=240x320")});
    WaylandTrace trace;
    QByteArray output;
    auto endKorvel = qScopeGuard([&] { EndTraced(korvel); });
    const auto seen = [&](const auto& condition) {
        const QByteArray more = korvel.readAll();
        output += more;
        trace.Add(more);
        return condition() || korvel.state() == QProcess::NotRunning;
    };
    const auto running = [&] {
        return korvel.state() == QProcess::Running ? QByteArray()
                                                   : "korvel ended: " + ProgramMessages(output).toLocal8Bit();
    };
    constexpr int kStepMs = 30000;
    // Keys pressed while no window has the keyboard are lost: each step waits for it.
    const auto hasKeyboard = [&](const WaylandTrace::Shown* window) {
        return window && window->mapped && !window->gone && trace.KeyboardSurface() == window->surface;
    };
    // weston gives a menu the keyboard only for the serial of the seat's latest key event, and
    // Qt asks with the press's: a key let go before weston has read the menu's request closes
    // the menu at once (xdg_popup.popup_done). xdotool lets a tapped key go within 6 ms, a
    // person's key stays down a tenth of a second: keys that open a menu are held until it shows.
    const auto menuShown = [&](int menus) {
        return seen([&] { return trace.PopupCount() == menus && trace.LastPopup()->mapped; }) &&
               trace.PopupCount() == menus && trace.LastPopup()->mapped;
    };
    const auto holdForMenu = [&](const QString& keys, int menus) {
        if (!Xdotool(environment, "keydown " + keys))
            return false;
        const bool shown = QTest::qWaitFor([&] { return menuShown(menus); }, kStepMs);
        return Xdotool(environment, "keyup " + keys) && shown;
    };

    QTRY_VERIFY_WITH_TIMEOUT(seen([&] {
                                 return hasKeyboard(trace.LastToplevel(QStringLiteral("Korvel"))) &&
                                        ThreadsThatListedAndEnded(logPath) > 0;
                             }),
                             kStepMs);
    QVERIFY2(running().isEmpty(), running().constData());
    const WaylandTrace::Shown main = *trace.LastToplevel(QStringLiteral("Korvel"));
    // The device's screen is weston's whole output, which its panel and the window's title bar
    // share: the window takes the size weston offers, so that its menu bar is on the screen.
    QVERIFY2(!main.offered.isEmpty(), "weston was left to choose the window's size");
    QVERIFY2(main.geometry.width() <= main.offered.width() && main.geometry.height() <= main.offered.height(),
             qPrintable(QStringLiteral("window %1x%2, offered %3x%4")
                            .arg(main.geometry.width())
                            .arg(main.geometry.height())
                            .arg(main.offered.width())
                            .arg(main.offered.height())));
    const pid_t korvelPid = KorvelUnder(korvel);
    QVERIFY(korvelPid > 0);

    // The pointer out of the way on weston's panel, so that it picks no menu item; then from
    // the folder box, which has the focus at start, into the list, its first row selected.
    QVERIFY(Xdotool(environment, QStringLiteral("mousemove 0 0")));
    // Ctrl+R turns the screen, but a window the shell sizes keeps the shell's size: any other
    // would be a protocol error, for which weston ends the program (the steps below would find
    // korvel gone).
    QVERIFY(Xdotool(environment, QStringLiteral("key --delay 50 ctrl+r")));
    QVERIFY(Xdotool(environment, QStringLiteral("key --delay 50 Tab Tab End Home")));
    QVERIFY2(holdForMenu(QStringLiteral("Menu"), 1), "the row's menu did not show");
    // The row's menu, by its size: the menu of no selection is another.
    const QSize rowMenu = trace.LastPopup()->geometry.size();
    QVERIFY(!rowMenu.isEmpty());
    QVERIFY2(running().isEmpty(), running().constData());
    QVERIFY(Xdotool(environment, QStringLiteral("key Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] { return trace.LastPopup()->gone; }), kStepMs);
    QVERIFY2(running().isEmpty(), running().constData());

    // The name dialog: the new name goes in front of the kept extension.
    QVERIFY(Xdotool(environment, QStringLiteral("key F2")));
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] { return hasKeyboard(trace.LastToplevel(QStringLiteral("Rename File"))); }),
                             kStepMs);
    QVERIFY2(running().isEmpty(), running().constData());
    // Over the main window, as its child, not a window of its own.
    QCOMPARE(trace.LastToplevel(QStringLiteral("Rename File"))->parentTitle, QStringLiteral("Korvel"));
    QVERIFY(Xdotool(environment, QStringLiteral("type --delay 50 bell")));
    QVERIFY(Xdotool(environment, QStringLiteral("key Return")));
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] {
                                 return trace.LastToplevel(QStringLiteral("Rename File"))->gone && hasKeyboard(&main);
                             }),
                             kStepMs);
    QVERIFY2(running().isEmpty(), running().constData());
    QVERIFY(QFile::exists(device.filePath(QStringLiteral("Windows/bell.wav"))));
    QVERIFY(!QFile::exists(device.filePath(QStringLiteral("Windows/alarm.wav"))));

    // Back from Korvel's own dialog the row is still selected (the list was not read again):
    // its menu's second item, Quick View, at once.
    QVERIFY2(holdForMenu(QStringLiteral("Menu"), 2), "the row's menu did not show after Rename");
    QVERIFY(Xdotool(environment, QStringLiteral("key --delay 50 Down Down Return")));
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] { return hasKeyboard(trace.LastToplevel(QStringLiteral("Quick View"))); }),
                             kStepMs);
    QVERIFY2(running().isEmpty(), running().constData());
    QCOMPARE(trace.LastToplevel(QStringLiteral("Quick View"))->parentTitle, QStringLiteral("Korvel"));
    QCOMPARE(trace.PopupCount(), 2);
    QVERIFY(trace.LastPopup()->gone);
    QVERIFY(Xdotool(environment, QStringLiteral("key Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] {
                                 return trace.LastToplevel(QStringLiteral("Quick View"))->gone && hasKeyboard(&main);
                             }),
                             kStepMs);
    QVERIFY2(running().isEmpty(), running().constData());
    // And after Quick View the row's menu opens again, from either of its keys.
    for (const QString& keys : {QStringLiteral("Menu"), QStringLiteral("shift+F10")}) {
        QVERIFY2(holdForMenu(keys, trace.PopupCount() + 1), qPrintable(keys + " opened no menu after Quick View"));
        QVERIFY2(running().isEmpty(), running().constData());
        QCOMPARE(trace.LastPopup()->geometry.size(), rowMenu);
        QVERIFY(Xdotool(environment, QStringLiteral("key Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(seen([&] { return trace.LastPopup()->gone && hasKeyboard(&main); }), kStepMs);
        QVERIFY2(running().isEmpty(), running().constData());
    }

    // Where the window is, from where the pointer is over it; then its close button.
    const int pointerMoves = trace.PointerEvents();
    QVERIFY(Xdotool(environment, QStringLiteral("mousemove 100 100")));
    QTRY_VERIFY_WITH_TIMEOUT(seen([&] {
                                 return trace.PointerEvents() > pointerMoves && trace.PointerSurface() == main.surface;
                             }),
                             kStepMs);
    QVERIFY2(running().isEmpty(), running().constData());
    const QPoint origin = QPoint(100, 100) - trace.PointerPosition().toPoint();
    const QPoint closeButton = origin + main.geometry.topRight() + QPoint(1, 0) +
                               QPoint(-kCloseButtonFromTopRight.x(), kCloseButtonFromTopRight.y());
    QVERIFY(Xdotool(environment,
                    QStringLiteral("mousemove %1 %2 click 1").arg(closeButton.x()).arg(closeButton.y())));
    // Korvel's own end, not strace's: strace also waits for whatever korvel left behind.
    QTRY_VERIFY2_WITH_TIMEOUT(TracedExitCode(logPath, korvelPid) >= 0, "korvel did not end when its window was closed",
                              kStepMs);
    const int exitCode = TracedExitCode(logPath, korvelPid);
    // The start's listing was the only worker: no return from Korvel's own dialogs rebuilt
    // anything.
    QCOMPARE(ThreadsThatListedAndEnded(logPath, korvelPid), 1);
    EndTraced(korvel);
    output += korvel.readAll();
    QVERIFY2(exitCode == 0, qPrintable(QStringLiteral("korvel ended with %1: ").arg(exitCode) + ProgramMessages(output)));
}

QTEST_GUILESS_MAIN(TestWaylandStart)
#include "tst_waylandstart.moc"

#include <initializer_list>
