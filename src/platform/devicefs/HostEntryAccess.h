// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/HostReadAccess.h"
#include "platform/IFileSystem.h"

#include <sys/stat.h>

#include <optional>

// Steps shared by the file system's services, each on a device path resolved beneath the root.

enum class MustExist { No, Yes };

// Parses and locates a device path; with MustExist::Yes a missing entry is NotFound.
Expected<HostEntry> LocateDevicePath(const DeviceRoot& root, const QString& path, MustExist mustExist,
                                     LinksOnPath links = LinksOnPath::Follow);

// The status of the entry itself (a link is not followed).
Expected<struct stat> StatEntry(const HostEntry& entry);

// The status of what the entry stands for: a link's target beneath the root, or the entry.
// A link that dangles or leaves the root has no target: nullopt.
std::optional<struct stat> StatTarget(const DeviceRoot& root, const HostEntry& entry, const struct stat& own);

// Opens a regular file for reading, links followed beneath the root. Anything else (a
// folder, FIFO, socket, device node) fails without being opened, so nothing can block.
Expected<UniqueFd> OpenRegularFile(const DeviceRoot& root, const HostEntry& entry, struct stat& status);

// OpenRegularFile's fast way for a path spelled exactly as on the host with no link on the
// way: one lookup instead of one per name. Invalid when the careful lookup must decide.
UniqueFd OpenExactRegularFile(const DeviceRoot& root, const DevicePath& path, struct stat& status);

// The length of a host entry of a folder (hostName ends with a zero byte) when it is a
// regular file the user may read, a link followed beneath the root; -1 for anything else.
// Looked up beside the open folder and never opened, so neither a FIFO nor a device node can
// block it. Read permission as access decides it for the folder.
qint64 ReadableFileLength(const DeviceRoot& root, const QByteArray& folderPath, int folderFd, const char* hostName,
                          unsigned char direntType, const HostReadAccess& access);

// GetAttributes' answer for a host entry of a folder (hostName ends with a zero byte), looked
// up beside the open folder; a link by its target beneath the root.
Expected<FileAttributes> EntryAttributes(const DeviceRoot& root, const QByteArray& folderPath, int folderFd,
                                         const char* hostName);

// A search entry for a host entry of a folder (hostName ends with a zero byte): its folder
// bit by what a link points to, its type by what it is itself. False when the entry vanished meanwhile.
bool DescribeEntry(const DeviceRoot& root, const QByteArray& folderPath, int folderFd, const char* hostName,
                   unsigned char direntType, FindEntry& entry);
