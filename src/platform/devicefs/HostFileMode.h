// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFileSystem.h"

#include <sys/stat.h>

// The device attributes of a host entry's status. Read-only is "no write permission bit":
// as root every file is writable to access(), so the bits alone decide.
inline bool IsReadOnlyMode(mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

inline FileAttributes AttributesOf(const struct stat& st)
{
    return FileAttributes{S_ISDIR(st.st_mode), IsReadOnlyMode(st.st_mode)};
}

inline FileIdentity IdentityOf(const struct stat& st)
{
    return FileIdentity{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino), static_cast<qint64>(st.st_size)};
}
