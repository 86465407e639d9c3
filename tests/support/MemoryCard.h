#pragma once

#include <QString>
#include <QTemporaryDir>

// A FAT or exFAT memory card image mounted through FUSE in a temporary folder (the kernel
// here has neither driver). FAT mounts its image file directly; exFAT needs a loop device.
// Unmounted, detached and removed again when destroyed.
class MemoryCard {
public:
    enum class Format { Fat, ExFat };

    explicit MemoryCard(Format format);
    ~MemoryCard();
    MemoryCard(const MemoryCard&) = delete;
    MemoryCard& operator=(const MemoryCard&) = delete;

    bool IsMounted() const { return m_mounted; }
    // Why the card could not be mounted here, for a test's skip message.
    QString Problem() const { return m_problem; }
    QString MountPoint() const { return m_dir.path() + QStringLiteral("/card"); }

private:
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr);

    QTemporaryDir m_dir;
    QString m_loopDevice;
    bool m_mounted = false;
    QString m_problem;
};
