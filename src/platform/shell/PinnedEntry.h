// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"
#include "platform/devicefs/UniqueFd.h"

#include <QByteArray>
#include <QString>

class DeviceRoot;

// A device entry held from its check to its hand-over to another program: the folder that
// holds it by a descriptor, and the entry itself, a regular file or a folder (never a link,
// a device node, a FIFO or a socket). Renaming or swapping any name on its way after the
// check changes nothing of what the descriptors hold.
struct PinnedEntry {
    UniqueFd folder;   // O_PATH descriptor of the holding folder (of the root, for the root)
    UniqueFd self;     // O_PATH descriptor of the entry itself
    QByteArray name;   // the entry's host name in folder; empty for the root
    bool isFolder = false;

};

// Looks devicePath up beneath the root and pins it. NotFound when there is no such entry,
// when its last name is a link (it could be pointed elsewhere after the check) and when it
// is neither a regular file nor a folder.
Expected<PinnedEntry> PinDeviceEntry(const DeviceRoot& root, const QString& devicePath);

// Opens the pinned entry for reading, without blocking: the same file, not its name again.
UniqueFd OpenPinnedForReading(const PinnedEntry& entry);
