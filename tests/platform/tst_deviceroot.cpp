// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlatformOptions.h"
#include "platform/devicefs/DeviceRootChoice.h"
#include "platform/devicefs/StockSpecialFolders.h"
#include "support/ErrorKindNames.h"
#include "support/TempDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>

#include <optional>

// Opening a device root, naming device paths on the host, choosing the root, and the stock
// device's special folders.
class TestDeviceRoot : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void refusesWhatIsNotAFolder_data();
    void refusesWhatIsNotAFolder();
    void namesDevicePathsOnTheHost_data();
    void namesDevicePathsOnTheHost();
    void choosesOptionThenEnvironment();
    void opensARootWhoseHostNameIsNotUtf8_data();
    void opensARootWhoseHostNameIsNotUtf8();
    void laysOutThePerUserDeviceOnce();
    void laysOutWithoutKernelNoReplace();
    void looksUpStockSpecialFolders_data();
    void looksUpStockSpecialFolders();
};

void TestDeviceRoot::cleanup()
{
    qunsetenv("KORVEL_DEVICE_ROOT");
    qunsetenv("XDG_DATA_HOME");
}

void TestDeviceRoot::refusesWhatIsNotAFolder_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << "none" << ErrorKind::NotFound << "The device root \"%1\" does not exist.";
    QTest::newRow("a file") << "file" << ErrorKind::NotAFolder << "The device root \"%1\" is not a folder.";
    QTest::newRow("dangling link") << "dangling" << ErrorKind::NotFound << "The device root \"%1\" does not exist.";
}

void TestDeviceRoot::refusesWhatIsNotAFolder()
{
    QFETCH(QString, relative);
    QFETCH(QString, message);
    TempDevice host;
    if (!host.IsValid())
        QSKIP("no temporary folder");
    QVERIFY(host.MakeFile("file"));
    QVERIFY(host.MakeLink("dangling", "nowhere"));
    const auto root = DeviceRoot::Open(host.HostPath(relative));
    QVERIFY(!root);
    QTEST(root.error().kind, "kind");
    QCOMPARE(root.error().message, message.arg(host.HostPath(relative)));
    QVERIFY(!DeviceRoot::Open(QString()));
}

void TestDeviceRoot::namesDevicePathsOnTheHost_data()
{
    QTest::addColumn<QString>("devicePath");
    QTest::addColumn<QString>("hostRelative");

    QTest::newRow("root") << "\\" << "";
    QTest::newRow("file, other case") << "\\windows\\README.txt" << "Windows/Readme.TXT";
    QTest::newRow("folder, trailing backslash") << "\\WINDOWS\\" << "Windows";
    QTest::newRow("through a link inside") << "\\Link\\Readme.TXT" << "Windows/Readme.TXT";
    QTest::newRow("link out of the root") << "\\Out" << "-";
    QTest::newRow("through a link out of the root") << "\\Out\\etc" << "-";
    QTest::newRow("missing") << "\\Windows\\none" << "-";
    QTest::newRow("dot-dot") << "\\Windows\\..\\.." << "-";
}

void TestDeviceRoot::namesDevicePathsOnTheHost()
{
    QFETCH(QString, devicePath);
    QFETCH(QString, hostRelative);
    TempDevice d;
    if (!d.IsValid())
        QSKIP("no temporary device root");
    QVERIFY(d.MakeFolder("Windows"));
    QVERIFY(d.MakeFile("Windows/Readme.TXT"));
    QVERIFY(d.MakeLink("Link", "Windows"));
    QVERIFY(d.MakeLink("Out", "/"));
    const std::optional<QString> hostPath = d.OpenedHostPath(devicePath);
    if (hostRelative == u"-") {
        QVERIFY(!hostPath);
        return;
    }
    QVERIFY(hostPath);
    QCOMPARE(*hostPath, QDir(d.HostPath(hostRelative)).canonicalPath());
}

void TestDeviceRoot::choosesOptionThenEnvironment()
{
    qputenv("KORVEL_DEVICE_ROOT", "/from/environment");
    QCOMPARE(ChooseDeviceRootFolder("/from/option").value(), QByteArray("/from/option"));
    QCOMPARE(ChooseDeviceRootFolder({}).value(), QByteArray("/from/environment"));
}

void TestDeviceRoot::opensARootWhoseHostNameIsNotUtf8_data()
{
    QTest::addColumn<bool>("fromOption");
    QTest::newRow("--device-root") << true;
    QTest::newRow("KORVEL_DEVICE_ROOT") << false;
}

// The bytes given reach the open unchanged; a round trip through QString would turn 0xFF
// into U+FFFD and name a folder that does not exist.
void TestDeviceRoot::opensARootWhoseHostNameIsNotUtf8()
{
    QFETCH(bool, fromOption);
    TempDevice host;
    if (!host.IsValid())
        QSKIP("no temporary folder");
    const QByteArray folder = QFile::encodeName(host.HostRoot()) + "/card\xff\xfe";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QCOMPARE(::mkdir((folder + "/Windows").constData(), 0755), 0);

    QByteArrayList arguments{"-p", "\"\\Windows\\\""};
    if (fromOption)
        arguments.append("--device-root=" + folder);
    else
        qputenv("KORVEL_DEVICE_ROOT", folder);
    const Expected<PlatformOptions> options = ParsePlatformOptions(arguments);
    QVERIFY(options);
    const Expected<QByteArray> chosen = ChooseDeviceRootFolder(options.value().deviceRoot);
    QVERIFY(chosen);
    QCOMPARE(chosen.value(), folder);
    const auto root = DeviceRoot::Open(chosen.value());
    QVERIFY2(root, qPrintable(root ? QString() : root.error().message));
    LinuxFileSystem fs(root.value());
    QVERIFY(fs.GetAttributes("\\Windows\\").value().isFolder);
}

void TestDeviceRoot::laysOutThePerUserDeviceOnce()
{
    TempDevice data;
    if (!data.IsValid())
        QSKIP("no temporary folder");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.HostRoot()));
    const auto chosen = ChooseDeviceRootFolder({});
    QVERIFY2(chosen, qPrintable(chosen ? QString() : chosen.error().message));
    QCOMPARE(chosen.value(), QFile::encodeName(data.HostPath("korvel/device")));
    for (const char* folder : {"Windows/StartUp", "Windows/Fonts", "Windows/Favorites", "Windows/Start Menu/Programs",
                               "Windows/Rings", "Windows/AppMgr", "My Documents/My Pictures",
                               "My Documents/My Music", "Application Data"})
        QVERIFY2(QFileInfo(data.HostPath(QString("korvel/device/") + folder)).isDir(), folder);
    QCOMPARE(data.HostEntries("korvel"), QStringList{"device"});
    QVERIFY(data.HostEntries("korvel/device/Windows/Fonts").isEmpty());

    // Laid out once: what the user changed stays changed.
    QVERIFY(QDir(data.HostPath("korvel/device/Windows/Rings")).removeRecursively());
    QCOMPARE(ChooseDeviceRootFolder({}).value(), QFile::encodeName(data.HostPath("korvel/device")));
    QVERIFY(!data.Exists("korvel/device/Windows/Rings"));
}

// Hosts such as NFS have no no-replace rename: the layout above runs again in a process of
// its own with that call refused.
void TestDeviceRoot::laysOutWithoutKernelNoReplace()
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to take the no-replace rename away");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "inject=renameat2:error=EINVAL",
                           QCoreApplication::applicationFilePath(), "laysOutThePerUserDeviceOnce"});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAll().constData());
}

void TestDeviceRoot::looksUpStockSpecialFolders_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("path");

    QTest::newRow("36 Windows") << 36 << "\\Windows";
    QTest::newRow("7 Startup") << 7 << "\\Windows\\StartUp";
    QTest::newRow("20 Fonts") << 20 << "\\Windows\\Fonts";
    QTest::newRow("39 My Pictures") << 39 << "\\My Documents\\My Pictures";
    QTest::newRow("13 My Music") << 13 << "\\My Documents\\My Music";
    QTest::newRow("26 Application Data") << 26 << "\\Application Data";
    QTest::newRow("6 Favorites") << 6 << "\\Windows\\Favorites";
    QTest::newRow("11 Start Menu") << 11 << "\\Windows\\Start Menu";
    QTest::newRow("2 Programs") << 2 << "\\Windows\\Start Menu\\Programs";
    QTest::newRow("0 unknown") << 0 << "";
    QTest::newRow("5 unknown") << 5 << "";
    QTest::newRow("-1 unknown") << -1 << "";
}

void TestDeviceRoot::looksUpStockSpecialFolders()
{
    QFETCH(int, id);
    QTEST(StockSpecialFolders().Lookup(id), "path");
}

QTEST_GUILESS_MAIN(TestDeviceRoot)
#include "tst_deviceroot.moc"

#include <initializer_list>
#include <memory>
