// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>

// A tiny tmpfs mounted on a host folder for as long as this lives: a medium that fills up.
class TinyMedium {
public:
    explicit TinyMedium(const QString& hostFolder) : m_folder(QFile::encodeName(hostFolder))
    {
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=256k,nr_inodes=32") == 0;
    }
    ~TinyMedium()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    TinyMedium(const TinyMedium&) = delete;
    TinyMedium& operator=(const TinyMedium&) = delete;

    // False where mounting is not allowed; errno says why.
    bool IsMounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};
