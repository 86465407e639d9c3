// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/LinuxDirectorySearch.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostEntryAccess.h"
#include "platform/devicefs/HostErrors.h"

#include <dirent.h>
#include <fcntl.h>

#include <cerrno>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>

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

const HostReadAccess& LinuxDirectorySearch::ReadAccess() const
{
    if (!m_readAccess)
        m_readAccess.emplace(m_reader.Descriptor());
    return *m_readAccess;
}

qint64 LinuxDirectorySearch::CurrentFileLength() const
{
    return ReadableFileLength(*m_root, m_folderPath, m_reader.Descriptor(), m_currentHostName.data(), m_currentType,
                              ReadAccess());
}

// The names are copied into one buffer of the questions' own, as the reader's moves on:
// nothing allocated a question, and the threads that answer read no memory the search
// writes meanwhile.
class LinuxDirectorySearch::HostLengthQuestions final : public ILengthQuestions {
public:
    explicit HostLengthQuestions(const LinuxDirectorySearch& search) : m_search(search), m_access(search.ReadAccess()) {}

    void AddCurrent() override
    {
        m_starts.push_back(m_names.size());
        m_types.push_back(m_search.m_currentType);
        m_names.append(m_search.m_currentHostName);
        m_names.push_back('\0');
    }
    size_t Count() const override { return m_starts.size(); }
    qint64 Answer(size_t question) const override
    {
        return ReadableFileLength(*m_search.m_root, m_search.m_folderPath, m_search.m_reader.Descriptor(),
                                  m_names.data() + m_starts[question], m_types[question], m_access);
    }
    void Clear() override
    {
        m_names.clear();
        m_starts.clear();
        m_types.clear();
    }

private:
    const LinuxDirectorySearch& m_search;
    const HostReadAccess& m_access;
    std::string m_names;
    std::vector<size_t> m_starts;
    std::vector<unsigned char> m_types;
};

std::unique_ptr<ILengthQuestions> LinuxDirectorySearch::LengthQuestions() const
{
    return std::make_unique<HostLengthQuestions>(*this);
}

Expected<FileAttributes> LinuxDirectorySearch::CurrentAttributes() const
{
    return EntryAttributes(*m_root, m_folderPath, m_reader.Descriptor(), m_currentHostName.data());
}

Expected<std::unique_ptr<IDirectorySearch>> LinuxDirectorySearch::SearchCurrentFolder(const QString& pattern,
                                                                                      SearchHint hint) const
{
    return StartInside(m_root, m_folderPath, m_reader.Descriptor(), m_current, m_currentHostName.data(), pattern,
                       hint);
}

Expected<std::unique_ptr<IDirectorySearch>> LinuxDirectorySearch::Start(std::shared_ptr<const DeviceRoot> root,
                                                                        QByteArray folderPath, UniqueFd folder,
                                                                        const QString& pattern, SearchHint hint,
                                                                        const QString& what)
{
    auto search = std::make_unique<LinuxDirectorySearch>(std::move(root), std::move(folderPath), std::move(folder),
                                                         pattern, hint);
    if (search->Next())
        return std::unique_ptr<IDirectorySearch>(std::move(search));
    if (search->m_reader.Failed() != 0)
        return MakeError(ErrorKind::NotFound,
                         HostError(search->m_reader.Failed(), QCoreApplication::translate("DeviceFiles", "Cannot read \"%1\"").arg(what)).message);
    return MakeError(ErrorKind::NotFound, QCoreApplication::translate("DeviceFiles", "No entry matches \"%1\"").arg(what));
}

Expected<std::unique_ptr<IDirectorySearch>> LinuxDirectorySearch::StartInside(std::shared_ptr<const DeviceRoot> root,
                                                                              const QByteArray& folderPath,
                                                                              int folderFd, const FindEntry& entry,
                                                                              const char* hostName,
                                                                              const QString& pattern, SearchHint hint)
{
    if (entry.type != EntryKind::Folder)
        return IsNotAFolder(entry.name);
    QByteArray innerPath = folderPath.isEmpty() ? QByteArray(hostName) : folderPath + '/' + hostName;
    // As far as a search from the root reaches, and no farther: this bounds a walk down a
    // tree that a mount makes endless.
    if (innerPath.size() >= PATH_MAX)
        return HostError(ENAMETOOLONG, QCoreApplication::translate("DeviceFiles", "Cannot read \"%1\"").arg(entry.name));
    // The name was just read from this folder and is no link, so nothing is resolved but
    // the one step down; an entry swapped for a link meanwhile is refused, not followed.
    UniqueFd inner(::openat(folderFd, hostName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner.Valid()) {
        const int error = errno;
        return MakeError(ErrorKind::NotFound,
                         HostError(error, QCoreApplication::translate("DeviceFiles", "Cannot read \"%1\"").arg(entry.name)).message);
    }
    return Start(std::move(root), std::move(innerPath), std::move(inner), pattern, hint, entry.name + u'\\' + pattern);
}
