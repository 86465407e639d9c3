// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Globals.h"

#include "base/Version.h"

const QString g_version = QStringLiteral(KORVEL_VERSION);

QString g_lastProgramDir = QStringLiteral("\\");
QString g_lastOpenDir = QStringLiteral("\\");
QString g_lastSaveDir = QStringLiteral("\\");
QString g_lastTargetExt = QStringLiteral("exe");

QStringList g_folderPaths;
QStringList g_folderNames;
QStringList g_subfolderPaths;

QStringList g_rowNames;
QStringList g_rowSizes;

std::atomic<int> g_hideFolders{0};
std::atomic<int> g_refreshOnActivate{0};
std::atomic<int> g_listingBusy{0};
