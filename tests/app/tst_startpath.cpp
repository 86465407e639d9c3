// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlatformOptions.h"
#include "app/StartPath.h"

#include <QTest>

class TestStartPath : public QObject {
    Q_OBJECT

private slots:
    void readsTheStartPath_data();
    void readsTheStartPath();
    void platformOptionsComeOffFirst_data();
    void platformOptionsComeOffFirst();
};

namespace {

void AddExpectation()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");
}

void CheckStartPath(const QString& argumentText)
{
    QFETCH(bool, found);
    QFETCH(QString, expected);
    const std::optional<QString> path = ReadStartPath(argumentText);
    QCOMPARE(path.has_value(), found);
    if (found)
        QCOMPARE(*path, expected);
}

}  // namespace

void TestStartPath::readsTheStartPath_data()
{
    QTest::addColumn<QString>("argumentText");
    AddExpectation();

    QTest::newRow("-p \"\\Windows\\\" -> \\windows\\")
        << R"(-p "\Windows\")" << true << R"(\windows\)";
    QTest::newRow("upper-case switch -> \\my documents\\")
        << R"(-P "\My Documents\")" << true << R"(\my documents\)";
    QTest::newRow("switch text inside the quotes is removed too")
        << R"(-p "\a-p b\")" << true << R"(\ab\)";
    QTest::newRow("root folder") << R"(-p "\")" << true << R"(\)";
    QTest::newRow("switch repeated before the path") << R"(-p -p "\x\")" << true << R"(\x\)";
    QTest::newRow("no arguments -> none") << "" << false << "";
    QTest::newRow("no quotes -> none") << R"(-p \Windows\)" << false << "";
    QTest::newRow("no final backslash -> none") << R"(-p "\Windows")" << false << "";
    QTest::newRow("empty path -> none") << R"(-p "")" << false << "";
    QTest::newRow("leading blank -> none") << R"( -p "\Windows\")" << false << "";
    QTest::newRow("last quote not final -> none") << R"(-p "\Windows\" x)" << false << "";
    QTest::newRow("quote inside the path -> none") << R"(-p "\Win"dows\")" << false << "";
    QTest::newRow("switch without its blank -> none") << R"(-p"\Windows\")" << false << "";
    QTest::newRow("switch elsewhere -> none") << R"(x -p "\Windows\")" << false << "";
    QTest::newRow("one quote only -> none") << R"(-p ")" << false << "";
    QTest::newRow("no backslash at all -> none") << R"(-p "windows")" << false << "";
}

void TestStartPath::readsTheStartPath()
{
    QFETCH(QString, argumentText);
    CheckStartPath(argumentText);
}

void TestStartPath::platformOptionsComeOffFirst_data()
{
    QTest::addColumn<QStringList>("arguments");
    AddExpectation();

    const QString quoted = QStringLiteral(R"("\Windows\")");
    QTest::newRow("options around the switch")
        << QStringList{"--device-root=/tmp/dev", "-p", quoted, "--screen=240x320"} << true
        << R"(\windows\)";
    QTest::newRow("options between switch and path")
        << QStringList{"-p", "--screen=full", quoted} << true << R"(\windows\)";
    QTest::newRow("a blank inside one argument stays")
        << QStringList{"-p", R"("\My Documents\")", "--device-root=d"} << true
        << R"(\my documents\)";
    QTest::newRow("other text after the path -> none")
        << QStringList{"-p", quoted, "x"} << false << "";
    QTest::newRow("an unknown one-dash option stays in the text -> none")
        << QStringList{"-verbose", "-p", quoted} << false << "";
}

void TestStartPath::platformOptionsComeOffFirst()
{
    QFETCH(QStringList, arguments);
    QByteArrayList bytes;
    for (const QString& argument : arguments)
        bytes.append(argument.toUtf8());
    const Expected<PlatformOptions> options = ParsePlatformOptions(bytes);
    QVERIFY(options.ok());
    CheckStartPath(options.value().argumentText);
}

QTEST_APPLESS_MAIN(TestStartPath)
#include "tst_startpath.moc"

#include <optional>
