// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

// Runs korvel_fsop (one service in a process of its own), optionally under a wrapper such as
// strace or setpriv. Returns its first output line ("ok" or "Kind: message"), or an empty
// text when it could not be run.
inline QString RunFsOp(const QStringList& wrapper, const QStringList& arguments)
{
    QStringList command = wrapper;
    command << QStringLiteral(KORVEL_FSOP) << arguments;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (!wrapper.isEmpty()) {
        // The leak checker of a sanitizer build cannot run under a tracer.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);
    }
    process.start(command.takeFirst(), command);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).section(u'\n', 0, 0);
}

// Runs the service under strace with one system call made to fail; empty when strace is missing.
inline QString RunFsOpWithFault(const QString& injection, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        return {};
    return RunFsOp({QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                    QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("inject=") + injection},
                   arguments);
}

// Runs the service as the user nobody; empty when that is not possible here.
inline QString RunFsOpAsNobody(const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return {};
    return RunFsOp({QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                    QStringLiteral("--clear-groups")},
                   arguments);
}
