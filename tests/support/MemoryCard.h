// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A FAT or exFAT memory card image mounted through FUSE in a temporary folder (the kernel
// here has neither driver). FAT mounts its image file directly; exFAT needs a loop device.
// Unmounted, detached and removed again when destroyed.
//
// A driver that stops answering leaves every call on the card waiting, unkillably, for ever.
// So the driver runs in the foreground as a child of the test, within a lifetime it cannot
// outlive: after kDriverLifetimeSeconds the card's calls fail, and its test fails rather than
// hang. A card is for one test, or a few short ones.
class MemoryCard {
public:
    enum class Format { Fat, ExFat };
    static constexpr int kDriverLifetimeSeconds = 100;

    explicit MemoryCard(Format format);
    ~MemoryCard();
    MemoryCard(const MemoryCard&) = delete;
    MemoryCard& operator=(const MemoryCard&) = delete;

    bool IsMounted() const { return m_mounted; }
    // Whether the card's driver still runs; a test during which it died has failed, whatever
    // else it saw.
    bool DriverRunning();
    // Why the card could not be mounted here, for a test's skip message.
    QString Problem() const { return m_problem; }
    QString MountPoint() const { return m_dir.path() + QStringLiteral("/card"); }
    // Unmounts the card and checks its file system without mending it (fsck -n): empty when
    // the check finds nothing wrong, otherwise what it said. Nothing on the card may be open.
    QString UnmountAndCheck();
    // What a test left wrong on the card, if it was mounted: empty when its driver lived
    // through the test and UnmountAndCheck finds nothing wrong, otherwise which of the two.
    QString UnmountAfterTest();

private:
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    bool StartDriver(const QString& driver, const QStringList& arguments);

    QTemporaryDir m_dir;
    Format m_format;
    QString m_loopDevice;
    QProcess m_driver;
    bool m_mounted = false;
    QString m_problem;
};
