// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CallFaults.h"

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
    // The kinds of call the driver can make fail.
    using Call = CallKind;
    static constexpr int kDriverLifetimeSeconds = 60;
    // The kind as the control file names it.
    static const char* CallName(Call call);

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
    // How many calls FailNth made fail since the mount; -1 when that cannot be read.
    int FaultsFired();
    // Neither a failure nor a cut stays armed.
    bool ClearFaults();
    // Everything as it is now is durable, as after sync(2).
    bool SyncAll();

    // The power goes just before the n-th call from now on (1 = the next) that reads or
    // changes anything (lookups do not count): that call and every later one fails with EIO,
    // lookups too, until MountAfterCut.
    bool CutAtCall(int n);
    // Whether the power is off, as the file system itself tells; a file system that cannot
    // tell is taken for dead.
    bool PowerWentOut();
    // Unmounts and mounts what the power cut kept in the same place; with the power still
    // on, it cuts it first. Everything open through the old mount fails from now on.
    bool MountAfterCut();
    // The power goes now, and what it kept is mounted again: CutAtCall that has come.
    bool CutPower();
    // A clean unmount and mount again: everything is kept.
    bool Remount();

private:
    bool Mount();
    void Unmount();
    bool Command(const QByteArray& line);
    // What reading the control file tells; empty when it cannot be read.
    QByteArray Status();
    bool Run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_dir;
    QProcess m_driver;
    bool m_mounted = false;
    QString m_problem;
};
