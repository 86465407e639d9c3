// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IShell.h"

#include <QString>
#include <QStringList>

#include <memory>

class DeviceRoot;
class IFileSystem;
class IMessageBox;

// The device's shell on a Linux host. The device's file explorer opens a folder in the
// host's file manager; its browser, media player and word processor open the item with the
// host's default application; a program file (named "*.exe", and a host executable) starts
// with the parameter text as its one argument; every other file, and a folder, opens by
// association; a shortcut is
// followed to its target. Every program starts detached from an argument list, never through
// a shell, and the call returns once it has started.
class LinuxShell final : public IShell {
public:
    // `opener` opens a host path with its associated program (xdg-open on a desktop).
    LinuxShell(std::shared_ptr<const DeviceRoot> root, IFileSystem& fileSystem, IMessageBox& messageBox,
               QString opener = QStringLiteral("xdg-open"));

    Status Execute(const ShellRequest& request) override;

private:
    Status Run(const QString& file, const QString& parameters, int shortcutsFollowed);
    Status OpenDevicePath(const QString& devicePath);
    Status OpenHostPath(const QString& hostPath, const QString& devicePath);
    Status RunShortcut(const QString& shortcut, const QString& parameters, int shortcutsFollowed);
    Status StartProgram(const QString& hostPath, const QString& devicePath, const QString& parameters);
    QString HostArgument(const QString& parameters) const;

    std::shared_ptr<const DeviceRoot> m_root;
    IFileSystem& m_fileSystem;
    IMessageBox& m_messageBox;
    QString m_opener;
};
