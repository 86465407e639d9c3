// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QList>

#include <sys/types.h>

// A network share in a temporary folder: an sshd of its own on 127.0.0.1 (a free high port,
// its own configuration and keys), and sshfs mounting its exported folder, optionally through
// a delay line that holds every chunk for a time each way, which stands for a real network.
// Stopped, unmounted and removed again when destroyed.
//
// As with a memory card, a share whose server has gone leaves calls waiting, so sshfs runs
// in the foreground as a child of the test within a lifetime it cannot outlive, and gives up
// on a dead server after a few seconds.
class SshShare {
public:
    static constexpr int kLifetimeSeconds = 300;

    // delayMs: how long each chunk is held, each way; 0 for no delay line at all. The share
    // exports exportedFolder, or a new empty folder of its own, for lifetimeSeconds at most.
    explicit SshShare(int delayMs = 0, const QString& exportedFolder = {}, int lifetimeSeconds = kLifetimeSeconds);
    ~SshShare();
    SshShare(const SshShare&) = delete;
    SshShare& operator=(const SshShare&) = delete;

    bool IsMounted() const { return m_mounted; }
    // Why the share could not be mounted here, for a test's skip message.
    QString Problem() const { return m_problem; }
    // The share as its clients see it, and the folder it exports, as the server writes it.
    QString MountPoint() const { return m_dir.path() + QStringLiteral("/mnt"); }
    // The share's own temporary folder, which holds the mount point: a device root there
    // holds the share and local folders side by side.
    QString Folder() const { return m_dir.path(); }
    QString ExportedFolder() const { return m_exported; }

    // The connection drops: the server's side of it ends, as when a network goes.
    bool DropConnection();
    // The network goes silent: the delay line stops passing anything on, and nothing tells
    // either side; only the client's keep-alive finds out. False without a delay line.
    bool StallConnection();
    // Whether sshfs still runs; after a drop it ends.
    bool ClientRunning();

private:
    bool MakeKeysAndConfig(int port);
    bool StartServer(int lifetimeSeconds);
    bool Mount(int port, int delayMs, int lifetimeSeconds);
    bool Run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_exported;
    QProcess m_server;
    QProcess m_client;
    int m_port = 0;
    QList<pid_t> m_stalled;  // ended with the share, or they would stay stopped for ever
    bool m_mounted = false;
    QString m_problem;
};
