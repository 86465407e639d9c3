// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// A folder a step touches, as the rival gets it, relative to the root as the snapshots name
// it: its names before the step and the ones the step gives, in an order a seed repeats.
struct RivalFolderNames {
    QByteArray folder;
    QList<QByteArray> names;
    QList<QByteArray> stepNames;
    QByteArray mainName;  // the file the step works on, if it is in this folder
};

// What the rival did during one step. Paths are the root-relative paths at the moment it
// acted; moved pairs are renames and swaps, either way.
struct RivalReport {
    QList<QPair<QByteArray, QByteArray>> wrote, removed;  // path, bytes
    QList<QPair<QByteArray, QByteArray>> moved;
    QMap<QString, qint64> done;  // successful actions by kind
    qint64 tried = 0;
    QStringList problems;

    qint64 Actions() const;
};

// Its counts, what it wrote and took away, and the names it moved, for a person.
QString Describe(const RivalReport& report);

// The rival program, started once for a run and driven step by step: it acts only between
// Begin and End, so that the snapshots either side of a step are still.
class RivalProcess {
public:
    RivalProcess(const QString& root, unsigned seed);
    ~RivalProcess();
    RivalProcess(const RivalProcess&) = delete;
    RivalProcess& operator=(const RivalProcess&) = delete;

    bool IsRunning() const { return m_process.state() == QProcess::Running; }
    QString Problem() const { return m_problem; }
    // Returns once the rival acts.
    bool Begin(int step, const QList<RivalFolderNames>& folders);
    // Stops it and reads what it did.
    std::optional<RivalReport> End();

private:
    std::optional<QByteArray> ReadLine();

    QProcess m_process;
    QString m_problem;
};
