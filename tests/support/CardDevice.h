// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MemoryCard.h"

#include "platform/devicefs/LinuxFileSystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// A device root in the folder "device" of a memory card of its own, with the real file system
// over it: one test's card, so that what a driver's fault leaves on it cannot disturb the next
// test. Host paths are relative to the root, "/"-separated.
class CardDevice {
public:
    explicit CardDevice(MemoryCard::Format format) : m_card(format) {}

    // Whether the card could be mounted here; Problem() says why not, for the skip message.
    bool IsMounted() const { return m_card.IsMounted(); }
    QString Problem() const { return m_card.Problem(); }
    // Makes the root's folder and these folders in it, then opens the device over it: empty,
    // or what failed.
    QString OpenRoot(const QStringList& folders = {});
    // Closes the device and unmounts the card: what the test left wrong on it, or empty.
    QString Close();

    QString HostRoot() const { return m_root; }
    LinuxFileSystem& Fs() { return *m_fs; }

    bool MakeFile(const QString& relative, const QByteArray& content = {}) const;
    // The file's bytes, or "(missing)" when it cannot be read.
    QByteArray Content(const QString& relative) const;
    // Every name in a host folder, sorted, hidden ones included.
    QStringList Entries(const QString& relative = {}) const;

private:
    MemoryCard m_card;
    QString m_root;
    std::unique_ptr<LinuxFileSystem> m_fs;
};
