// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ErrorKindNames.h"
#include "support/FakeMessageBox.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "platform/shell/HandOvers.h"
#include "platform/shell/LinuxShell.h"
#include "platform/shell/PinnedEntry.h"
#include "platform/devicefs/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Names the device can hold that a shell would take apart: blanks, quotes, a leading dash,
// command substitution, a command separator, backquotes.
const QString kHostileName = QStringLiteral("-x 'q' $(touch pwned); `touch pwned2` a b.txt");

bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace

class TstLinuxShell : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void devicePathsOpenWithTheOpener_data();
    void devicePathsOpenWithTheOpener();
    void executableGetsOneUnexpandedArgument_data();
    void executableGetsOneUnexpandedArgument();
    void callReturnsBeforeTheProgramEnds();
    void programsStartDetachedAndInheritNothing();
    void documentWithExecuteBitsOpensByAssociation();
    void onlyProgramFilesStart_data();
    void onlyProgramFilesStart();
    void shortcutsAreFollowed();
    void failuresAreReportedUnlessSilenced_data();
    void failuresAreReportedUnlessSilenced();
    void openerIsFoundOnThePath_data();
    void openerIsFoundOnThePath();
    void desktopDefaultOfEachKind_data();
    void desktopDefaultOfEachKind();
    void desktopWithoutADefaultIsSaid_data();
    void desktopWithoutADefaultIsSaid();
    void onlyFilesAndFoldersAreHandedOver_data();
    void onlyFilesAndFoldersAreHandedOver();
    void handOversStayForAWhileAndGoWithTheShell();
    void whatIsHandedOverIsWhatWasChecked_data();
    void whatIsHandedOverIsWhatWasChecked();

private:
    QString Device(const QString& relative) const { return m_deviceDir + u'/' + relative; }
    // A script that writes its arguments, NUL-terminated, to `<name>.out` beside it, once
    // `<name>.go` exists when `waitForGo` is set.
    QString MakeRecorder(const QString& path, bool waitForGo = false) const;
    QStringList RecordedArguments(const QString& recorder) const;

    QTemporaryDir m_temp;
    // Writes files beneath the host folder: relative path -> content.
    void WriteHostFiles(const QMap<QString, QString>& files) const;
    // Points the desktop's XDG folders beneath the host folder.
    void UseDesktopIn(const QString& folder) const;

    // The desktop's variables as the test found them, given back at its end (Qt's own
    // teardown reads the desktop's configuration through them).
    QList<std::pair<const char*, std::optional<QByteArray>>> m_desktopVariables;
    QString m_deviceDir;
    QString m_hostDir;
    QString m_opener;
    std::shared_ptr<DeviceRoot> m_root;
    std::unique_ptr<LinuxFileSystem> m_fileSystem;
    FakeMessageBox m_messageBox;
    std::unique_ptr<LinuxShell> m_shell;
};

void TstLinuxShell::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_temp.isValid());
    // Anything the hostile name might run through a shell would land here.
    QVERIFY(QDir::setCurrent(m_temp.path()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
        m_desktopVariables.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
}

void TstLinuxShell::cleanupTestCase()
{
    for (const auto& [name, value] : m_desktopVariables) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

void TstLinuxShell::init()
{
    // Named after the row, in letters a PATH-like list and a script's quotes take as they are.
    QString tag = QString::fromLatin1(QTest::currentDataTag());
    for (QChar& c : tag)
        if (!c.isLetterOrNumber())
            c = u'_';
    const QString run = m_temp.filePath(QString::fromLatin1(QTest::currentTestFunction()) + u'-' + tag);
    QVERIFY(QDir().mkpath(run));
    // As the path a held descriptor reaches is spelled.
    const QString real = QFileInfo(run).canonicalFilePath();
    m_deviceDir = real + QStringLiteral("/device");
    m_hostDir = real + QStringLiteral("/host");
    QVERIFY(QDir().mkpath(m_deviceDir + QStringLiteral("/My Documents/Sub Folder")));
    QVERIFY(QDir().mkpath(m_deviceDir + QStringLiteral("/Windows")));
    QVERIFY(QDir().mkpath(m_hostDir));
    QVERIFY(WriteFile(Device("My Documents/") + kHostileName, "text"));
    QVERIFY(WriteFile(Device("My Documents/a b.htm"), "<p>"));

    auto root = DeviceRoot::Open(m_deviceDir);
    QVERIFY2(root, qPrintable(root ? QString() : root.error().message));
    m_root = root.value();
    m_fileSystem = std::make_unique<LinuxFileSystem>(m_root);
    m_opener = MakeRecorder(m_hostDir + QStringLiteral("/opener"));
    // A desktop of the test's own, empty unless a test writes it: the host's never answers.
    UseDesktopIn(m_hostDir + QStringLiteral("/desktop"));
    qunsetenv("XDG_CURRENT_DESKTOP");
    m_messageBox.shown.clear();
    m_shell = std::make_unique<LinuxShell>(m_root, *m_fileSystem, m_messageBox, m_opener);
}

void TstLinuxShell::cleanup()
{
    m_shell.reset();
    m_fileSystem.reset();
    m_root.reset();
    QVERIFY(!QFile::exists(m_temp.filePath("pwned")));
    QVERIFY(!QFile::exists(m_temp.filePath("pwned2")));
}

QString TstLinuxShell::MakeRecorder(const QString& path, bool waitForGo) const
{
    // A program runs from its descriptor, so a script's $0 is /dev/fd/N: it is told its place.
    const QByteArray self = '\'' + QFile::encodeName(path) + '\'';
    QByteArray script = "#!/bin/sh\n";
    if (waitForGo)
        script += "while [ ! -e " + self + ".go ]; do sleep 0.05; done\n";
    // A scratch file of each run's own: two runs at once must not write into one.
    script += ": > " + self + ".tmp.$$\n"
              "for a in \"$@\"; do printf '%s\\0' \"$a\" >> " + self + ".tmp.$$; done\n"
              "mv " + self + ".tmp.$$ " + self + ".out\n";
    if (!WriteFile(path, script) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qFatal("cannot write the recording script %s", qPrintable(path));
    return path;
}

QStringList TstLinuxShell::RecordedArguments(const QString& recorder) const
{
    QFile out(recorder + QStringLiteral(".out"));
    if (!out.open(QIODevice::ReadOnly))
        return {QStringLiteral("<nothing recorded>")};
    const QByteArray data = out.readAll();
    QStringList arguments;
    for (const QByteArray& argument : data.split('\0'))
        arguments.append(QString::fromUtf8(argument));
    arguments.removeLast();  // after the last terminator
    // A host path must reach the item through a descriptor this process holds, by the held
    // descriptor's own path or by a link to it; it is shown as the path it reaches.
    const QString held = QStringLiteral("/proc/%1/fd/").arg(QCoreApplication::applicationPid());
    const auto throughHeld = [&held](const QString& path) {
        return path.startsWith(held) || QFileInfo(path).symLinkTarget().startsWith(held);
    };
    for (QString& argument : arguments) {
        const bool url = argument.startsWith(QStringLiteral("file://"));
        const QString path = url ? QUrl(argument).toLocalFile() : argument;
        if (path.startsWith(u'/') && throughHeld(path))
            argument = (url ? QStringLiteral("file://") : QString()) + QFileInfo(path).canonicalFilePath();
        else if (path.startsWith(u'/'))
            argument.prepend(QStringLiteral("<not through a held descriptor> "));
    }
    return arguments;
}

void TstLinuxShell::devicePathsOpenWithTheOpener_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("opened");  // relative to the device folder

    QTest::newRow("document by association") << "\\My Documents\\" + kHostileName << "" << "My Documents/" + kHostileName;
    QTest::newRow("document in other case") << "\\my documents\\A B.HTM" << "" << "My Documents/a b.htm";
    QTest::newRow("folder by association") << "\\My Documents\\Sub Folder" << "" << "My Documents/Sub Folder";
    QTest::newRow("explorer on a folder") << "\\Windows\\fexplore.exe" << "\\My Documents\\Sub Folder"
                                          << "My Documents/Sub Folder";
    QTest::newRow("explorer on a path box text") << "\\Windows\\fexplore.exe" << "\\My Documents\\"
                                                 << "My Documents";
    QTest::newRow("explorer spelled in other case") << "\\WINDOWS\\FExplore.EXE" << "\\Windows" << "Windows";
}

void TstLinuxShell::devicePathsOpenWithTheOpener()
{
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, opened);

    const Status status = m_shell->Execute(ShellRequest{file, parameters});
    QVERIFY2(status, qPrintable(status ? QString() : status.error().message));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_opener + ".out"), 10000);
    QCOMPARE(RecordedArguments(m_opener), QStringList{Device(opened)});
    QVERIFY(m_messageBox.shown.isEmpty());
}

void TstLinuxShell::executableGetsOneUnexpandedArgument_data()
{
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QStringList>("arguments");  // "<device>" stands for the device's host folder

    const QString text = QStringLiteral("-rf \"two words\" $(touch pwned); `touch pwned2` * | ~ $HOME");
    QTest::newRow("text as it is") << text << QStringList{text};
    QTest::newRow("device path becomes host path")
        << "\\My Documents\\" + kHostileName << QStringList{"<device>/My Documents/" + kHostileName};
    QTest::newRow("missing device path stays as it is") << "\\My Documents\\new.txt"
                                                        << QStringList{"\\My Documents\\new.txt"};
    QTest::newRow("no parameters, no argument") << "" << QStringList{};
    QTest::newRow("blanks around are kept") << "  a  " << QStringList{"  a  "};
}

void TstLinuxShell::executableGetsOneUnexpandedArgument()
{
    QFETCH(QString, parameters);
    QFETCH(QStringList, arguments);

    arguments.replaceInStrings(QStringLiteral("<device>"), m_deviceDir);
    const QString program = MakeRecorder(Device("Windows/tool.exe"));
    const Status status =
        m_shell->Execute(ShellRequest{"\\Windows\\TOOL.EXE", parameters, ShellFlags::NoErrorMessage, ShowCommand::Normal});
    QVERIFY2(status, qPrintable(status ? QString() : status.error().message));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".out"), 10000);
    QCOMPARE(RecordedArguments(program), arguments);
    QVERIFY(!QFile::exists(m_opener + ".out"));
}

void TstLinuxShell::callReturnsBeforeTheProgramEnds()
{
    const QString program = MakeRecorder(Device("Windows/slow.exe"), true);
    QVERIFY(m_shell->Execute(ShellRequest{"\\Windows\\slow.exe", "x"}));
    // The program is still waiting for this file: a shell that waited for it would never
    // have got here.
    QVERIFY(!QFile::exists(program + ".out"));
    QVERIFY(WriteFile(program + ".go", ""));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".out"), 10000);
    QCOMPARE(RecordedArguments(program), QStringList{"x"});
}

// A started program is nobody's child here (no zombie is left), has a session of its own, and
// holds none of the caller's descriptors, even those it left open across an exec.
void TstLinuxShell::programsStartDetachedAndInheritNothing()
{
    const QString secret = m_hostDir + "/secret";
    QVERIFY(WriteFile(secret, "keep"));
    const UniqueFd open(::open(QFile::encodeName(secret).constData(), O_RDONLY));
    QVERIFY(open.Valid());
    const QString program = Device("Windows/look.exe");
    const QByteArray self = QFile::encodeName(program);
    QVERIFY(WriteFile(program, "#!/bin/sh\n"
                               "cat /proc/$$/stat > '" + self + ".stat'\n"
                               "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done > '" + self + ".fds'\n"
                               "mv '" + self + ".stat' '" + self + ".out'\n"));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QVERIFY(m_shell->Execute(ShellRequest{"\\Windows\\look.exe", ""}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".out"), 10000);
    QFile stat(program + ".out");
    QVERIFY(stat.open(QIODevice::ReadOnly));
    // pid (comm) state ppid pgrp session ...
    const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
    QVERIFY(fields.size() > 4);
    QVERIFY2(fields[1].toLong() != ::getpid(), "the program is the caller's child");
    QVERIFY2(fields[3].toLong() != ::getsid(0), "the program shares the caller's session");
    QFile fds(program + ".fds");
    QVERIFY(fds.open(QIODevice::ReadOnly));
    const QByteArray held = fds.readAll();
    QVERIFY2(!held.contains("secret"), held.constData());
    QVERIFY2(!held.contains(QFile::encodeName(m_deviceDir + "/My Documents")), held.constData());
    // Nothing of it is left to be waited for.
    int status = 0;
    QCOMPARE(::waitpid(-1, &status, WNOHANG), -1);
    QCOMPARE(errno, ECHILD);
}

// Every file of a FAT card, and many copied from elsewhere, carries execute bits; only what
// the host can start as a program is started.
void TstLinuxShell::documentWithExecuteBitsOpensByAssociation()
{
    const QString document = Device("My Documents/a b.htm");
    QVERIFY(QFile::setPermissions(document, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup));
    QVERIFY(m_shell->Execute(ShellRequest{"\\My Documents\\a b.htm", ""}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_opener + ".out"), 10000);
    QCOMPARE(RecordedArguments(m_opener), QStringList{document});
    QVERIFY(m_messageBox.shown.isEmpty());

    // A binary is still a program: it runs in the test's folder and leaves its mark there.
    QVERIFY(QFile::copy(QStringLiteral("/usr/bin/touch"), Device("Windows/touch.exe")));
    QVERIFY(m_shell->Execute(ShellRequest{"\\Windows\\touch.exe", "touched"}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_temp.filePath("touched")), 10000);
    QVERIFY(m_messageBox.shown.isEmpty());
}

// Whether a file runs depends on its name and on what it holds, the same whether its row is
// opened, it is picked as the program to open another item with, or a shortcut leads to it.
void TstLinuxShell::onlyProgramFilesStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("starts");

    // "@self@" is the file's own host path.
    const QByteArray script = "#!/bin/sh\n: > '@self@.ran'\n";
    QTest::newRow("script named .exe") << "tool.exe" << script << true << true;
    QTest::newRow("script named .EXE") << "TOOL.EXE" << script << true << true;
    QTest::newRow("binary named .Exe") << "tool.Exe" << QByteArray("\x7f" "ELF\x02\x01\x01") << true << true;
    QTest::newRow("script named as a picture") << "holiday.jpg" << script << true << false;
    QTest::newRow("script without extension") << "tool" << script << true << false;
    QTest::newRow("script named .exe.txt") << "tool.exe.txt" << script << true << false;
    QTest::newRow("script named .exe without execute bit") << "tool.exe" << script << false << false;
    QTest::newRow("text named .exe with execute bit") << "tool.exe" << QByteArray("echo hi\n") << true << false;
    QTest::newRow("empty file named .exe") << "tool.exe" << QByteArray() << true << false;
}

void TstLinuxShell::onlyProgramFilesStart()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, starts);

    const QString host = Device("Windows/") + name;
    QVERIFY(WriteFile(host, QByteArray(content).replace("@self@", QFile::encodeName(host))));
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(host, permissions));
    const QString device = "\\Windows\\" + name;
    QVERIFY(m_fileSystem->CreateShortcut("\\My Documents\\to it.lnk", '"' + device + '"', IfExists::Fail));

    // The binary row is a header only: starting it fails, opening it succeeds.
    const bool binary = content.startsWith("\x7f" "ELF");
    const QList<ShellRequest> requests{
        {device, ""},
        {device, "\\My Documents\\a b.htm"},
        {"\\My Documents\\to it.lnk", ""},
    };
    for (const ShellRequest& request : requests) {
        QFile::remove(m_opener + ".out");
        const Status status = m_shell->Execute(ShellRequest{request.file, request.parameters,
                                                            ShellFlags::NoErrorMessage, ShowCommand::Normal});
        if (starts && binary) {
            QVERIFY2(!status, qPrintable(request.file));
            QCOMPARE(status.error().message, "\"" + name + "\" cannot be started.");
        } else if (starts) {
            QVERIFY2(status, qPrintable(request.file));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(host + ".ran"), 10000);
            QVERIFY(QFile::remove(host + ".ran"));
        } else {
            QVERIFY2(status, qPrintable(request.file));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_opener + ".out"), 10000);
            QCOMPARE(RecordedArguments(m_opener), QStringList{host});
        }
    }
    QVERIFY(!QFile::exists(host + ".ran"));
    QVERIFY(m_messageBox.shown.isEmpty());
}

void TstLinuxShell::shortcutsAreFollowed()
{
    const QString program = MakeRecorder(Device("Windows/tool.exe"));
    QVERIFY(m_fileSystem->CreateShortcut("\\My Documents\\doc.lnk", "\"\\My Documents\\a b.htm\"", IfExists::Fail));
    QVERIFY(m_fileSystem->CreateShortcut("\\My Documents\\tool.lnk", "\"\\Windows\\tool.exe\"", IfExists::Fail));
    QVERIFY(m_fileSystem->CreateShortcut("\\My Documents\\again.lnk", "\"\\My Documents\\tool.lnk\"", IfExists::Fail));

    QVERIFY(m_shell->Execute(ShellRequest{"\\My Documents\\DOC.LNK", ""}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_opener + ".out"), 10000);
    QCOMPARE(RecordedArguments(m_opener), QStringList{Device("My Documents/a b.htm")});

    QVERIFY(m_shell->Execute(ShellRequest{"\\My Documents\\again.lnk", "\\My Documents\\a b.htm"}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".out"), 10000);
    QCOMPARE(RecordedArguments(program), QStringList{Device("My Documents/a b.htm")});
    QVERIFY(m_messageBox.shown.isEmpty());
}

void TstLinuxShell::failuresAreReportedUnlessSilenced_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << "\\My Documents\\gone.txt" << "" << "\"gone.txt\" cannot be found.";
    QTest::newRow("missing program") << "\\Windows\\nothere.exe" << "\\My Documents\\a b.htm"
                                     << "\"nothere.exe\" cannot be found.";
    QTest::newRow("explorer on a missing folder") << "\\Windows\\fexplore.exe" << "\\My Documents\\Gone\\"
                                                  << "\"Gone\" cannot be found.";
    QTest::newRow("browser on a missing file") << "\\Windows\\iexplore.exe" << "file://\\x.htm"
                                               << "\"x.htm\" cannot be found.";
    QTest::newRow("shortcut to a missing file") << "\\My Documents\\dangling.lnk" << ""
                                                << "\"gone.txt\" cannot be found.";
    QTest::newRow("shortcut to itself") << "\\My Documents\\loop.lnk" << "" << "\"loop.lnk\" cannot be found.";
    QTest::newRow("a leading path escape") << "\\..\\host\\opener" << "" << "\"opener\" cannot be found.";
}

void TstLinuxShell::failuresAreReportedUnlessSilenced()
{
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, message);

    QVERIFY(m_fileSystem->CreateShortcut("\\My Documents\\dangling.lnk", "\"\\My Documents\\gone.txt\"", IfExists::Fail));
    QVERIFY(m_fileSystem->CreateShortcut("\\My Documents\\loop.lnk", "\"\\My Documents\\loop.lnk\"", IfExists::Fail));

    const Status silent = m_shell->Execute(ShellRequest{file, parameters, ShellFlags::NoErrorMessage, ShowCommand::Normal});
    QVERIFY(!silent);
    QCOMPARE(silent.error().kind, ErrorKind::NotFound);
    QVERIFY(m_messageBox.shown.isEmpty());

    const Status reported = m_shell->Execute(ShellRequest{file, parameters});
    QVERIFY(!reported);
    QCOMPARE(m_messageBox.shown.size(), 1);
    QCOMPARE(m_messageBox.shown[0].caption, QString("Korvel"));
    QCOMPARE(m_messageBox.shown[0].text, message);
    QCOMPARE(m_messageBox.shown[0].buttons, MessageButtons::Ok);
    QVERIFY(!QFile::exists(m_opener + ".out"));
}

void TstLinuxShell::openerIsFoundOnThePath_data()
{
    QTest::addColumn<bool>("openerOnPath");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("name");  // the item the message names

    QTest::newRow("document, opener on the path") << true << "\\My Documents\\a b.htm" << "" << "a b.htm";
    QTest::newRow("document, no opener") << false << "\\My Documents\\a b.htm" << "" << "a b.htm";
    QTest::newRow("explorer on a folder, no opener")
        << false << "\\Windows\\fexplore.exe" << "\\My Documents\\" << "My Documents";
}

// The desktop's opener is looked for where the desktop keeps its programs; without it, the
// person is told that the opener is missing, not that the item has no program.
void TstLinuxShell::openerIsFoundOnThePath()
{
    QFETCH(bool, openerOnPath);
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, name);

    const QString bin = m_hostDir + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(bin));
    // The recorder's one outside tool, and nothing else the host has.
    QVERIFY(QFile::link(QStandardPaths::findExecutable(QStringLiteral("mv")), bin + QStringLiteral("/mv")));
    const QString opener = bin + QStringLiteral("/xdg-open");
    if (openerOnPath)
        MakeRecorder(opener);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    LinuxShell shell(m_root, *m_fileSystem, m_messageBox);
    const Status silent =
        shell.Execute(ShellRequest{file, parameters, ShellFlags::NoErrorMessage, ShowCommand::Normal});
    const Status reported = shell.Execute(ShellRequest{file, parameters});
    qputenv("PATH", path);

    if (openerOnPath) {
        QVERIFY2(silent && reported, qPrintable(reported ? QString() : reported.error().message));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opener + ".out"), 10000);
        QCOMPARE(RecordedArguments(opener), QStringList{Device("My Documents/a b.htm")});
        QVERIFY(m_messageBox.shown.isEmpty());
        return;
    }
    QVERIFY(!silent);
    QCOMPARE(silent.error().kind, ErrorKind::Unsupported);
    QCOMPARE(m_messageBox.shown.size(), 1);
    QCOMPARE(m_messageBox.shown[0].text,
             "\"" + name + "\" cannot be opened: the desktop's opener, xdg-open, is missing.");
}

void TstLinuxShell::WriteHostFiles(const QMap<QString, QString>& files) const
{
    for (auto file = files.begin(); file != files.end(); ++file) {
        const QString path = m_hostDir + u'/' + file.key();
        QString content = file.value();
        content.replace(QStringLiteral("<host>"), m_hostDir);
        if (!QDir().mkpath(QFileInfo(path).path()) || !WriteFile(path, content.toUtf8()))
            qFatal("cannot write %s", qPrintable(path));
    }
}

void TstLinuxShell::UseDesktopIn(const QString& folder) const
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(folder + QStringLiteral("/etc")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder + QStringLiteral("/data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(folder + QStringLiteral("/share1:") + folder + QStringLiteral("/share2")));
}

using HostFiles = QMap<QString, QString>;

namespace {

QString Entry(const QString& exec, const QString& extra = QString())
{
    return "[Desktop Entry]\nType=Application\nName=Program\nName[de]=Programm\n" + extra + "Exec=" + exec + "\n";
}

QString Defaults(const QString& lines)
{
    return "# the desktop's choices\n[Default Applications]\n" + lines;
}

}  // namespace

void TstLinuxShell::desktopDefaultOfEachKind_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("currentDesktop");
    QTest::addColumn<HostFiles>("desktop");  // beneath host/desktop
    QTest::addColumn<QString>("recorder");                // beneath host/bin
    QTest::addColumn<QStringList>("arguments");           // "<item>" for the item's host path

    const QString browser = "\\Windows\\iexplore.exe";
    const QString player = "\\Windows\\wmplayer.exe";
    const QString word = "\\Windows\\pword.exe";
    const QString page = "file://\\My Documents\\a b.htm";
    const QString song = "\\My Documents\\" + kHostileName + ".mp3";
    const QString letter = "\\My Documents\\a b.htm";
    const QString apps = "data/applications/";

    QTest::newRow("browser: the http handler, not the page's editor")
        << browser << page << ""
        << HostFiles{{"config/mimeapps.list", Defaults("text/html=editor.desktop\n"
                                                                    "x-scheme-handler/http=web.desktop\n")},
                                  {apps + "web.desktop", Entry("<host>/bin/web --new-tab %u")},
                                  {apps + "editor.desktop", Entry("<host>/bin/editor %f")}}
        << "web" << QStringList{"--new-tab", "file://<item>"};
    QTest::newRow("browser: https where http has none installed")
        << browser << page << ""
        << HostFiles{{"config/mimeapps.list", Defaults("x-scheme-handler/http=gone.desktop\n"
                                                                    "x-scheme-handler/https=web.desktop;\n")},
                                  {apps + "web.desktop", Entry("\"<host>/bin/web\" %U")}}
        << "web" << QStringList{"file://<item>"};
    QTest::newRow("player: the item's own type first")
        << player << song << ""
        << HostFiles{{"config/mimeapps.list", Defaults("video/mp4=films.desktop\n"
                                                                    "audio/mpeg=music.desktop\n")},
                                  {apps + "films.desktop", Entry("<host>/bin/films %f")},
                                  {apps + "music.desktop", Entry("<host>/bin/music --play %f")}}
        << "music" << QStringList{"--play", "<item>"};
    QTest::newRow("player: the film player for any other item")
        << player << letter << ""
        << HostFiles{{"share2/applications/mimeapps.list", Defaults("video/mp4=films.desktop\n")},
                                  {"share2/applications/films.desktop", Entry("<host>/bin/films %F")}}
        << "films" << QStringList{"<item>"};
    QTest::newRow("word processor: the OpenDocument default, file added at the end")
        << word << letter << ""
        << HostFiles{{"etc/mimeapps.list",
                                   Defaults("application/vnd.oasis.opendocument.text=office-writer.desktop\n")},
                                  {"share1/applications/office/writer.desktop",
                                   Entry("<host>/bin/writer --writer \"two words\" 100%%")}}
        << "writer" << QStringList{"--writer", "two words", "100%", "<item>"};
    QTest::newRow("the user's choice before the system's")
        << word << letter << ""
        << HostFiles{{"share1/applications/mimeapps.list", Defaults("application/msword=system.desktop\n")},
                                  {"data/applications/mimeapps.list", Defaults("application/msword=user.desktop\n")},
                                  {apps + "system.desktop", Entry("<host>/bin/system %f")},
                                  {apps + "user.desktop", Entry("<host>/bin/user %f")}}
        << "user" << QStringList{"<item>"};
    QTest::newRow("the current desktop's own list first")
        << word << letter << "X-Test:GNOME"
        << HostFiles{{"config/mimeapps.list", Defaults("application/rtf=plain.desktop\n")},
                                  {"config/gnome-mimeapps.list", Defaults("application/rtf=gnome.desktop\n")},
                                  {apps + "plain.desktop", Entry("<host>/bin/plain %f")},
                                  {apps + "gnome.desktop", Entry("<host>/bin/gnome %f")}}
        << "gnome" << QStringList{"<item>"};
    QTest::newRow("a hidden entry is passed over")
        << browser << page << ""
        << HostFiles{{"config/mimeapps.list", Defaults("x-scheme-handler/http=old.desktop;web.desktop\n")},
                                  {apps + "old.desktop", Entry("<host>/bin/old %u", "Hidden=true\n")},
                                  {apps + "web.desktop", Entry("<host>/bin/web %f")}}
        << "web" << QStringList{"<item>"};
    QTest::newRow("an association where no default is set")
        << player << song << ""
        << HostFiles{{"share2/applications/mimeinfo.cache", "[MIME Cache]\naudio/mpeg=music.desktop;\n"},
                                  {"share2/applications/music.desktop", Entry("<host>/bin/music %f %i %c %k")}}
        << "music" << QStringList{"<item>"};
}

// The device's browser, player and word processor are the desktop's defaults of each kind,
// read from a desktop written for the test; each gets the item, and only the item.
void TstLinuxShell::desktopDefaultOfEachKind()
{
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, currentDesktop);
    QFETCH(HostFiles, desktop);
    QFETCH(QString, recorder);
    QFETCH(QStringList, arguments);

    QMap<QString, QString> files;
    for (auto entry = desktop.begin(); entry != desktop.end(); ++entry)
        files.insert("desktop/" + entry.key(), entry.value());
    WriteHostFiles(files);
    QVERIFY(QDir().mkpath(m_hostDir + "/bin"));
    for (const char* name : {"web", "editor", "films", "music", "writer", "system", "user", "plain", "gnome", "old"})
        MakeRecorder(m_hostDir + "/bin/" + QString::fromLatin1(name));
    if (!currentDesktop.isEmpty())
        qputenv("XDG_CURRENT_DESKTOP", currentDesktop.toUtf8());
    // What kind of file a name says is the host's knowledge, not the desktop's choice.
    QVERIFY(QDir().mkpath(m_hostDir + "/desktop/share2"));
    QVERIFY(QFile::link("/usr/share/mime", m_hostDir + "/desktop/share2/mime"));
    QVERIFY(WriteFile(Device("My Documents/") + kHostileName + ".mp3", "ID3"));

    const QString item = Device(QString(parameters).remove("file://").mid(1).replace(u'\\', u'/'));
    const Status status = m_shell->Execute(ShellRequest{file, parameters, ShellFlags::NoErrorMessage, ShowCommand::Normal});
    QVERIFY2(status, qPrintable(status ? QString() : status.error().message));
    const QString recording = m_hostDir + "/bin/" + recorder;
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recording + ".out"), 10000);
    QCOMPARE(RecordedArguments(recording), arguments.replaceInStrings("<item>", item));
    QVERIFY(!QFile::exists(m_opener + ".out"));
    QVERIFY(m_messageBox.shown.isEmpty());
}

void TstLinuxShell::desktopWithoutADefaultIsSaid_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("message");

    QTest::newRow("no web browser") << "\\Windows\\iexplore.exe" << "file://\\My Documents\\a b.htm"
                                    << "\"a b.htm\" cannot be opened: the desktop has no web browser.";
    QTest::newRow("no media player") << "\\Windows\\wmplayer.exe" << "\\My Documents\\a b.htm"
                                     << "\"a b.htm\" cannot be opened: the desktop has no media player.";
    QTest::newRow("no word processor") << "\\WINDOWS\\PWORD.EXE" << "\\My Documents\\a b.htm"
                                       << "\"a b.htm\" cannot be opened: the desktop has no word processor.";
}

// A desktop whose only choices are for other kinds, or name programs that are not there:
// the person is told, although launches are otherwise silent, and the item's own program
// is not started in place of the one asked for.
void TstLinuxShell::desktopWithoutADefaultIsSaid()
{
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, message);

    WriteHostFiles({{"desktop/config/mimeapps.list",
                     Defaults("text/plain=editor.desktop\nx-scheme-handler/http=gone.desktop\n"
                              "application/rtf=noexec.desktop\nvideo/mp4=missing.desktop\n")},
                    {"desktop/data/applications/editor.desktop", Entry("<host>/bin/editor %f")},
                    {"desktop/data/applications/noexec.desktop", "[Desktop Entry]\nType=Application\n"},
                    {"desktop/data/applications/missing.desktop", Entry("<host>/bin/nothere %f")}});
    const Status status = m_shell->Execute(ShellRequest{file, parameters, ShellFlags::NoErrorMessage, ShowCommand::Normal});
    QVERIFY(!status);
    QCOMPARE(status.error().kind, ErrorKind::Unsupported);
    QCOMPARE(m_messageBox.shown.size(), 1);
    QCOMPARE(m_messageBox.shown[0].caption, QString("Korvel"));
    QCOMPARE(m_messageBox.shown[0].text, message);
    QVERIFY(!QFile::exists(m_opener + ".out"));
}

void TstLinuxShell::onlyFilesAndFoldersAreHandedOver_data()
{
    QTest::addColumn<QString>("name");  // in My Documents
    QTest::addColumn<QString>("kind");

    QTest::newRow("FIFO named as a page") << "pipe.htm" << "fifo";
    QTest::newRow("FIFO named as a program") << "pipe.exe" << "fifo";
    QTest::newRow("socket named as a page") << "socket.htm" << "socket";
    QTest::newRow("character node named as text") << "zeronode.txt" << "null";
    QTest::newRow("character node named as a program") << "zeronode.exe" << "null";
    QTest::newRow("link to a page inside the device") << "link.htm" << "link";
    QTest::newRow("link to a folder inside the device") << "Folder Link" << "link";
}

// A device node, a FIFO, a socket, or a last name that is a link (it could point anywhere
// by the time the other program looks it up) is never opened, run or handed to another
// program as a host path, whichever way it is asked for.
void TstLinuxShell::onlyFilesAndFoldersAreHandedOver()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);

    const QString host = Device("My Documents/") + name;
    const QByteArray hostBytes = QFile::encodeName(host);
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(hostBytes.constData(), 0777), 0);
    } else if (kind == "socket") {
        const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray relative = QFile::encodeName(QDir::current().relativeFilePath(host));
        QVERIFY(relative.size() < qsizetype(sizeof address.sun_path));
        std::memcpy(address.sun_path, relative.constData(), size_t(relative.size()));
        QCOMPARE(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(sock);
    } else if (kind == "null") {
        if (::mknod(hostBytes.constData(), S_IFCHR | 0777, makedev(1, 3)) != 0)
            QSKIP("device nodes cannot be made here (not root)");
    } else {
        QVERIFY(QFile::link(name.endsWith(".htm") ? "a b.htm" : "Sub Folder", host));
    }
    const QString program = MakeRecorder(Device("Windows/tool.exe"));
    const QString device = "\\My Documents\\" + name;
    const QList<ShellRequest> requests{
        {device, ""},
        {device, "\\My Documents\\a b.htm"},
        {"\\Windows\\fexplore.exe", device},
        {"\\Windows\\iexplore.exe", "file://" + device},
        {"\\Windows\\wmplayer.exe", device},
        {"\\Windows\\pword.exe", device},
    };
    for (const ShellRequest& request : requests) {
        m_messageBox.shown.clear();
        const Status status = m_shell->Execute(ShellRequest{request.file, request.parameters});
        QVERIFY2(!status, qPrintable(request.file + ' ' + request.parameters));
        QCOMPARE(status.error().kind, ErrorKind::NotFound);
        QCOMPARE(m_messageBox.shown.size(), 1);
        QCOMPARE(m_messageBox.shown[0].text, "\"" + name + "\" cannot be found.");
    }
    // As a program's parameter it is only text: the program gets it as it is, no host path.
    QVERIFY(m_shell->Execute(ShellRequest{"\\Windows\\tool.exe", device}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".out"), 10000);
    QCOMPARE(RecordedArguments(program), QStringList{device});
    QVERIFY(!QFile::exists(m_opener + ".out"));
}

// Another writer swaps a folder of the device, or the document's own name, with a link out of
// it, as fast as it can, while the same document and the same program are opened again and
// again, and the document is handed to a program: what the opener and the program read, and
// what runs, is always the one inside the device.
// A hand-over is a link in a private folder of the run, named as the item; the latest ones
// stay reachable, the older ones go, and the folder goes with the shell.
void TstLinuxShell::handOversStayForAWhileAndGoWithTheShell()
{
    QStringList paths;
    QByteArray base;
    {
        HandOvers handOvers;
        for (std::size_t i = 0; i <= HandOvers::kKept; ++i) {
            Expected<PinnedEntry> pinned = PinDeviceEntry(*m_root, "\\My Documents\\" + kHostileName);
            QVERIFY(pinned);
            paths.append(QFile::decodeName(handOvers.Add(std::move(pinned.value()))));
        }
        const QFileInfo first(paths.first());
        const QFileInfo last(paths.last());
        QVERIFY2(last.isSymLink(), qPrintable(paths.last()));
        QCOMPARE(last.fileName(), kHostileName);
        QCOMPARE(last.canonicalFilePath(), Device("My Documents/") + kHostileName);
        QVERIFY2(!first.exists() && !first.isSymLink(), "the oldest hand-over is still there");
        base = QFile::encodeName(last.absoluteDir().absolutePath() + "/..");
        struct stat status {};
        QCOMPARE(::stat(base.constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0700u);

        Expected<PinnedEntry> root = PinDeviceEntry(*m_root, "\\");
        QVERIFY(root);
        const QString rootPath = QFile::decodeName(handOvers.Add(std::move(root.value())));
        QCOMPARE(QFileInfo(rootPath).canonicalFilePath(), m_deviceDir);
    }
    QVERIFY(!QFileInfo(paths.last()).isSymLink());
    QVERIFY(!QFileInfo::exists(QFile::decodeName(base)));
}

void TstLinuxShell::whatIsHandedOverIsWhatWasChecked_data()
{
    QTest::addColumn<QString>("swapped");  // in the device, swapped with a link beside it
    QTest::addColumn<QString>("target");   // where the link points, beneath host/outside

    QTest::newRow("a folder on the way") << "Pics" << "";
    QTest::newRow("the last name") << "Pics/photo.jpg" << "photo.jpg";
}

void TstLinuxShell::whatIsHandedOverIsWhatWasChecked()
{
    QFETCH(QString, swapped);
    QFETCH(QString, target);
    constexpr int kOpens = 2000;
    const QString log = m_hostDir + "/log";
    QVERIFY(QDir().mkpath(Device("Pics")));
    QVERIFY(QDir().mkpath(m_hostDir + "/outside"));
    for (const QString& folder : {Device("Pics"), m_hostDir + "/outside"}) {
        const QString side = folder.startsWith(m_deviceDir) ? "inside" : "outside";
        QVERIFY(WriteFile(folder + "/photo.jpg", side.toUtf8() + " photo\n"));
        const QString program = folder + "/run.exe";
        QVERIFY(WriteFile(program, "#!/bin/sh\necho " + side.toUtf8() + " program >> '" + QFile::encodeName(log) + "'\n"));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString link = Device(swapped + " link");
    QVERIFY(QFile::link(m_hostDir + "/outside/" + target, link));
    // The opener, and a program of the device that is given the photo: each reads what it was
    // handed (the program may be handed the device path's text, which names nothing here).
    const QString opener = m_hostDir + "/cat-opener";
    const QString viewer = Device("Windows/view.exe");
    for (const QString& reader : {opener, viewer}) {
        QVERIFY(WriteFile(reader, "#!/bin/sh\ncat \"$1\" >> '" + QFile::encodeName(log) + "' 2>/dev/null || echo text >> '" +
                                      QFile::encodeName(log) + "'\n"));
        QVERIFY(QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    LinuxShell shell(m_root, *m_fileSystem, m_messageBox, opener);

    QProcess swapper;
    swapper.start(QStringLiteral(KORVEL_SWAPPER), {Device(swapped), link});
    QVERIFY(swapper.waitForReadyRead(10000));
    int opened = 0;
    const QList<ShellRequest> requests{
        {"\\Pics\\photo.jpg", "", ShellFlags::NoErrorMessage, ShowCommand::Normal},
        {"\\Pics\\run.exe", "", ShellFlags::NoErrorMessage, ShowCommand::Normal},
        {"\\Windows\\view.exe", "\\Pics\\photo.jpg", ShellFlags::NoErrorMessage, ShowCommand::Normal},
    };
    for (int i = 0; i < kOpens; ++i) {
        if (shell.Execute(requests[i % requests.size()]))
            ++opened;
    }
    swapper.kill();
    swapper.waitForFinished();

    const auto lines = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n').size() - 1 : 0;
    };
    QTRY_COMPARE_WITH_TIMEOUT(lines(), opened, 60000);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray read = file.readAll();
    qInfo("%d of %d opens passed the check while the name was swapped", opened, kOpens);
    QVERIFY2(!read.contains("outside"), qPrintable(QStringLiteral("%1 of %2 hand-overs reached outside the device")
                                                       .arg(read.count("outside")).arg(opened)));
    QVERIFY(opened > 0);
    QVERIFY(m_messageBox.shown.isEmpty());
}

QTEST_MAIN(TstLinuxShell)
#include "tst_linuxshell.moc"
