// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"
#include "platform/IScreen.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// The platform's own options, taken off the command line before the program sees its
// argument text.
struct PlatformOptions {
    // Host bytes as given: a folder name need not be UTF-8. Empty: not given.
    QByteArray deviceRoot;
    ScreenSize screenSize{480, 640};
    bool fullScreen = false;  // the host screen without its panels instead of screenSize
    bool showHelp = false;
    bool showVersion = false;
    // Every other argument, joined by single blanks.
    QString argumentText;
};

// Qt takes its own options ("-platform", "--style", ...) off the command line only once the
// application object exists, and that needs a display. Before that, Korvel steps over them.
enum class QtOptions { StillOnTheLine, TakenOff };

// Fails with a message for a person when one of the platform's options has a bad value or an
// argument beginning with "--" names an option nobody knows. The arguments are the bytes of
// the command line, the program's name left out.
Expected<PlatformOptions> ParsePlatformOptions(const QByteArrayList& arguments,
                                               QtOptions qtOptions = QtOptions::TakenOff);

QString PlatformOptionsHelp();
