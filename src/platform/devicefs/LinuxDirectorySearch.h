#pragma once

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/HostDirectoryReader.h"
#include "platform/IFileSystem.h"
#include "platform/devicefs/NamePattern.h"

#include <memory>

// A search over one host folder: entries the device can name and the pattern matches, read
// as they are asked for. Only links and entries of unknown type cost a status call.
class LinuxDirectorySearch final : public IDirectorySearch {
public:
    LinuxDirectorySearch(std::shared_ptr<const DeviceRoot> root, QByteArray folderPath, UniqueFd folder,
                         const QString& pattern, SearchHint hint);

    const FindEntry& Current() const override { return m_current; }
    qint64 CurrentFileLength() const override;
    bool Next() override;
    int Failed() const { return m_reader.Failed(); }

private:
    std::shared_ptr<const DeviceRoot> m_root;
    QByteArray m_folderPath;
    HostDirectoryReader m_reader;
    NamePattern m_pattern;
    SearchHint m_hint;
    FindEntry m_current;
    std::string_view m_currentHostName;  // in the reader's buffer, ends with a zero byte
    unsigned char m_currentType = 0;
};
