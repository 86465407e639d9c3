#pragma once

#include "platform/Expected.h"
#include "platform/IScreen.h"

#include <QString>
#include <QStringList>

// The platform's own options, taken off the command line before the program sees its
// argument text.
struct PlatformOptions {
    QString deviceRoot;  // empty: not given
    ScreenSize screenSize{480, 640};
    bool fullScreen = false;  // the host screen's available size instead of screenSize
    bool showHelp = false;
    bool showVersion = false;
    // Every other argument, joined by single blanks.
    QString argumentText;
};

// Fails with a message for a person when one of the platform's options has a bad value.
Expected<PlatformOptions> ParsePlatformOptions(const QStringList& arguments);

QString PlatformOptionsHelp();
