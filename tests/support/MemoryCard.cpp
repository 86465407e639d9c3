// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryCard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kImageBytes = 32 * 1024 * 1024;

bool IsMountPoint(const QString& folder)
{
    struct stat self, parent;
    return ::stat(QFile::encodeName(folder).constData(), &self) == 0
           && ::stat(QFile::encodeName(folder + QStringLiteral("/..")).constData(), &parent) == 0
           && self.st_dev != parent.st_dev;
}

}  // namespace

MemoryCard::MemoryCard(Format format) : m_format(format)
{
    const bool fat = format == Format::Fat;
    const QStringList tools = fat ? QStringList{"mkfs.vfat", "fsck.vfat", "fusefat", "fusermount", "timeout"}
                                  : QStringList{"mkfs.exfat", "fsck.exfat", "losetup", "mount.exfat-fuse", "fusermount",
                                                "timeout"};
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()
            && QStandardPaths::findExecutable(tool, {"/sbin", "/usr/sbin"}).isEmpty()) {
            m_problem = tool + QStringLiteral(" is not installed");
            return;
        }
    }
    if (::geteuid() != 0 || !QFile::exists("/dev/fuse")) {
        m_problem = QStringLiteral("FUSE mounts need root and /dev/fuse");
        return;
    }
    if (!fat && !QFile::exists("/dev/loop-control")) {
        m_problem = QStringLiteral("there are no loop devices");
        return;
    }
    const QString image = m_dir.path() + QStringLiteral("/card.img");
    QFile imageFile(image);
    if (!m_dir.isValid() || !QDir().mkpath(MountPoint()) || !imageFile.open(QIODevice::WriteOnly)
        || !imageFile.resize(kImageBytes)) {
        m_problem = QStringLiteral("cannot make a card image");
        return;
    }
    imageFile.close();
    if (fat) {
        m_mounted = Run("mkfs.vfat", {image}) && StartDriver("fusefat", {"-f", "-o", "rw+", image, MountPoint()});
    } else {
        QString loop;
        if (Run("mkfs.exfat", {image}) && Run("losetup", {"-f", "--show", image}, &loop)) {
            m_loopDevice = loop.trimmed();
            // Its only way to stay in the foreground is its debug mode.
            m_mounted = StartDriver("mount.exfat-fuse", {"-d", m_loopDevice, MountPoint()});
        }
    }
}

MemoryCard::~MemoryCard()
{
    // Unmounting ends a driver that still answers; a dead one leaves a mount that only
    // needs unmounting.
    if (m_mounted)
        Run("fusermount", {"-u", MountPoint()});
    if (m_driver.state() != QProcess::NotRunning && !m_driver.waitForFinished(10000)) {
        m_driver.terminate();  // the time limit hands it on, and kills the driver soon after
        m_driver.waitForFinished(10000);
    }
    if (IsMountPoint(MountPoint()))
        Run("fusermount", {"-u", MountPoint()});
    if (!m_loopDevice.isEmpty())
        Run("losetup", {"-d", m_loopDevice});
}

QString MemoryCard::UnmountAndCheck()
{
    if (!m_mounted)
        return QStringLiteral("the card was not mounted");
    // Refused while anything on the card is still open.
    if (!Run("fusermount", {"-u", MountPoint()}))
        return QStringLiteral("the card could not be unmounted: ") + m_problem;
    m_mounted = false;
    // The driver writes what it still holds as it ends.
    if (!m_driver.waitForFinished(30000))
        return QStringLiteral("the card's driver did not end when it was unmounted");
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(m_format == Format::Fat ? "fsck.vfat" : "fsck.exfat", {"-n", m_dir.path() + QStringLiteral("/card.img")});
    if (!check.waitForFinished(30000) || check.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("the check of the card did not run");
    return check.exitCode() == 0 ? QString() : QString::fromLocal8Bit(check.readAll());
}

QString MemoryCard::UnmountAfterTest()
{
    if (!m_mounted)
        return {};
    if (!DriverRunning())
        return QStringLiteral("the card's driver died");
    const QString damage = UnmountAndCheck();
    return damage.isEmpty() ? QString() : QStringLiteral("the card's file system is damaged:\n") + damage;
}

bool MemoryCard::DriverRunning()
{
    return m_driver.state() == QProcess::Running && !m_driver.waitForFinished(0);
}

bool MemoryCard::StartDriver(const QString& driver, const QStringList& arguments)
{
    m_driver.setStandardOutputFile(QProcess::nullDevice());
    m_driver.setStandardErrorFile(QProcess::nullDevice());
    m_driver.start("timeout", QStringList{"-k", "5", QString::number(kDriverLifetimeSeconds), driver} + arguments);
    // Until this has been waited for, the process may still say it is starting, and a driver
    // that runs would be taken for one that died.
    if (!m_driver.waitForStarted(30000)) {
        m_problem = driver + QStringLiteral(" did not start");
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!IsMountPoint(MountPoint())) {
        // Waiting for the driver to end is the pause between two looks at the mount.
        if (m_driver.waitForFinished(20) || m_driver.state() == QProcess::NotRunning || deadline.hasExpired()) {
            m_problem = driver + QStringLiteral(" did not mount the card");
            return false;
        }
    }
    return true;
}

bool MemoryCard::Run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.start(program, arguments);
    const bool ran = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                     && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (!ran && m_problem.isEmpty())
        m_problem = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return ran;
}
