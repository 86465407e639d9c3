// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFileSystem.h"
#include "platform/devicefs/UniqueFd.h"

// A regular host file open for reading.
class LinuxReadableFile final : public IReadableFile {
public:
    explicit LinuxReadableFile(UniqueFd fd) : m_fd(std::move(fd)) {}

    Expected<FileStatus> Status() override;
    Expected<QByteArray> Read(qint64 maxBytes) override;
    Expected<QByteArray> ReadToEnd() override;
    Expected<QByteArray> ReadAt(qint64 offset, qint64 maxBytes) override;

private:
    UniqueFd m_fd;
};
