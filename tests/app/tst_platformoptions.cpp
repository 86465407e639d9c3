// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlatformOptions.h"

#include <QTest>

#include <algorithm>
#include <initializer_list>

namespace {

QByteArrayList QtTestArguments(const QStringList& arguments)
{
    QByteArrayList bytes;
    for (const QString& argument : arguments)
        bytes.append(argument.toUtf8());
    return bytes;
}

}  // namespace

class TestPlatformOptions : public QObject {
    Q_OBJECT

private slots:
    void takesItsOptionsOff();
    void screenSizes_data();
    void screenSizes();
    void badValuesGiveAMessage_data();
    void badValuesGiveAMessage();
    void unknownDoubleDashOptions_data();
    void unknownDoubleDashOptions();
    void qtOptionsSteppedOverWhileOnTheLine_data();
    void qtOptionsSteppedOverWhileOnTheLine();
    void helpExplainsTheStartFolderAndItsQuoting();
};

void TestPlatformOptions::takesItsOptionsOff()
{
    const Expected<PlatformOptions> parsed = ParsePlatformOptions(
        {"a", "--device-root=/srv/device one", "--help", "b  c", "--version", "-p"});
    QVERIFY(parsed.ok());
    const PlatformOptions& options = parsed.value();
    QCOMPARE(options.deviceRoot, QByteArray("/srv/device one"));
    QVERIFY(options.showHelp);
    QVERIFY(options.showVersion);
    QCOMPARE(options.argumentText, QStringLiteral("a b  c -p"));

    const Expected<PlatformOptions> none = ParsePlatformOptions({});
    QVERIFY(none.ok());
    QVERIFY(none.value().deviceRoot.isEmpty());
    QVERIFY(!none.value().showHelp);
    QVERIFY(!none.value().showVersion);
    QVERIFY(!none.value().fullScreen);
    QCOMPARE(none.value().screenSize, (ScreenSize{480, 640}));
    QVERIFY(none.value().argumentText.isEmpty());
}

void TestPlatformOptions::screenSizes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("240x320") << QStringList{"--screen=240x320"} << false << 240 << 320;
    QTest::newRow("upper-case X") << QStringList{"--screen=640X480"} << false << 640 << 480;
    QTest::newRow("full") << QStringList{"--screen=full"} << true << 480 << 640;
    QTest::newRow("last one wins")
        << QStringList{"--screen=full", "--screen=320x320"} << false << 320 << 320;
}

void TestPlatformOptions::screenSizes()
{
    QFETCH(QStringList, arguments);
    const Expected<PlatformOptions> parsed = ParsePlatformOptions(QtTestArguments(arguments));
    QVERIFY(parsed.ok());
    QTEST(parsed.value().fullScreen, "fullScreen");
    QTEST(parsed.value().screenSize.width, "width");
    QTEST(parsed.value().screenSize.height, "height");
    QVERIFY(parsed.value().argumentText.isEmpty());
}

void TestPlatformOptions::badValuesGiveAMessage_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("screen without size") << "--screen=" << "--screen";
    QTest::newRow("screen without =") << "--screen" << "--screen";
    QTest::newRow("screen words") << "--screen=big" << "\"big\"";
    QTest::newRow("screen one number") << "--screen=480" << "\"480\"";
    QTest::newRow("screen zero width") << "--screen=0x640" << "\"0x640\"";
    QTest::newRow("screen negative") << "--screen=-1x640" << "\"-1x640\"";
    QTest::newRow("screen too large") << "--screen=99999x640" << "\"99999x640\"";
    QTest::newRow("screen trailing text") << "--screen=480x640x" << "\"480x640x\"";
    QTest::newRow("device root empty") << "--device-root=" << "--device-root=DIR";
    QTest::newRow("device root without =") << "--device-root" << "--device-root=DIR";
}

void TestPlatformOptions::badValuesGiveAMessage()
{
    QFETCH(QString, argument);
    QFETCH(QString, mentions);
    const Expected<PlatformOptions> parsed = ParsePlatformOptions({"-p", argument.toUtf8()});
    QVERIFY(!parsed.ok());
    QVERIFY2(parsed.error().message.contains(mentions), qPrintable(parsed.error().message));
}

void TestPlatformOptions::unknownDoubleDashOptions_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("underscore for dash") << "--device_root=/srv/device";
    QTest::newRow("misspelt screen") << "--scren=240x320";
    QTest::newRow("case") << "--Help";
    QTest::newRow("misspelt Qt option") << "--plaform";
    QTest::newRow("Qt option in another case") << "--Style";
    QTest::newRow("dashes alone") << "--";
}

// Whatever begins with "--" and is nobody's option is a mistake, whether Qt has taken its own
// off yet or not, and it is never part of the argument text.
void TestPlatformOptions::unknownDoubleDashOptions()
{
    QFETCH(QString, argument);
    for (const QtOptions qtOptions : {QtOptions::StillOnTheLine, QtOptions::TakenOff}) {
        const Expected<PlatformOptions> refused =
            ParsePlatformOptions({"-p", argument.toUtf8(), "x"}, qtOptions);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error().message, "unknown option \"" + argument + "\"");
    }

    // One dash is the start-path rule's to judge.
    const Expected<PlatformOptions> single = ParsePlatformOptions({argument.mid(1).toUtf8()});
    QVERIFY(single.ok());
}

void TestPlatformOptions::qtOptionsSteppedOverWhileOnTheLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("argumentText");
    QTest::addColumn<QByteArray>("deviceRoot");

    QTest::newRow("one dash, with its value")
        << QStringList{"-platform", "offscreen", "-p", "x"} << "-p x" << QByteArray();
    QTest::newRow("two dashes, with its value")
        << QStringList{"--style", "fusion", "--device-root=/srv/d"} << "" << QByteArray("/srv/d");
    QTest::newRow("value after =") << QStringList{"--stylesheet=a.qss", "-p"} << "-p" << QByteArray();
    QTest::newRow("flag: the next argument is not its")
        << QStringList{"--reverse", "-p", "x"} << "-p x" << QByteArray();
    QTest::newRow("a value that looks like an option is the option's")
        << QStringList{"-qwindowtitle", "--device-root=/srv/d", "--title", "--scren"} << ""
        << QByteArray();
    QTest::newRow("value missing at the end") << QStringList{"-p", "x", "--platform"} << "-p x"
                                              << QByteArray();
    QTest::newRow("an X11 option") << QStringList{"--display", ":1", "x"} << "x" << QByteArray();
}

// Before the application object exists Qt's options are still on the command line; they and
// their values are left for Qt. Once Qt has had its turn, any it left are unknown.
void TestPlatformOptions::qtOptionsSteppedOverWhileOnTheLine()
{
    QFETCH(QStringList, arguments);
    const Expected<PlatformOptions> early =
        ParsePlatformOptions(QtTestArguments(arguments), QtOptions::StillOnTheLine);
    QVERIFY2(early.ok(), early.ok() ? "" : qPrintable(early.error().message));
    QTEST(early.value().argumentText, "argumentText");
    QTEST(early.value().deviceRoot, "deviceRoot");

    const Expected<PlatformOptions> late = ParsePlatformOptions(QtTestArguments(arguments));
    const bool leftWithTwoDashes = std::any_of(arguments.begin(), arguments.end(), [](const QString& a) {
        return a.startsWith(QLatin1String("--")) && !a.startsWith(QLatin1String("--device-root="));
    });
    QCOMPARE(late.ok(), !leftWithTwoDashes);
}

void TestPlatformOptions::helpExplainsTheStartFolderAndItsQuoting()
{
    const QString help = PlatformOptionsHelp();
    for (const char* expected : {R"(korvel -p '"\Windows\"')", "--device-root=DIR",
                                 "KORVEL_DEVICE_ROOT", "--screen=WxH", "--screen=full",
                                 "--help", "--version"})
        QVERIFY2(help.contains(QLatin1String(expected)), expected);
}

QTEST_APPLESS_MAIN(TestPlatformOptions)
#include "tst_platformoptions.moc"
