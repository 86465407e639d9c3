// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/LinuxSystemInfo.h"

#include <QTest>

class TestLinuxSystemInfo : public QObject {
    Q_OBJECT

private slots:
    void parsesTheFirstThreeNumbers_data();
    void parsesTheFirstThreeNumbers();
    void runningKernelHasAVersion();
};

void TestLinuxSystemInfo::parsesTheFirstThreeNumbers_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<unsigned>("major");
    QTest::addColumn<unsigned>("minor");
    QTest::addColumn<unsigned>("build");

    QTest::newRow("Debian kernel -> 6.1.0") << "6.1.0-13-amd64" << true << 6u << 1u << 0u;
    QTest::newRow("plain three numbers") << "5.10.209" << true << 5u << 10u << 209u;
    QTest::newRow("fourth number ignored") << "4.19.23034.7" << true << 4u << 19u << 23034u;
    QTest::newRow("two numbers only -> none") << "6.1" << false << 0u << 0u << 0u;
    QTest::newRow("empty -> none") << "" << false << 0u << 0u << 0u;
    QTest::newRow("text first -> none") << "v6.1.0" << false << 0u << 0u << 0u;
    QTest::newRow("number too large -> none") << "99999999999.1.0" << false << 0u << 0u << 0u;
}

void TestLinuxSystemInfo::parsesTheFirstThreeNumbers()
{
    QFETCH(QString, release);
    QFETCH(bool, parsed);
    const std::optional<SystemVersion> version = LinuxSystemInfo::ParseRelease(release);
    QCOMPARE(version.has_value(), parsed);
    if (!parsed)
        return;
    QTEST(version->major, "major");
    QTEST(version->minor, "minor");
    QTEST(version->build, "build");
}

void TestLinuxSystemInfo::runningKernelHasAVersion()
{
    QVERIFY(LinuxSystemInfo().Version().has_value());
}

QTEST_APPLESS_MAIN(TestLinuxSystemInfo)
#include "tst_linuxsysteminfo.moc"

#include <optional>
