#include "MemoryCard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr qint64 kImageBytes = 32 * 1024 * 1024;

}  // namespace

MemoryCard::MemoryCard(Format format)
{
    const bool fat = format == Format::Fat;
    const QStringList tools = fat ? QStringList{"mkfs.vfat", "fusefat", "fusermount"}
                                  : QStringList{"mkfs.exfat", "losetup", "mount.exfat-fuse", "fusermount"};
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
        m_mounted = Run("mkfs.vfat", {image}) && Run("fusefat", {"-o", "rw+", image, MountPoint()});
    } else {
        QString loop;
        if (Run("mkfs.exfat", {image}) && Run("losetup", {"-f", "--show", image}, &loop)) {
            m_loopDevice = loop.trimmed();
            m_mounted = Run("mount.exfat-fuse", {m_loopDevice, MountPoint()});
        }
    }
}

MemoryCard::~MemoryCard()
{
    if (m_mounted)
        Run("fusermount", {"-u", MountPoint()});
    if (!m_loopDevice.isEmpty())
        Run("losetup", {"-d", m_loopDevice});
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
