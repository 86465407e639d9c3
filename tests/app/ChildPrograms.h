// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <initializer_list>

#include <sys/types.h>

class QProcess;

// Programs a test starts beside korvel (a compositor, a virtual X server, a session bus) and how
// they are ended without leaving anything behind.

// Asks the process to end, and kills it if it has not ended within 30 seconds.
void EndAndWait(QProcess& process);

// The processes started under `root`, each before its parent; one gone meanwhile is left out.
QList<pid_t> DescendantsLeavesFirst(pid_t root);

// A process's command name ("korvel", "strace"); empty once it has gone.
QByteArray CommandName(pid_t pid);

// Ends what the process started, the deepest first, then the process: a parent ended first
// would leave its children running, handed to init.
void EndWithDescendants(QProcess& process);

// Why the test cannot run here: the first of the programs that is not installed, or Qt's
// Wayland platform missing; empty when all are there.
QString MissingProgram(std::initializer_list<const char*> programs);

// Runs xdotool on the virtual X server of `environment`, with these words as its arguments.
bool Xdotool(const QProcessEnvironment& environment, const QString& words);
