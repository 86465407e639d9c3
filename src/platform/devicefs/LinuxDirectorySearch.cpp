#include "platform/devicefs/LinuxDirectorySearch.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostEntryAccess.h"

#include <dirent.h>

LinuxDirectorySearch::LinuxDirectorySearch(std::shared_ptr<const DeviceRoot> root, QByteArray folderPath,
                                           UniqueFd folder, const QString& pattern, SearchHint hint)
    : m_root(std::move(root)),
      m_folderPath(std::move(folderPath)),
      m_reader(std::move(folder)),
      m_pattern(pattern),
      m_hint(hint)
{
}

bool LinuxDirectorySearch::Next()
{
    HostDirectoryReader::Entry entry;
    while (m_reader.Next(entry)) {
        if (m_hint == SearchHint::FoldersOnly && entry.type != DT_DIR && entry.type != DT_LNK
            && entry.type != DT_UNKNOWN)
            continue;
        if (!DeviceNames::FromHost(entry.name.data(), qsizetype(entry.name.size()), m_current.name)
            || !m_pattern.Matches(m_current.name))
            continue;
        // The kernel's names end with a zero byte.
        if (!DescribeEntry(*m_root, m_folderPath, m_reader.Descriptor(), entry.name.data(), entry.type, m_current))
            continue;
        if (m_hint != SearchHint::FoldersOnly || m_current.isFolder) {
            m_currentHostName = entry.name;
            m_currentType = entry.type;
            return true;
        }
    }
    return false;
}

qint64 LinuxDirectorySearch::CurrentFileLength() const
{
    return ReadableFileLength(*m_root, m_folderPath, m_reader.Descriptor(), m_currentHostName.data(), m_currentType);
}
