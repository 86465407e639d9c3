// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DelayedCalls.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QProcessEnvironment>
#include <QSet>
#include <QThread>
#include <QVariant>

#include <sys/syscall.h>
#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

// The program strace runs: its first argument that is no option of strace's own.
QString ProgramOf(const QProcess& strace)
{
    const QStringList arguments = strace.arguments();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == u"-o" || arguments[i] == u"-e")
            ++i;
        else if (!arguments[i].startsWith(u'-'))
            return arguments[i];
    }
    return {};
}

// The process whose parent is pid and which runs program, if there is one.
std::optional<pid_t> ChildOf(pid_t pid, const QString& program)
{
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t candidate = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The command name in parentheses may hold anything; the parent is the second field after it.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == pid
            && QFile::symLinkTarget("/proc/" + entry + "/exe") == QFileInfo(program).canonicalFilePath())
            return candidate;
    }
    return std::nullopt;
}

// The system call a thread of the process sits in, as /proc shows it (its number and
// arguments), when it is one of these.
// The calls strace holds back for the process it runs, as StartDelayed set them.
constexpr char kDelayedCalls[] = "korvelDelayedCalls";

QByteArray InCall(pid_t pid, const QSet<long>& calls)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile syscall(tasks + u'/' + task + "/syscall");
        if (!syscall.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = syscall.readAll().trimmed();
        bool number = false;
        if (calls.contains(line.split(' ').first().toLong(&number)) && number)
            return line;
    }
    return {};
}

}  // namespace

bool SaveOver(const QString& path, const QByteArray& content)
{
    QFile file(path + ".saving");
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        return false;
    file.close();
    return std::rename(QFile::encodeName(path + ".saving").constData(), QFile::encodeName(path).constData()) == 0;
}

QByteArray WaitInDelayedCall(QProcess& strace, const QByteArray& before)
{
    // A call a fault was injected into is not delayed: seen in it, the process is only
    // passing through strace's stop on its way in.
    QSet<long> delayed;
    for (const QVariant& call : strace.property(kDelayedCalls).toList())
        delayed.insert(call.toLongLong());
    const QDeadlineTimer deadline(30000);
    std::optional<pid_t> traced;
    while (!deadline.hasExpired() && !strace.waitForFinished(0)) {
        if (!traced)
            traced = ChildOf(pid_t(strace.processId()), ProgramOf(strace));
        const QByteArray now = traced ? InCall(*traced, delayed) : QByteArray();
        if (!now.isEmpty() && now != before)
            return now;
        QThread::usleep(200);
    }
    return {};
}

bool StartDelayed(QProcess& strace, const QString& program, const QStringList& arguments, const QStringList& faults)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The leak checker of a sanitizer build cannot run under a tracer.
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
    strace.setProcessEnvironment(environment);
    QStringList command{"-f", "-qq", "-o", "/dev/null", "-e", "inject=unlinkat,renameat2:delay_enter=500000"};
    QMap<QString, long> delayed{{QStringLiteral("unlinkat"), SYS_unlinkat}, {QStringLiteral("renameat2"), SYS_renameat2}};
    for (const QString& fault : faults) {
        command << "-e" << "inject=" + fault;
        for (const QString& call : fault.section(u':', 0, 0).split(u','))
            delayed.remove(call);
    }
    QVariantList calls;
    for (const long call : std::as_const(delayed))
        calls << QVariant::fromValue(qlonglong(call));
    strace.setProperty(kDelayedCalls, calls);
    strace.start("strace", command + QStringList{program} + arguments);
    return strace.waitForStarted();
}

