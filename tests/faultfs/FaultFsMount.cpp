// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultFsMount.h"

#include "support/RemoveHostTree.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace {

// A mount whose driver is gone answers no look at all, and is still a mount.
bool IsMountPoint(const QString& folder)
{
    struct stat self, parent;
    if (::stat(QFile::encodeName(folder).constData(), &self) != 0)
        return errno == ENOTCONN;
    return ::stat(QFile::encodeName(folder + QStringLiteral("/..")).constData(), &parent) == 0
           && self.st_dev != parent.st_dev;
}

QByteArray ControlFile(const QString& mountPoint)
{
    return QFile::encodeName(mountPoint) + "/.faultfs-control";
}

}  // namespace

const char* FaultFsMount::CallName(Call call)
{
    return kCallKindNames[size_t(call)];
}

FaultFsMount::FaultFsMount()
{
    if (QByteArray(KORVEL_FAULTFS).isEmpty()) {
        m_problem = QStringLiteral("libfuse3 was missing when this was built");
        return;
    }
    for (const QString& tool : {QStringLiteral("fusermount"), QStringLiteral("timeout")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            m_problem = tool + QStringLiteral(" is not installed");
            return;
        }
    }
    if (::geteuid() != 0 || !QFile::exists("/dev/fuse")) {
        m_problem = QStringLiteral("FUSE mounts need root and /dev/fuse");
        return;
    }
    if (!m_dir.isValid() || !QDir().mkpath(MountPoint()) || !QDir().mkpath(BackingFolder())) {
        m_problem = QStringLiteral("cannot make the temporary folders");
        return;
    }
    m_mounted = Mount();
}

FaultFsMount::~FaultFsMount()
{
    Unmount();
    // The backing folder may hold names that are not UTF-8, and read-only folders.
    if (m_dir.isValid())
        RemoveHostTree(QFile::encodeName(m_dir.path()));
}

bool FaultFsMount::DriverRunning()
{
    return m_driver.state() == QProcess::Running && !m_driver.waitForFinished(0);
}

bool FaultFsMount::Mount()
{
    m_driver.setStandardOutputFile(QProcess::nullDevice());
    m_driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_driver.start("timeout", {"-k", "5", QString::number(kDriverLifetimeSeconds), KORVEL_FAULTFS, BackingFolder(),
                               MountPoint()});
    // Until this has been waited for, the process may still say it is starting.
    if (!m_driver.waitForStarted(30000)) {
        m_problem = QStringLiteral("korvel_faultfs did not start");
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!IsMountPoint(MountPoint())) {
        // Waiting for the driver to end is the pause between two looks at the mount.
        if (m_driver.waitForFinished(20) || m_driver.state() == QProcess::NotRunning || deadline.hasExpired()) {
            m_problem = QStringLiteral("korvel_faultfs did not mount");
            return false;
        }
    }
    return true;
}

void FaultFsMount::Unmount()
{
    // The driver is ended rather than unmounted, which would keep it serving whatever is still
    // open there: it holds nothing to keep, since every change is in the backing folder at
    // once, and after a cut nothing may reach that folder any more. Its mount, left behind
    // by a driver killed before it could take it down, only needs unmounting, lazily if
    // something still has it open.
    if (m_driver.state() != QProcess::NotRunning && !m_driver.waitForFinished(0)) {
        m_driver.terminate();  // the time limit hands it on, and kills the driver soon after
        m_driver.waitForFinished(10000);
    } else if (m_mounted) {
        qWarning("korvel_faultfs ended by itself (%s %d)",
                 m_driver.exitStatus() == QProcess::CrashExit ? "signal" : "exit status", m_driver.exitCode());
    }
    if (IsMountPoint(MountPoint()))
        Run("fusermount", {"-u", "-z", MountPoint()});
    m_mounted = false;
}

bool FaultFsMount::Command(const QByteArray& line)
{
    const int fd = ::open(ControlFile(MountPoint()).constData(), O_WRONLY | O_CLOEXEC);
    const bool sent = fd >= 0 && ::write(fd, line.constData(), size_t(line.size())) == line.size();
    if (!sent)
        m_problem = QStringLiteral("korvel_faultfs refused \"%1\": %2")
                        .arg(QString::fromLatin1(line.trimmed()), QString::fromLocal8Bit(std::strerror(errno)));
    if (fd >= 0)
        ::close(fd);
    return sent;
}

bool FaultFsMount::FailNth(Call call, int n, int error)
{
    return Command(QByteArray("fail ") + CallName(call) + ' ' + QByteArray::number(n) + ' '
                   + QByteArray::number(error) + '\n');
}

QByteArray FaultFsMount::Status()
{
    const int fd = ::open(ControlFile(MountPoint()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray status;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        status.append(buffer, n);
    ::close(fd);
    return n < 0 ? QByteArray() : status;
}

int FaultFsMount::FaultsFired()
{
    for (const QByteArray& line : Status().split('\n')) {
        bool isNumber = false;
        const int fired = line.startsWith("fired ") ? line.mid(6).toInt(&isNumber) : -1;
        if (isNumber)
            return fired;
    }
    return -1;
}

bool FaultFsMount::ClearFaults()
{
    return Command("clear\n");
}

bool FaultFsMount::SyncAll()
{
    return Command("sync\n");
}

bool FaultFsMount::CutAtCall(int n)
{
    return Command("cut " + QByteArray::number(n) + '\n');
}

bool FaultFsMount::PowerWentOut()
{
    return !Status().split('\n').contains("power on");
}

bool FaultFsMount::MountAfterCut()
{
    if (!PowerWentOut() && !Command("cut\n"))
        return false;
    Unmount();
    m_mounted = Mount();
    return m_mounted;
}

bool FaultFsMount::CutPower()
{
    return Command("cut\n") && MountAfterCut();
}

bool FaultFsMount::Remount()
{
    Unmount();
    m_mounted = Mount();
    return m_mounted;
}

bool FaultFsMount::Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
