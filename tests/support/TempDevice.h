// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

#include <memory>
#include <optional>

// A device root in a fresh temporary folder with the real file system over it, plus ways to
// shape the host side directly. Host paths are relative to the root, "/"-separated.
class TempDevice {
public:
    TempDevice();
    // A root made elsewhere (a mount of the failing file system), left as it is afterwards.
    explicit TempDevice(const QString& hostRoot);
    ~TempDevice();

    // False when the folder or the root could not be set up; a test then skips.
    bool IsValid() const { return m_fs != nullptr; }
    QString HostRoot() const { return m_hostRoot; }
    QString HostPath(const QString& relative) const;
    std::shared_ptr<DeviceRoot> Root() const { return m_root; }
    // The kernel's own name for what a device path opens, every link resolved beneath the
    // root; nothing when it does not open.
    std::optional<QString> OpenedHostPath(const QString& devicePath) const;
    LinuxFileSystem& Fs() { return *m_fs; }

    bool MakeFolder(const QString& relative);
    bool MakeFile(const QString& relative, const QByteArray& content = {});
    bool MakeLink(const QString& relative, const QByteArray& target);
    bool MakeHardLink(const QString& existing, const QString& relative);
    bool MakeFifo(const QString& relative);
    bool MakeSocket(const QString& relative);
    bool SetMode(const QString& relative, mode_t mode);
    // A host name given as raw bytes (not UTF-8, or holding characters the device refuses).
    bool MakeRawFile(const QByteArray& relative);

    bool Exists(const QString& relative) const;  // the entry itself, links not followed
    // Whether two names show one inode number. sshfs makes its numbers up per name, so there
    // even a hard link shows another file, to Korvel as to every program.
    bool ShowsOneInode(const QString& a, const QString& b) const;
    // Whether a link's target text can be read back (sshfs here refuses, EPERM).
    bool LinkReadable(const QString& relative) const;
    QByteArray Content(const QString& relative) const;
    mode_t Mode(const QString& relative) const;
    // Every name in a host folder, sorted, hidden ones included.
    QStringList HostEntries(const QString& relativeFolder = QString()) const;

private:
    QByteArray Encoded(const QString& relative) const;

    void OpenRoot();

    std::unique_ptr<QTemporaryDir> m_dir;  // only when the root is this device's own
    QString m_hostRoot;
    std::shared_ptr<DeviceRoot> m_root;
    std::unique_ptr<LinuxFileSystem> m_fs;
};
