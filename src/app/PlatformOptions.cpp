// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlatformOptions.h"

#include "app/QtOwnOptions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr QByteArrayView kDeviceRootPrefix = "--device-root=";
constexpr QByteArrayView kScreenPrefix = "--screen=";
constexpr int kLargestScreenSide = 16384;

Error BadOption(const QString& message)
{
    return Error{ErrorKind::BadName, message};
}

QString NeedsAFolder()
{
    return QCoreApplication::translate("CommandLine", "--device-root needs a folder: --device-root=DIR");
}

Expected<ScreenSize> ParseScreenSize(const QString& value)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(value);
    const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (width < 1 || height < 1 || width > kLargestScreenSide || height > kLargestScreenSide)
        return BadOption(QCoreApplication::translate("CommandLine",
                                                     "--screen takes WIDTHxHEIGHT (each 1 to %1) or \"full\", "
                                                     "not \"%2\"")
                             .arg(kLargestScreenSide)
                             .arg(value));
    return ScreenSize{width, height};
}

}  // namespace

Expected<PlatformOptions> ParsePlatformOptions(const QByteArrayList& arguments, QtOptions qtOptions)
{
    PlatformOptions options;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments.at(i);
        if (qtOptions == QtOptions::StillOnTheLine) {
            if (const int qtLength = QtOwnOptionLength(argument); qtLength > 0) {
                i += qtLength - 1;
                continue;
            }
        }
        if (argument == "--help") {
            options.showHelp = true;
        } else if (argument == "--version") {
            options.showVersion = true;
        } else if (argument.startsWith(kDeviceRootPrefix)) {
            options.deviceRoot = argument.mid(kDeviceRootPrefix.size());
            if (options.deviceRoot.isEmpty())
                return BadOption(NeedsAFolder());
        } else if (argument == "--device-root") {
            return BadOption(NeedsAFolder());
        } else if (argument.startsWith(kScreenPrefix)) {
            const QString value = QString::fromLocal8Bit(argument.mid(kScreenPrefix.size()));
            if (value == QLatin1String("full")) {
                options.fullScreen = true;
                continue;
            }
            Expected<ScreenSize> size = ParseScreenSize(value);
            if (!size)
                return size.error();
            options.screenSize = size.value();
            options.fullScreen = false;
        } else if (argument == "--screen") {
            return BadOption(QCoreApplication::translate(
                "CommandLine", "--screen needs a size: --screen=WIDTHxHEIGHT or --screen=full"));
        } else if (argument.startsWith("--")) {
            // A mistyped option taken as text would quietly do something else.
            return BadOption(QCoreApplication::translate("CommandLine", "unknown option \"%1\"")
                                 .arg(QString::fromLocal8Bit(argument)));
        } else {
            rest.append(QString::fromLocal8Bit(argument));
        }
    }
    options.argumentText = rest.join(QLatin1Char(' '));
    return options;
}

QString PlatformOptionsHelp()
{
    return QCoreApplication::translate(
        "CommandLine",
        "Usage: korvel [options] [-p \"\\FOLDER\\\"]\n"
        "\n"
        "Korvel is a small file manager for a handheld device's file system, kept in a\n"
        "folder of this computer (the device root).\n"
        "\n"
        "  -p \"\\FOLDER\\\"        Start in the folder-box entry of this device folder. The\n"
        "                       path is a device path with backslashes, in double quotes,\n"
        "                       ending with a backslash. Quote it for the shell, e.g.\n"
        "                         korvel -p '\"\\Windows\\\"'\n"
        "                         korvel -p '\"\\My Documents\\My Pictures\\\"'\n"
        "  --device-root=DIR    Use DIR as the device root. Without it, the environment\n"
        "                       variable KORVEL_DEVICE_ROOT names it; with neither, a\n"
        "                       per-user device in ~/.local/share/korvel/device is used\n"
        "                       (laid out with a stock device's folders on first use).\n"
        "  --screen=WxH         The device's screen size in pixels (default 480x640); the\n"
        "                       main window stands for the screen. Ctrl+R turns it.\n"
        "  --screen=full        Use this computer's whole screen.\n"
        "  --help               Show this text and end.\n"
        "  --version            Show the version and end.\n");
}
