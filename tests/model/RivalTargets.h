// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DiskSnapshot.h"
#include "RandomRun.h"
#include "RivalProcess.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The folders a step touches and their names, where the rival acts: the work folder, the
// folders of the selected row, of the clipboard's file, of every pick and name the step may
// use, and a folder picked as a destination; links inside the root are followed to the real
// folder, and nothing outside it is given. Its names are files and links, not folders.
QList<RivalFolderNames> RivalTargets(const QByteArray& root, const RunStep& step, const QString& selected,
                                     const QString& clipPath, const DiskSnapshot& before);
