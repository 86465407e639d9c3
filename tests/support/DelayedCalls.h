// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Another program's work at a known point of Korvel's: a service or command runs in a process of
// its own under strace, every unlink and no-replace rename held back for half a second before it
// runs, and the test acts while the process sits in such a call.

// Starts program with its arguments under strace, so delayed, and with the faults given
// (strace injections, "renameat2:error=EINVAL"), which take the place of a delay on their call.
bool StartDelayed(QProcess& strace, const QString& program, const QStringList& arguments,
                  const QStringList& faults = {});

// Waits until the process strace runs sits in one of the calls that it delays, other than the
// one it sat in before (a call's arguments tell it apart); what /proc shows of it (its number
// and arguments), or nothing when the process ends first.
QByteArray WaitInDelayedCall(QProcess& strace, const QByteArray& before = {});

// A save as an editor makes it: the new version written beside, then renamed over the name.
bool SaveOver(const QString& path, const QByteArray& content);
