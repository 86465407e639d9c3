// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/devicefs/DevicePath.h"
#include "platform/Expected.h"
#include "platform/IFileSystem.h"
#include "platform/devicefs/UniqueFd.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <optional>

#include <sys/stat.h>

// Where a device path lives on the host: the folder that holds it (opened beneath the root)
// and the entry's host name there. The root itself has an empty name.
struct HostEntry {
    UniqueFd folder;        // O_PATH descriptor of the holding folder
    QByteArray folderPath;  // relative to the root; empty for the root
    QByteArray name;        // the existing entry's host name, or the name to create
    bool exists = false;
    // The entry's own status, when the lookup already read it.
    std::optional<struct stat> status;

    bool IsRoot() const { return name.isEmpty(); }
    // The entry's path relative to the root ("." for the root).
    QByteArray RelativePath() const;
};

enum class FollowLink { No, Yes };

// An opened device root: the host folder that stands for the device's file system, held by
// a descriptor so that every later lookup is made beneath it and cannot leave it.
class DeviceRoot {
public:
    // Fails with a message a person can read when hostFolder is missing or not a folder. The
    // host path is bytes: a folder whose name is not UTF-8 opens as well.
    static Expected<std::shared_ptr<DeviceRoot>> Open(const QByteArray& hostFolder);
    static Expected<std::shared_ptr<DeviceRoot>> Open(const QString& hostFolder)
    {
        return Open(QFile::encodeName(hostFolder));
    }

    ~DeviceRoot();
    DeviceRoot(const DeviceRoot&) = delete;
    DeviceRoot& operator=(const DeviceRoot&) = delete;

    // An O_PATH descriptor of the root folder, valid as long as this object lives.
    int Descriptor() const { return m_fd; }

    // Resolves every folder of path (links followed only while they stay beneath the root,
    // or with LinksOnPath::Refuse not at all) and looks up its last name. A missing last name
    // is not an error: exists stays false.
    Expected<HostEntry> Locate(const DevicePath& path, LinksOnPath links = LinksOnPath::Follow) const;

    // An O_PATH descriptor of relativePath, resolved beneath the root; links inside it are
    // followed only while they stay beneath the root.
    Expected<UniqueFd> OpenBeneath(const QByteArray& relativePath, int flags) const;

    // An O_PATH descriptor of an existing entry: of the entry itself, or of what a link
    // points to beneath the root.
    Expected<UniqueFd> OpenEntry(const HostEntry& entry, FollowLink follow) const;

    // The first count names of path spelled exactly as given, joined as a host path relative
    // to the root ("." for none).
    static QByteArray ExactHostPath(const DevicePath& path, qsizetype count);

    // Opens relativePath beneath the root only when no link lies anywhere on the way (a
    // trailing link with O_PATH | O_NOFOLLOW is opened itself). Invalid, errno set, otherwise.
    UniqueFd OpenWithoutLinks(const QByteArray& relativePath, int flags) const;
    // OpenWithoutLinks with a failure a person can read; a link on the way is NotFound.
    Expected<UniqueFd> OpenRefusingLinks(const QByteArray& relativePath, int flags) const;

private:
    explicit DeviceRoot(int fd);

    // The folders of path by their exact names, in one lookup when they are all real folders.
    bool OpenExactFolders(const DevicePath& path, HostEntry& entry) const;
    // The folders of path one name at a time, each found case-insensitively, exact name first.
    Status WalkFolders(const DevicePath& path, LinksOnPath links, HostEntry& entry) const;

    int m_fd = -1;
};
