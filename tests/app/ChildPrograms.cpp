// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildPrograms.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>

#include <signal.h>

namespace {

constexpr int kEndMs = 30000;

}  // namespace

void EndAndWait(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kEndMs)) {
        process.kill();
        process.waitForFinished(kEndMs);
    }
}

QList<pid_t> DescendantsLeavesFirst(pid_t root)
{
    QList<pid_t> found;
    QDir tasks(QStringLiteral("/proc/%1/task").arg(root));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& pid : children.readAll().split(' '))
            if (const pid_t child = pid.trimmed().toInt(); child > 0)
                found += DescendantsLeavesFirst(child) << child;
    }
    return found;
}

QByteArray CommandName(pid_t pid)
{
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
    return name.open(QIODevice::ReadOnly) ? name.readAll().trimmed() : QByteArray();
}

void EndWithDescendants(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    for (const pid_t pid : DescendantsLeavesFirst(pid_t(process.processId())))
        ::kill(pid, SIGTERM);
    EndAndWait(process);
}

QString MissingProgram(std::initializer_list<const char*> programs)
{
    for (const char* program : programs)
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QLatin1String(program));
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms/libqwayland-generic.so")))
        return QStringLiteral("Qt's Wayland platform (qt6-wayland) is not installed");
    return {};
}

bool Xdotool(const QProcessEnvironment& environment, const QString& words)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), words.split(QLatin1Char(' ')));
    return xdotool.waitForFinished(kEndMs) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}
