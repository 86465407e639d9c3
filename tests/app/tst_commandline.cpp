// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>

// The korvel program itself, started as a person would start it: what it says and how it
// ends on a command line it cannot take.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void badCommandLines_data();
    void badCommandLines();
    void rootNamedInBytesThatAreNotUtf8();
    void rootThatCannotBeListedIsRefused_data();
    void rootThatCannotBeListedIsRefused();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
};

namespace {

// The environment of a run with no display, in the language of the locale given, whose
// per-user device would be laid out in home.
QProcessEnvironment WithoutDisplay(const QString& home, const QString& locale = QStringLiteral("C.UTF-8"))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
    environment.insert(QStringLiteral("LANG"), locale);
    for (const char* name : {"KORVEL_DEVICE_ROOT", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL",
                             "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

}  // namespace

void TestCommandLine::badCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString missing = QStringLiteral("<temp>/no such device");
    QTest::newRow("root that does not exist")
        << QStringList{"--device-root=" + missing} << 1 << "\"" + missing + "\" does not exist";
    QTest::newRow("root that is a file")
        << QStringList{"--device-root=<temp>/plain"} << 1 << "is not a folder";
    QTest::newRow("mistyped option") << QStringList{"--device_root=" + missing} << 2
                                     << "unknown option \"--device_root=" + missing + "\"";
    QTest::newRow("mistyped option after the start path")
        << QStringList{"-p", "\"\\Windows\\\"", "--scren=240x320"} << 2 << "unknown option \"--scren=240x320\"";
    QTest::newRow("bad option value") << QStringList{"--screen=big"} << 2 << "\"big\"";
    QTest::newRow("option without its value") << QStringList{"--device-root"} << 2 << "--device-root=DIR";
    // Qt's own options in either spelling are Qt's: the run goes on to the root.
    QTest::newRow("Qt's option with two dashes")
        << QStringList{"--style", "fusion", "--device-root=" + missing} << 1 << "no such device";
    QTest::newRow("Qt's options with one dash")
        << QStringList{"-platform", "xcb", "-style", "fusion", "--scren"} << 2 << "unknown option \"--scren\"";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "korvel -p '\"\\Windows\\\"'";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Korvel " KORVEL_VERSION;
    // Qt takes only the options of the platform it runs on; what it leaves is judged after.
    QTest::newRow("X11's option on another platform")
        << QStringList{"-platform", "offscreen", "--geometry", "1x1"} << 2 << "unknown option \"--geometry\"";
}

// Korvel started with no display at all: whatever it says about its command line it says
// before it would need one.
void TestCommandLine::badCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QFile plain(temp.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    arguments.replaceInStrings(QStringLiteral("<temp>"), temp.path());
    message.replace(QStringLiteral("<temp>"), temp.path());

    QProcess korvel;
    // A run that got past its options must not lay out a device in the real home.
    korvel.setProcessEnvironment(WithoutDisplay(temp.path()));
    korvel.setProcessChannelMode(QProcess::MergedChannels);
    korvel.start(QStringLiteral(KORVEL_PROGRAM), arguments);
    QVERIFY(korvel.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(korvel.readAll());
    QCOMPARE(korvel.exitStatus(), QProcess::NormalExit);
    QVERIFY2(said.contains(message), qPrintable(said));
    QCOMPARE(korvel.exitCode(), exitCode);
}

// The root named by the environment, as bytes that are not UTF-8, is the entry found: here
// a file, so Korvel says it is no folder. Turned into text and back it would name nothing
// and be reported as missing.
void TestCommandLine::rootNamedInBytesThatAreNotUtf8()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QByteArray root = QFile::encodeName(temp.path()) + "/card\xff";
    const int fd = ::open(root.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    // QTemporaryDir removes by text, which cannot name this file: it goes by its bytes.
    const std::unique_ptr<const char, void (*)(const char*)> removeCard(
        root.constData(), [](const char* path) { ::unlink(path); });

    // The child inherits this process's environment as bytes.
    qputenv("KORVEL_DEVICE_ROOT", root);
    qputenv("XDG_DATA_HOME", QFile::encodeName(temp.path()));
    QProcess korvel;
    korvel.start(QStringLiteral(KORVEL_PROGRAM), QStringList{"-platform", "offscreen"});
    QVERIFY(korvel.waitForFinished(30000));
    qunsetenv("KORVEL_DEVICE_ROOT");
    qunsetenv("XDG_DATA_HOME");
    const QString said = QString::fromLocal8Bit(korvel.readAllStandardError());
    QVERIFY2(said.contains("is not a folder"), qPrintable(said));
    QCOMPARE(korvel.exitCode(), 1);
}

void TestCommandLine::rootThatCannotBeListedIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("another's, mode 700") << 0700;
    QTest::newRow("names readable, none looked up") << 0744;
    QTest::newRow("names looked up, none readable") << 0711;
}

// A root the user may not list is refused at once, as the manual page says, and not shown as
// an empty device; no display is needed to say so.
void TestCommandLine::rootThatCannotBeListedIsRefused()
{
    QFETCH(int, mode);
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to start Korvel as nobody");
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.filePath(QStringLiteral("device"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/Windows")));
    QVERIFY(::chmod(QFile::encodeName(temp.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(root).constData(), mode_t(mode)) == 0);

    QProcess korvel;
    korvel.setProcessEnvironment(WithoutDisplay(temp.path()));
    korvel.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                             QStringLiteral("--clear-groups"), QStringLiteral(KORVEL_PROGRAM),
                                             QStringLiteral("--device-root=") + root});
    QVERIFY(korvel.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(korvel.readAllStandardError());
    QCOMPARE(said, "korvel: The device root \"" + root + "\" cannot be opened: Permission denied\n");
    QCOMPARE(korvel.exitStatus(), QProcess::NormalExit);
    QCOMPARE(korvel.exitCode(), 1);
}

void TestCommandLine::speaksTheUsersLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    const QString missing = QStringLiteral("<temp>/no such device");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Aufruf: korvel [Optionen] [-p \"\\ORDNER\\\"]\n";
    QTest::newRow("mistyped option")
        << QStringList{"--scren=240x320"} << 2 << "korvel: unbekannte Option \"--scren=240x320\"\nMehr mit 'korvel --help'.\n";
    QTest::newRow("option without its value")
        << QStringList{"--screen"} << 2
        << "korvel: --screen braucht eine Größe: --screen=BREITExHÖHE oder --screen=full\nMehr mit 'korvel --help'.\n";
    QTest::newRow("root that does not exist")
        << QStringList{"--device-root=" + missing} << 1 << "korvel: Den Geräteordner \"" + missing + "\" gibt es nicht.\n";
}

// In German, every text Korvel prints is German, the ones it prints before it would need a
// display included.
void TestCommandLine::speaksTheUsersLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    arguments.replaceInStrings(QStringLiteral("<temp>"), temp.path());
    said.replace(QStringLiteral("<temp>"), temp.path());
    QProcess korvel;
    korvel.setProcessEnvironment(WithoutDisplay(temp.path(), QStringLiteral("de_DE.UTF-8")));
    korvel.setProcessChannelMode(QProcess::MergedChannels);
    korvel.start(QStringLiteral(KORVEL_PROGRAM), arguments);
    QVERIFY(korvel.waitForFinished(30000));
    const QString output = QString::fromUtf8(korvel.readAll());
    QVERIFY2(exitCode == 0 ? output.startsWith(said) : output == said, qPrintable(output));
    QCOMPARE(korvel.exitCode(), exitCode);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
