// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DiskSnapshot.h"
#include "RandomRun.h"
#include "ui/menus/CommandTable.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What one step did, read from the fakes once it settled.
struct StepTrace {
    Command command = Command::CopyFile;
    QString selected;  // the selected row's full path, or empty
    bool selectedIsFolder = false;
    QString clipName, clipPath;
    bool clipIsCut = false;
    QList<QString> picks;  // the answers the pickers gave, in order
    QList<QString> names;  // the answers the name dialogs gave
    QList<MessageRequest> boxes;
    QList<MessageAnswer> answers;  // the answers those boxes got
    // The call the failing disk made fail during the step, if it did.
    std::optional<FaultFsMount::Call> failedCall;
};

class StepJudge {
public:
    StepJudge(const QString& hostRoot, const StepTrace& trace, const DiskSnapshot& before)
        : m_root(QFile::encodeName(hostRoot)), m_trace(trace), m_before(before)
    {
        AllowNamed();
    }

    QString Judge(const DiskSnapshot& after) const;
    // Whether the step named the entry, or something on its way, so that it may change.
    bool Allowed(const QByteArray& path) const;
    // Whether the step may have removed the file under that path: after a Yes, the file or
    // folder it was asked to delete, or a file that a copy, move or shortcut replaced (after a
    // Yes, or as the file picked to save to).
    bool MayDelete(const QByteArray& path) const;
    // Whether what the step deletes is found by its own spelling alone, never by a case twin.
    bool DeletesBySpelling() const;
    // A temporary file is judged by one rule alone: none is left, unless the disk refused the
    // unlink that was to remove it.
    QStringList TemporariesLeft(const DiskSnapshot& after) const;

private:
    void Allow(const QString& devicePath);
    void AllowNamed();
    // The source of a copy or move, host-relative and through links inside the root.
    QByteArray SourcePath() const;
    QByteArray Resolved(const QByteArray& path) const;
    // Through the links inside the root as they stood before the step, when the step followed
    // them: another program may have moved them since.
    QByteArray ResolvedBefore(const QByteArray& path) const;
    // The exact rules of single commands, on top of the general ones.
    QStringList JudgeRename(const DiskSnapshot& after, const QList<QByteArray>& changed) const;
    QStringList JudgeShortcut(const DiskSnapshot& after, const QList<QByteArray>& changed) const;
    QStringList JudgeFolderDelete(const DiskSnapshot& after, const QList<QByteArray>& changed) const;
    // The entry a new file of that host path lands on: the path, or its one case twin.
    std::optional<QByteArray> LandingEntry(const QByteArray& path) const;
    bool FirstAnswerIsYes() const;
    // Whether a copy or move lands on the name of its own source.
    bool LandsOnSource() const;

    QByteArray m_root;
    const StepTrace& m_trace;
    const DiskSnapshot& m_before;
    QSet<QByteArray> m_allowed;
};
