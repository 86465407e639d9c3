// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// An application the desktop knows by its desktop entry.
struct DesktopApplication {
    QString id;                // the desktop file id, "firefox-esr.desktop"
    QStringList exec;          // its Exec line taken apart into arguments, field codes kept
};

// The desktop's default application for the first of mimeTypes that has one, found the way
// freedesktop.org's MIME applications lists say: the defaults of every mimeapps.list (the
// user's, the desktop's own and the system's, in that order) for each type, then the added
// associations and the system's cache. Only an entry that is installed, not hidden and has
// an Exec line counts. The folders come from the XDG environment variables of this process.
std::optional<DesktopApplication> FindDefaultApplication(const QStringList& mimeTypes);

// The arguments that start application on one file: its Exec line with %f and %F standing
// for hostPath, %u and %U for its file URL, and the file added at the end where the line has
// no place for it. The first is the program.
QStringList ArgumentsForFile(const DesktopApplication& application, const QString& hostPath);
