// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKorvelApp.h"
#include "app/PlatformOptions.h"
#include "app/RealPlatform.h"
#include "app/Translations.h"
#include "base/Globals.h"
#include "platform/desktop/FingerSizes.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/DeviceRootChoice.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int kExitDeviceRootFailed = 1;
constexpr int kExitBadUsage = 2;

QByteArrayList ArgumentsAfterProgramName(int argc, char** argv)
{
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

int Fail(int exitCode, const QString& message)
{
    std::fprintf(stderr, "korvel: %s\n", qUtf8Printable(message));
    return exitCode;
}

int FailUsage(const Error& error)
{
    return Fail(kExitBadUsage,
                error.message + QLatin1Char('\n') + QCoreApplication::translate("CommandLine", "Try 'korvel --help'."));
}

}  // namespace

int main(int argc, char** argv)
{
    // Everything a person can get wrong on the command line is answered before the
    // application object connects to a display, so that it is answered without one too, and
    // in the person's language: a translator needs an application object, and this one needs
    // no display.
    std::optional<QCoreApplication> withoutDisplay(std::in_place, argc, argv);
    LoadTranslations(*withoutDisplay);
    const Expected<PlatformOptions> early =
        ParsePlatformOptions(ArgumentsAfterProgramName(argc, argv), QtOptions::StillOnTheLine);
    if (!early)
        return FailUsage(early.error());
    if (early.value().showHelp) {
        std::fputs(qUtf8Printable(PlatformOptionsHelp()), stdout);
        return 0;
    }
    if (early.value().showVersion) {
        std::printf("%s %s\n", kApplicationTitle, qUtf8Printable(g_version));
        return 0;
    }
    const Expected<QByteArray> rootFolder = ChooseDeviceRootFolder(early.value().deviceRoot);
    if (!rootFolder)
        return Fail(kExitDeviceRootFailed, rootFolder.error().message);
    Expected<std::shared_ptr<DeviceRoot>> root = DeviceRoot::Open(rootFolder.value());
    if (!root)
        return Fail(kExitDeviceRootFailed, root.error().message);
    withoutDisplay.reset();

    CKorvelApp app(argc, argv);
    LoadTranslations(app);
    UseFingerSizesOnTouchScreens();
    // Qt has now taken its own options (-platform, -style, ...) off argv too; what is left is
    // the argument text. The bytes, not app.arguments(), so that a host path that is not UTF-8
    // survives.
    const Expected<PlatformOptions> parsed = ParsePlatformOptions(ArgumentsAfterProgramName(argc, argv));
    if (!parsed)
        return FailUsage(parsed.error());
    const PlatformOptions& options = parsed.value();

    // A worker still inside one system call on a slow medium when the window closes is not
    // waited for: the program ends then and there.
    RealPlatform platform(root.value(),
                          options.fullScreen ? DesktopScreen::AvailableHostSize() : options.screenSize,
                          QtThreading::LeftBehind::EndProcess);
    app.InitInstance(platform.Services(), options.argumentText, platform.screen);
    return 0;
}
