// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/HostDirectoryReader.h"
#include "platform/devicefs/HostReadAccess.h"
#include "platform/IFileSystem.h"
#include "platform/devicefs/NamePattern.h"

#include <memory>
#include <optional>

// A search over one host folder: entries the device can name and the pattern matches, read
// as they are asked for. Only links and entries of unknown type cost a status call.
class LinuxDirectorySearch final : public IDirectorySearch {
public:
    LinuxDirectorySearch(std::shared_ptr<const DeviceRoot> root, QByteArray folderPath, UniqueFd folder,
                         const QString& pattern, SearchHint hint);

    // The search positioned on its first entry; NotFound, naming what was searched, when
    // nothing matches or the folder cannot be read.
    static Expected<std::unique_ptr<IDirectorySearch>> Start(std::shared_ptr<const DeviceRoot> root,
                                                             QByteArray folderPath, UniqueFd folder,
                                                             const QString& pattern, SearchHint hint,
                                                             const QString& what);
    // A search in the real folder hostName (ends with a zero byte) of the open folder, which
    // lies at folderPath beneath the root.
    static Expected<std::unique_ptr<IDirectorySearch>> StartInside(std::shared_ptr<const DeviceRoot> root,
                                                                   const QByteArray& folderPath, int folderFd,
                                                                   const FindEntry& entry, const char* hostName,
                                                                   const QString& pattern, SearchHint hint);

    const FindEntry& Current() const override { return m_current; }
    qint64 CurrentFileLength() const override;
    std::unique_ptr<ILengthQuestions> LengthQuestions() const override;
    Expected<FileAttributes> CurrentAttributes() const override;
    Expected<std::unique_ptr<IDirectorySearch>> SearchCurrentFolder(const QString& pattern,
                                                                    SearchHint hint) const override;
    bool Next() override;

private:
    class HostLengthQuestions;
    const HostReadAccess& ReadAccess() const;

    std::shared_ptr<const DeviceRoot> m_root;
    QByteArray m_folderPath;
    HostDirectoryReader m_reader;
    NamePattern m_pattern;
    SearchHint m_hint;
    FindEntry m_current;
    std::string_view m_currentHostName;  // in the reader's buffer, ends with a zero byte
    unsigned char m_currentType = 0;
    // Learnt at the first length asked for: a search for folders never needs it.
    mutable std::optional<HostReadAccess> m_readAccess;
};
