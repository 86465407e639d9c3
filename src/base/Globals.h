// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// Process-wide values. None is stored between runs.

inline constexpr char kApplicationTitle[] = "Korvel";

extern const QString g_version;

// Last folders of the pickers, and the shortcut-target picker's last extension.
extern QString g_lastProgramDir;
extern QString g_lastOpenDir;
extern QString g_lastSaveDir;
extern QString g_lastTargetExt;

// The folder catalogue: entry i is (g_folderPaths[i], g_folderNames[i]); an empty path is a
// separator line.
extern QStringList g_folderPaths;
extern QStringList g_folderNames;
extern QStringList g_subfolderPaths;

// The last listing run's rows, in the order the file system reported them.
extern QStringList g_rowNames;
extern QStringList g_rowSizes;

// Flags shared between the UI thread and the workers; each holds 0 or 1.
extern std::atomic<int> g_hideFolders;
extern std::atomic<int> g_refreshOnActivate;
extern std::atomic<int> g_listingBusy;
