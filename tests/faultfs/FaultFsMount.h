// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The failing, forgetting file system (korvel_faultfs) over a fresh backing folder, mounted in
// a temporary folder and unmounted again when destroyed.
//
// The driver runs in the foreground as a child of the test under a time limit it cannot
// outlive: should it stop answering, the mount's calls fail once the limit is reached, and
// the test fails rather than hangs. Each mount starts the limit afresh.
class FaultFsMount {
public:
    enum class Call { Open, Read, Write, Fsync, Rename, Link, Unlink, Mkdir, Rmdir, Readdir };
    static constexpr int kDriverLifetimeSeconds = 60;

    FaultFsMount();
    ~FaultFsMount();
    FaultFsMount(const FaultFsMount&) = delete;
    FaultFsMount& operator=(const FaultFsMount&) = delete;

    bool IsMounted() const { return m_mounted; }
    // Why it could not be mounted or commanded, for a skip or failure message.
    QString Problem() const { return m_problem; }
    QString MountPoint() const { return m_dir.path() + QStringLiteral("/mount"); }
    // Where the bytes are kept. A test shapes it only just before a Remount, which takes what
    // it finds there as durable.
    QString BackingFolder() const { return m_dir.path() + QStringLiteral("/backing"); }
    bool DriverRunning();

    // The n-th call of that kind from now on (1 = the next) fails with `error`, once.
    bool FailNth(Call call, int n, int error);
    // The power goes: whatever was not made durable is forgotten, everything open through the
    // mount fails from now on, and the durable state is mounted again in the same place.
    bool CutPower();
    // A clean unmount and mount again: everything is kept.
    bool Remount();

private:
    bool Mount();
    void Unmount();
    bool Command(const QByteArray& line);
    bool Run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_dir;
    QProcess m_driver;
    bool m_mounted = false;
    QString m_problem;
};
