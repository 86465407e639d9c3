// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IShell.h"
#include "platform/shell/HandOvers.h"

#include <QByteArray>
#include <QString>

#include <memory>

class DeviceRoot;
class IFileSystem;
class IMessageBox;
struct PinnedEntry;

// The device's shell on a Linux host. The device's file explorer opens a folder in the
// host's file manager; its browser, media player and word processor are the desktop's
// default web browser, player of audio and video and word processor, started on the item; a
// program file (named "*.exe", and a host executable) starts with the parameter text as its
// one argument; every other file, and a folder, opens by association; a shortcut is followed
// to its target. Only a regular file or a folder is ever opened or run. What is checked is
// what is handed over: a program starts from the descriptor that was checked, and an item
// reaches another program through that descriptor too (HandOvers). Every program starts
// detached from an argument list, never through a shell, and the call returns once it has
// started.
class LinuxShell final : public IShell {
public:
    // `opener` opens a host path with its associated program (xdg-open on a desktop).
    LinuxShell(std::shared_ptr<const DeviceRoot> root, IFileSystem& fileSystem, IMessageBox& messageBox,
               QString opener = QStringLiteral("xdg-open"));
    ~LinuxShell() override;

    Status Execute(const ShellRequest& request) override;

private:
    enum class DefaultKind { WebBrowser, MediaPlayer, WordProcessor };

    Status Run(const QString& file, const QString& parameters, int shortcutsFollowed);
    Status OpenDevicePath(const QString& devicePath);
    Status OpenWithDefault(DefaultKind kind, const QString& devicePath);
    Status OpenPinned(PinnedEntry pinned, const QString& devicePath);
    Status RunShortcut(const QString& shortcut, const QString& parameters, int shortcutsFollowed);
    Status StartProgram(PinnedEntry pinned, const QString& devicePath, const QString& parameters);
    QByteArray HostArgument(const QString& parameters);
    // The path by which another program reaches pinned, kept while it may still look it up.
    QByteArray HandOver(PinnedEntry pinned);

    std::shared_ptr<const DeviceRoot> m_root;
    IFileSystem& m_fileSystem;
    IMessageBox& m_messageBox;
    QString m_opener;
    HandOvers m_handOvers;
};
