// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtOwnOptions.h"

#include <QApplication>
#include <QByteArrayList>
#include <QTest>

#include <cstddef>
#include <initializer_list>
#include <vector>

// The options Korvel steps over before the application object exists are those that Qt then
// takes off the command line (here on the offscreen platform, so X11's are left).
class TestQtOwnOptions : public QObject {
    Q_OBJECT

private slots:
    void stepsOverWhatQtTakes();
};

void TestQtOwnOptions::stepsOverWhatQtTakes()
{
    const QByteArrayList withValue = {"platformpluginpath", "platformtheme", "plugin",
                                      "qwindowgeometry",    "qwindowicon",   "qwindowtitle",
                                      "session",            "style",         "stylesheet",
                                      "qmljsdebugger"};
    const QByteArrayList flags = {"reverse", "testability", "widgetcount", "qdebug", "qdevel"};
    const QByteArrayList lookAlikes = {"---style", "-Style", "-style-sheet", "-session=x",
                                       "--platform=x", "-"};
    // X11's own: stepped over, though Qt takes them only on X11.
    const QByteArrayList x11 = {"-display", ":1", "--geometry", "1x1", "-nograb"};

    QByteArrayList line = {"korvel"};
    QByteArrayList expectedLeft;
    const auto keep = [&](const QByteArray& argument) {
        line.append(argument);
        expectedLeft.append(argument);
    };
    for (const QByteArray& dashes : {QByteArray("-"), QByteArray("--")}) {
        for (const QByteArray& name : withValue) {
            line << dashes + name << "--value-of-" + name;
            keep("after-" + name);
        }
        line << dashes + "platform" << "offscreen";
        keep("after-platform");
        for (const QByteArray& name : flags) {
            line << dashes + name;
            keep("after-" + name);
        }
        for (const QByteArray& name : {QByteArray("style"), QByteArray("stylesheet")})
            line << dashes + name + "=x";
    }
    for (const QByteArray& lookAlike : lookAlikes)
        keep(lookAlike);
    line += x11;

    // What Korvel steps over.
    QByteArrayList steppedOver;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const int length = QtOwnOptionLength(line.at(i));
        if (length == 0)
            steppedOver.append(line.at(i));
        i += qMax(length, 1) - 1;
    }
    QCOMPARE(steppedOver, expectedLeft);

    // What Qt takes.
    std::vector<char*> argv;
    for (QByteArray& argument : line)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(line.size());
    {
        QApplication app(argc, argv.data());
    }
    QByteArrayList left;
    for (int i = 1; i < argc; ++i)
        left.append(QByteArray(argv[std::size_t(i)]));
    QCOMPARE(left, expectedLeft + x11);
}

QTEST_APPLESS_MAIN(TestQtOwnOptions)
#include "tst_qtownoptions.moc"
