// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Every entry under a host folder, links not followed: its kind, mode and bytes (a link's
// bytes are its target), keyed by "/"-separated path relative to the folder.
struct DiskEntry {
    enum class Kind { File, Folder, Link, Other };
    Kind kind = Kind::Other;
    mode_t mode = 0;
    QByteArray bytes;

    bool operator==(const DiskEntry&) const = default;
};

using DiskSnapshot = QMap<QByteArray, DiskEntry>;

DiskSnapshot TakeSnapshot(const QByteArray& hostFolder);

// The relative paths that are new, gone or different in after.
QList<QByteArray> ChangedPaths(const DiskSnapshot& before, const DiskSnapshot& after);
