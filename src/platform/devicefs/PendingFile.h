// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"
#include "platform/devicefs/UniqueFd.h"

#include <QByteArray>

#include <sys/types.h>

// A new file written in its destination folder but not yet under its name: unnamed where
// the host allows (O_TMPFILE), else hidden under a unique name. It disappears with its
// content unless published, so a failed write never leaves a partial file behind.
class PendingFile {
public:
    static Expected<PendingFile> Create(int folderFd, mode_t mode);

    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    ~PendingFile();

    int Descriptor() const { return m_fd.Get(); }

    // Gives the file its name only when no entry of that name exists.
    Status PublishNew(const QByteArray& name);
    // Puts the file in the place of the entry of that name, in one step.
    Status PublishReplacing(const QByteArray& name);

private:
    PendingFile(int folderFd, UniqueFd fd, QByteArray hiddenName);
    Status NameHidden();
    Status Finish();

    int m_folderFd = -1;
    UniqueFd m_fd;
    QByteArray m_hiddenName;  // empty while the file is unnamed
};
