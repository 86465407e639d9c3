// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/LinuxFileSystem.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostEntryAccess.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/HostFileMode.h"
#include "platform/devicefs/HostLookup.h"
#include "platform/devicefs/LinuxDirectorySearch.h"
#include "platform/devicefs/LinuxOpenFolder.h"
#include "platform/devicefs/LinuxReadableFile.h"
#include "platform/devicefs/NamePattern.h"
#include "platform/devicefs/RoundTripFileSystems.h"
#include "platform/Try.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>

#include <utility>

namespace {

// A pattern without wildcards whose entry is found by name: no need to read the folder.
class SingleEntrySearch final : public IDirectorySearch {
public:
    SingleEntrySearch(FindEntry entry, std::shared_ptr<const DeviceRoot> root, QByteArray folderPath,
                      UniqueFd folder, QByteArray hostName)
        : m_entry(std::move(entry)),
          m_root(std::move(root)),
          m_folderPath(std::move(folderPath)),
          m_folder(std::move(folder)),
          m_hostName(std::move(hostName))
    {
    }
    const FindEntry& Current() const override { return m_entry; }
    qint64 CurrentFileLength() const override
    {
        return ReadableFileLength(*m_root, m_folderPath, m_folder.Get(), m_hostName.constData(), DT_UNKNOWN,
                                  HostReadAccess());
    }
    Expected<FileAttributes> CurrentAttributes() const override
    {
        return EntryAttributes(*m_root, m_folderPath, m_folder.Get(), m_hostName.constData());
    }
    Expected<std::unique_ptr<IDirectorySearch>> SearchCurrentFolder(const QString& pattern,
                                                                    SearchHint hint) const override
    {
        return LinuxDirectorySearch::StartInside(m_root, m_folderPath, m_folder.Get(), m_entry,
                                                 m_hostName.constData(), pattern, hint);
    }
    bool Next() override { return false; }

private:
    FindEntry m_entry;
    std::shared_ptr<const DeviceRoot> m_root;
    QByteArray m_folderPath;
    UniqueFd m_folder;
    QByteArray m_hostName;
};

constexpr qint64 kLargestShortcut = 64 * 1024;

Error NoMatch(const QString& pattern)
{
    return MakeError(ErrorKind::NotFound, QCoreApplication::translate("DeviceFiles", "No entry matches \"%1\"").arg(pattern));
}

Error NotAShortcut(const QString& path)
{
    return MakeError(ErrorKind::BadName, QCoreApplication::translate("DeviceFiles", "\"%1\" is not a shortcut").arg(path));
}

}  // namespace

// Told once: on a share the question itself is a round trip.
LinuxFileSystem::LinuxFileSystem(std::shared_ptr<const DeviceRoot> root)
    : m_root(std::move(root)), m_lookupsAreRoundTrips(IsRoundTripFileSystem(m_root->Descriptor()))
{
}

Expected<FileAttributes> LinuxFileSystem::GetAttributes(const QString& path)
{
    const DevicePath parsed = TRY(ParseDevicePath(path));
    // A path spelled exactly, with no link on the way, is what the careful lookup would find
    // too: one lookup answers it.
    if (!parsed.IsRoot()) {
        const QByteArray exact = DeviceRoot::ExactHostPath(parsed, parsed.names.size());
        struct stat st;
        if (const UniqueFd handle = m_root->OpenWithoutLinks(exact, O_PATH | O_NOFOLLOW);
            handle.Valid() && ::fstat(handle.Get(), &st) == 0 && !S_ISLNK(st.st_mode))
            return AttributesOf(st);
    }
    const HostEntry entry = TRY(LocateDevicePath(*m_root, path, MustExist::Yes));
    const struct stat own = TRY(StatEntry(entry));
    // A link that dangles or leaves the device is an entry of its own, but not a folder.
    const auto target = StatTarget(*m_root, entry, own);
    FileAttributes attributes = target ? AttributesOf(*target) : FileAttributes{};
    attributes.isLink = S_ISLNK(own.st_mode);
    return attributes;
}

Expected<std::unique_ptr<IDirectorySearch>> LinuxFileSystem::FindFirst(const QString& pattern, SearchHint hint)
{
    if (pattern.endsWith(u'\\'))
        return NoMatch(pattern);
    DevicePath parsed = TRY(ParseDevicePath(pattern, LastName::Pattern));
    if (parsed.IsRoot())
        return NoMatch(pattern);
    const QString namePattern = parsed.names.takeLast();
    auto folder = m_root->Locate(parsed);
    if (!folder)
        return MakeError(ErrorKind::NotFound, folder.error().message);
    if (!folder.value().exists)
        return NoMatch(pattern);
    const QByteArray folderPath = folder.value().RelativePath();
    auto readable = m_root->OpenBeneath(folderPath, O_RDONLY | O_DIRECTORY);
    if (!readable)
        return MakeError(ErrorKind::NotFound, readable.error().message);

    if (NamePattern(namePattern).IsLiteral()) {
        auto hostName = FindHostName(readable.value().Get(), namePattern);
        if (hostName && !hostName.value())
            return NoMatch(pattern);
        FindEntry entry;
        if (hostName && DeviceNames::FromHost(hostName.value()->constData(), hostName.value()->size(), entry.name)
            && DescribeEntry(*m_root, folderPath, readable.value().Get(), hostName.value()->constData(), DT_UNKNOWN,
                             entry)) {
            if (hint == SearchHint::FoldersOnly && !entry.isFolder)
                return NoMatch(pattern);
            return std::unique_ptr<IDirectorySearch>(new SingleEntrySearch(
                std::move(entry), m_root, folderPath, std::move(readable.value()), *hostName.value()));
        }
        // Case variants that all match: the full search lists each of them.
    }
    return LinuxDirectorySearch::Start(m_root, folderPath, std::move(readable.value()), namePattern, hint, pattern);
}

Expected<std::unique_ptr<IOpenFolder>> LinuxFileSystem::OpenFolder(const QString& folderPath)
{
    const HostEntry entry = TRY(LocateDevicePath(*m_root, folderPath, MustExist::Yes, LinksOnPath::Refuse));
    // Opened by its whole path again, refusing links: this also refuses a link put in the
    // folder's place since it was found.
    const QByteArray relativePath = entry.RelativePath();
    UniqueFd folder = TRY(m_root->OpenRefusingLinks(relativePath, O_RDONLY | O_DIRECTORY));
    return std::unique_ptr<IOpenFolder>(new LinuxOpenFolder(m_root, entry.IsRoot() ? QByteArray() : relativePath,
                                                            std::move(folder)));
}

Expected<std::unique_ptr<IReadableFile>> LinuxFileSystem::OpenForReading(const QString& path)
{
    const DevicePath parsed = TRY(ParseDevicePath(path));
    struct stat status;
    if (UniqueFd exact = OpenExactRegularFile(*m_root, parsed, status); exact.Valid())
        return std::unique_ptr<IReadableFile>(new LinuxReadableFile(std::move(exact)));
    const HostEntry entry = TRY(LocateDevicePath(*m_root, path, MustExist::Yes));
    UniqueFd fd = TRY(OpenRegularFile(*m_root, entry, status));
    return std::unique_ptr<IReadableFile>(new LinuxReadableFile(std::move(fd)));
}

Expected<QString> LinuxFileSystem::ReadShortcutTarget(const QString& shortcutPath)
{
    const std::unique_ptr<IReadableFile> file = TRY(OpenForReading(shortcutPath));
    // The device's form: the target text's length, "#", the target text.
    const QString text = QString::fromUtf8(TRY(file->Read(kLargestShortcut)));
    const qsizetype hash = text.indexOf(u'#');
    bool isNumber = false;
    const qsizetype length = hash > 0 ? text.left(hash).toLongLong(&isNumber) : -1;
    if (!isNumber || length < 0 || length > text.size() - hash - 1)
        return NotAShortcut(shortcutPath);
    // A length that cuts a character in two would hand on half of it.
    const QString target = text.mid(hash + 1, length);
    if (!target.isEmpty() && target.back().isHighSurrogate())
        return NotAShortcut(shortcutPath);
    return target;
}
