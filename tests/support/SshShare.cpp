// SPDX-License-Identifier: GPL-3.0-or-later
#include "SshShare.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>

namespace {

bool IsMountPoint(const QString& folder)
{
    struct stat self, parent;
    return ::stat(QFile::encodeName(folder).constData(), &self) == 0
           && ::stat(QFile::encodeName(folder + QStringLiteral("/..")).constData(), &parent) == 0
           && self.st_dev != parent.st_dev;
}

// A port nobody listens on now; the server takes it a moment later.
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                       && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound ? ntohs(address.sin_port) : 0;
}

bool Accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return connected;
}

QList<pid_t> ChildrenOf(pid_t parent)
{
    QList<pid_t> children;
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        QFile stat(processes.next() + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...: the name may hold blanks and brackets, so read after the last one.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == parent)
            children.append(processes.fileName().toInt());
    }
    return children;
}

QString Executable(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}) : found;
}

bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

}  // namespace

SshShare::SshShare(int delayMs, const QString& exportedFolder, int lifetimeSeconds)
    : m_exported(exportedFolder.isEmpty() ? m_dir.path() + QStringLiteral("/export") : exportedFolder)
{
    for (const QString& tool : QStringList{"sshd", "ssh", "ssh-keygen", "sshfs", "fusermount", "timeout"}) {
        if (Executable(tool).isEmpty()) {
            m_problem = tool + QStringLiteral(" is not installed");
            return;
        }
    }
    if (::geteuid() != 0 || !QFile::exists("/dev/fuse")) {
        m_problem = QStringLiteral("FUSE mounts need root and /dev/fuse");
        return;
    }
    const int port = m_port = FreePort();
    if (!m_dir.isValid() || port == 0 || !QDir().mkpath(MountPoint()) || !QDir().mkpath(ExportedFolder())) {
        m_problem = QStringLiteral("cannot make the share's folders or find a free port");
        return;
    }
    m_mounted = MakeKeysAndConfig(port) && StartServer(lifetimeSeconds) && Mount(port, delayMs, lifetimeSeconds);
}

SshShare::~SshShare()
{
    for (pid_t stalled : m_stalled)
        ::kill(stalled, SIGKILL);
    if (IsMountPoint(MountPoint()))
        Run("fusermount", {"-u", "-z", MountPoint()});
    for (QProcess* process : {&m_client, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();  // the time limit hands it on
        if (!process->waitForFinished(10000))
            process->kill();
        process->waitForFinished(5000);
    }
}

bool SshShare::MakeKeysAndConfig(int port)
{
    const QString dir = m_dir.path();
    if (!Run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", dir + "/host_key"})
        || !Run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", dir + "/client_key"})
        || !QFile::copy(dir + "/client_key.pub", dir + "/authorized_keys"))
        return false;
    // sshd refuses to start without its privilege separation folder, which a fresh machine
    // without a running sshd may lack.
    if (!QDir("/run/sshd").exists() && ::mkdir("/run/sshd", 0755) != 0) {
        m_problem = QStringLiteral("cannot make /run/sshd");
        return false;
    }
    const QByteArray server = QStringLiteral(
        "Port %1\nListenAddress 127.0.0.1\nHostKey %2/host_key\nAuthorizedKeysFile %2/authorized_keys\n"
        "PidFile %2/sshd.pid\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
        "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\nSubsystem sftp internal-sftp\n"
        "LogLevel ERROR\n").arg(port).arg(dir).toUtf8();
    const passwd* user = ::getpwuid(::geteuid());
    const QByteArray client = QStringLiteral(
        "Host share\n  HostName 127.0.0.1\n  Port %1\n  User %3\n  IdentityFile %2/client_key\n"
        "  IdentitiesOnly yes\n  StrictHostKeyChecking no\n  UserKnownHostsFile /dev/null\n"
        "  BatchMode yes\n  LogLevel ERROR\n  ServerAliveInterval 1\n  ServerAliveCountMax 3\n")
        .arg(port).arg(dir, QString::fromLocal8Bit(user ? user->pw_name : "root")).toUtf8();
    if (!WriteFile(dir + "/sshd_config", server) || !WriteFile(dir + "/ssh_config", client)) {
        m_problem = QStringLiteral("cannot write the share's configuration");
        return false;
    }
    return true;
}

bool SshShare::StartServer(int lifetimeSeconds)
{
    const QString config = m_dir.path() + QStringLiteral("/sshd_config");
    const QStringList arguments{"-k", "5", QString::number(lifetimeSeconds), Executable("sshd"), "-D", "-e", "-f", config};
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(m_dir.path() + QStringLiteral("/sshd.log"));
    m_server.start("timeout", arguments);
    if (!m_server.waitForStarted(30000)) {
        m_problem = QStringLiteral("sshd did not start");
        return false;
    }
    return true;
}

bool SshShare::Mount(int port, int delayMs, int lifetimeSeconds)
{
    const QDeadlineTimer serverReady(30000);
    while (!Accepts(port)) {
        if (m_server.waitForFinished(20) || serverReady.hasExpired()) {
            QFile log(m_dir.path() + QStringLiteral("/sshd.log"));
            log.open(QIODevice::ReadOnly);
            m_problem = QStringLiteral("sshd did not listen: ") + QString::fromLocal8Bit(log.readAll());
            return false;
        }
    }
    QStringList options{"-f", "-F", m_dir.path() + QStringLiteral("/ssh_config")};
    if (delayMs > 0)
        options << "-o" << QStringLiteral("ProxyCommand=%1 127.0.0.1 %2 %3").arg(KORVEL_DELAY_LINE).arg(port).arg(delayMs);
    options << QStringLiteral("share:") + ExportedFolder() << MountPoint();
    m_client.setStandardOutputFile(QProcess::nullDevice());
    m_client.setStandardErrorFile(m_dir.path() + QStringLiteral("/sshfs.log"));
    m_client.start("timeout", QStringList{"-k", "5", QString::number(lifetimeSeconds), Executable("sshfs")} + options);
    if (!m_client.waitForStarted(30000)) {
        m_problem = QStringLiteral("sshfs did not start");
        return false;
    }
    const QDeadlineTimer mounted(30000);
    while (!IsMountPoint(MountPoint())) {
        if (m_client.waitForFinished(20) || m_client.state() == QProcess::NotRunning || mounted.hasExpired()) {
            QFile log(m_dir.path() + QStringLiteral("/sshfs.log"));
            log.open(QIODevice::ReadOnly);
            m_problem = QStringLiteral("sshfs did not mount the share: ") + QString::fromLocal8Bit(log.readAll());
            return false;
        }
    }
    return true;
}

bool SshShare::DropConnection()
{
    // The server runs under the time limit; each connection is a child of the server's listener.
    const QList<pid_t> listeners = ChildrenOf(static_cast<pid_t>(m_server.processId()));
    if (listeners.isEmpty())
        return false;
    const std::function<void(pid_t)> killTree = [&](pid_t pid) {
        for (pid_t child : ChildrenOf(pid))
            killTree(child);
        ::kill(pid, SIGKILL);
    };
    const QList<pid_t> connections = ChildrenOf(listeners.first());
    for (pid_t connection : connections)
        killTree(connection);
    return !connections.isEmpty();
}

bool SshShare::StallConnection()
{
    // ssh runs the delay line, and sshfs leaves ssh to init: told by its arguments, which
    // name this share's port.
    const QByteArray ours = QFileInfo(KORVEL_DELAY_LINE).fileName().toUtf8() + QByteArray(1, '\0') + "127.0.0.1"
                            + QByteArray(1, '\0') + QByteArray::number(m_port) + QByteArray(1, '\0');
    bool stopped = false;
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        QFile command(processes.next() + QStringLiteral("/cmdline"));
        const pid_t pid = processes.fileName().toInt();
        if (pid > 0 && command.open(QIODevice::ReadOnly) && command.readAll().contains(ours) && ::kill(pid, SIGSTOP) == 0) {
            m_stalled.append(pid);
            stopped = true;
        }
    }
    return stopped;
}

bool SshShare::ClientRunning()
{
    return m_client.state() == QProcess::Running && !m_client.waitForFinished(0);
}

bool SshShare::Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(Executable(program), arguments);
    const bool ran = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                     && process.exitCode() == 0;
    if (!ran && m_problem.isEmpty())
        m_problem = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return ran;
}
