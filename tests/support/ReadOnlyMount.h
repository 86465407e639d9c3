// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>

// A host folder bound read-only onto itself for as long as this lives: a medium that refuses
// every change, as root too.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const QString& hostFolder) : m_folder(QFile::encodeName(hostFolder))
    {
        const char* folder = m_folder.constData();
        m_bound = ::mount(folder, folder, nullptr, MS_BIND, nullptr) == 0;
        m_readOnly = m_bound && ::mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyMount()
    {
        if (m_bound)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    // False where mounting is not allowed; errno says why.
    bool IsReadOnly() const { return m_readOnly; }

private:
    QByteArray m_folder;
    bool m_bound = false;
    bool m_readOnly = false;
};
