// SPDX-License-Identifier: GPL-3.0-or-later
// The services of LinuxFileSystem that change the device.

#include "platform/devicefs/LinuxFileSystem.h"

#include "platform/devicefs/CopyFileContent.h"
#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/DevicePath.h"
#include "platform/devicefs/HostEntryAccess.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/HostFileMode.h"
#include "platform/devicefs/LinuxOpenFolder.h"
#include "platform/devicefs/HostLookup.h"
#include "platform/devicefs/MoveSteps.h"
#include "platform/devicefs/PendingFile.h"
#include "platform/devicefs/RenameNoReplace.h"
#include "platform/devicefs/SameFile.h"
#include "platform/devicefs/ShortcutTargetText.h"
#include "platform/devicefs/UniqueFd.h"
#include "platform/DevicePathText.h"
#include "platform/Try.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

QString NameOf(const HostEntry& entry)
{
    return DeviceNames::Shown(entry.name);
}

Error RootRefuses()
{
    return MakeError(ErrorKind::BadName, QCoreApplication::translate("DeviceFiles", "The device's root folder cannot be changed"));
}

// An existing entry that may be changed (any but the root), and its own status: a link's,
// not its target's.
Expected<HostEntry> LocateChangeable(const DeviceRoot& root, const QString& path, struct stat& own,
                                     LinksOnPath links = LinksOnPath::Follow)
{
    HostEntry entry = TRY(LocateDevicePath(root, path, MustExist::Yes, links));
    if (entry.IsRoot())
        return RootRefuses();
    own = TRY(StatEntry(entry));
    return entry;
}

// Whether the entry the device's look-up found is the one the path's last name spells. Where
// the host keeps case, a case twin that only a look-up blind to case found is another file;
// where the host ignores case, it finds the entry by that spelling too, and so does a second
// look-up, which also refuses the spelled name come back meanwhile.
bool IsSpelledAs(int folderFd, const QByteArray& found, const QString& path)
{
    const Expected<DevicePath> parsed = ParseDevicePath(path);
    if (!parsed || parsed.value().IsRoot())
        return false;
    const QString& last = parsed.value().names.last();
    const QByteArray spelled = DeviceNames::ToHost(last);
    if (spelled == found)
        return true;
    struct stat st;
    if (::fstatat(folderFd, spelled.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const auto again = FindHostName(folderFd, last);
    return again && again.value() == found;
}

Error NameTaken(const HostEntry& entry)
{
    return MakeError(ErrorKind::AlreadyExists, QCoreApplication::translate("DeviceFiles", "\"%1\" already exists").arg(NameOf(entry)));
}

bool IsSameFolder(const DeviceRoot& root, const HostEntry& a, const HostEntry& b)
{
    struct stat sa, sb;
    if (::fstat(a.folder.Get(), &sa) != 0 || ::fstat(b.folder.Get(), &sb) != 0)
        return false;
    const Expected<bool> same = IsSameFile(root, a.folder.Get(), sa, b.folder.Get(), sb);
    return same && same.value();
}

// The file being copied: its open descriptor and status.
struct CopySource {
    int fd = -1;
    struct stat status;
};

// Refuses a destination that is the source (same), or may be: a replace would destroy it.
Status RefuseSource(const HostEntry& destination, const Expected<bool>& same)
{
    if (!same)
        return MakeError(ErrorKind::SameFile,
                         QCoreApplication::translate("DeviceFiles", "Cannot tell whether \"%1\" is the source itself").arg(NameOf(destination)));
    if (same.value())
        return MakeError(ErrorKind::SameFile, QCoreApplication::translate("DeviceFiles", "\"%1\" is the source itself").arg(NameOf(destination)));
    return {};
}

// Refuses a destination that is the source itself, or may be.
Status CheckNotSource(const DeviceRoot& root, const HostEntry& destination, const CopySource& source)
{
    // A link that dangles or leaves the root is replaced itself, whatever it points to.
    auto target = root.OpenEntry(destination, FollowLink::Yes);
    struct stat status;
    if (!target || ::fstat(target.value().Get(), &status) != 0)
        return {};
    return RefuseSource(destination, IsSameFile(root, target.value().Get(), status, source.fd, source.status));
}

// What an existing destination allows a replacing write to do; source, when given, is the
// file being copied there.
Status CheckReplaceable(const DeviceRoot& root, const HostEntry& destination, const CopySource* source)
{
    const struct stat own = TRY(StatEntry(destination));
    if (S_ISDIR(own.st_mode))
        return IsAFolder(NameOf(destination));
    if (source)
        TRY(CheckNotSource(root, destination, *source));
    const auto target = StatTarget(root, destination, own);
    // A link to a folder is listed as a folder, and a copy onto a folder fails.
    if (target && S_ISDIR(target->st_mode))
        return IsAFolder(NameOf(destination));
    if (S_ISLNK(own.st_mode))
        return {};  // the link itself is replaced; what it points to is left alone
    if (!S_ISREG(own.st_mode))
        return IsNotAFile(NameOf(destination));
    if (IsReadOnlyMode(own.st_mode))
        return IsReadOnly(NameOf(destination));
    return {};
}

// Where a new file of that device path may be written: the holding folder and the name, and
// whether an existing entry is to be replaced.
Expected<HostEntry> LocateNewFile(const DeviceRoot& root, const QString& path, IfExists ifExists,
                                  const CopySource* source)
{
    HostEntry to = TRY(LocateDevicePath(root, path, MustExist::No));
    if (to.IsRoot())
        return MakeError(ErrorKind::NotAFile, QCoreApplication::translate("DeviceFiles", "The root folder is not a file"));
    if (to.exists) {
        if (ifExists == IfExists::Fail)
            return NameTaken(to);
        TRY(CheckReplaceable(root, to, source));
    }
    return to;
}

Status Publish(PendingFile& pending, const HostEntry& to)
{
    return to.exists ? pending.PublishReplacing(to.name) : pending.PublishNew(to.name);
}

// An entry's name between two spellings of its own name. Nothing ever takes it for a
// leftover: an entry that a power cut leaves under it stays.
QByteArray BetweenSpellingsName()
{
    return ".korvel-case-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0') + ".tmp";
}

// A new letter case for an entry. A host that ignores case itself (FAT, exFAT) says the new
// name is taken, by the entry itself; there the entry goes by a name of its own on the way,
// since a rename onto another spelling of its own name leaves a FAT card's file without its
// clusters (fusefat), and each step is a rename that never replaces.
Status ChangeCase(const HostEntry& entry, const QString& newDeviceName, EntryKind kind)
{
    const int folder = entry.folder.Get();
    const QByteArray newName = DeviceNames::ToHost(newDeviceName);
    const Status renamed = RenameNoReplace(folder, entry.name, folder, newName, kind);
    if (renamed || renamed.error().kind != ErrorKind::AlreadyExists)
        return renamed;
    const auto holder = FindHostName(folder, newDeviceName);
    if (!holder || holder.value() != entry.name)
        return renamed;
    QByteArray between;
    Status away = renamed;
    for (int attempt = 0; attempt < 4 && !away && away.error().kind == ErrorKind::AlreadyExists; ++attempt) {
        between = BetweenSpellingsName();
        away = RenameNoReplace(folder, entry.name, folder, between, kind);
    }
    if (!away)
        return MakeError(away.error().kind, QCoreApplication::translate("DeviceFiles", "Cannot rename \"%1\"").arg(NameOf(entry)));
    const Status arrived = RenameNoReplace(folder, between, folder, newName, kind);
    if (arrived)
        return arrived;
    // Another program took the new name meanwhile: the entry goes back to its old one.
    if (RenameNoReplace(folder, between, folder, entry.name, kind))
        return MakeError(arrived.error().kind, QCoreApplication::translate("DeviceFiles", "Cannot rename \"%1\"").arg(NameOf(entry)));
    return MakeError(arrived.error().kind, QCoreApplication::translate("DeviceFiles", "\"%1\" could not be renamed and is kept as \"%2\"")
                                               .arg(NameOf(entry), DeviceNames::Shown(between)));
}

// Renames within the device, never over another entry; a change of letter case alone of
// the same entry is a rename too.
Status RenameEntry(const DeviceRoot& root, const QString& from, const QString& to, EntryKind kind)
{
    struct stat own;
    const HostEntry source = TRY(LocateChangeable(root, from, own));
    const bool isFolder = S_ISDIR(own.st_mode);
    if (kind == EntryKind::File && isFolder)
        return IsAFolder(NameOf(source));
    if (kind == EntryKind::Folder && !isFolder) {
        const auto target = StatTarget(root, source, own);
        if (!S_ISLNK(own.st_mode) || !target || !S_ISDIR(target->st_mode))
            return IsNotAFolder(NameOf(source));
    }

    const DevicePath parsedTo = TRY(ParseDevicePath(to));
    const HostEntry destination = TRY(root.Locate(parsedTo));
    if (destination.IsRoot())
        return RootRefuses();
    const EntryKind renamedKind = isFolder ? EntryKind::Folder : EntryKind::File;
    if (destination.exists) {
        const bool sameEntry = destination.name == source.name && IsSameFolder(root, destination, source);
        if (!sameEntry)
            return NameTaken(destination);
        const QString& newName = parsedTo.names.last();
        if (DeviceNames::ToHost(newName) == source.name)
            return {};  // the entry already has that name
        TRY(ChangeCase(source, newName, renamedKind));
    } else {
        TRY(RenameNoReplace(source.folder.Get(), source.name, destination.folder.Get(), destination.name, renamedKind));
    }
    // Reported done, it must outlive a power cut.
    return FlushRenamed(source.folder.Get(), destination.folder.Get());
}

// What a shortcut's target text leads to, held open, when that is an existing entry.
struct ShortcutTargetEntry {
    UniqueFd handle;
    CopySource source;
};

std::optional<ShortcutTargetEntry> OpenShortcutTarget(const DeviceRoot& root, const QString& targetText)
{
    auto entry = LocateDevicePath(root, ParseShortcutTarget(targetText).path, MustExist::Yes);
    if (!entry)
        return std::nullopt;
    auto handle = root.OpenEntry(entry.value(), FollowLink::Yes);
    if (!handle)
        return std::nullopt;
    ShortcutTargetEntry target{std::move(handle.value()), {}};
    if (::fstat(target.handle.Get(), &target.source.status) != 0)
        return std::nullopt;
    target.source.fd = target.handle.Get();
    return target;
}

// Refuses a destination that is the very entry a shortcut's target text names, links not
// followed: a link that cannot be followed on the device is still the target, and would be lost.
Status CheckNotNamedTarget(const DeviceRoot& root, const HostEntry& destination, const QString& targetText)
{
    auto named = LocateDevicePath(root, ParseShortcutTarget(targetText).path, MustExist::Yes);
    if (!named)
        return {};
    auto namedHandle = root.OpenEntry(named.value(), FollowLink::No);
    auto destinationHandle = root.OpenEntry(destination, FollowLink::No);
    struct stat namedStatus, destinationStatus;
    if (!namedHandle || !destinationHandle || ::fstat(namedHandle.value().Get(), &namedStatus) != 0
        || ::fstat(destinationHandle.value().Get(), &destinationStatus) != 0)
        return {};
    return RefuseSource(destination, IsSameFile(root, destinationHandle.value().Get(), destinationStatus,
                                                namedHandle.value().Get(), namedStatus));
}

}  // namespace

Expected<FileIdentity> LinuxFileSystem::CopyFile(const QString& source, const QString& destination,
                                                 const CopyRequest& request)
{
    const HostEntry from = TRY(LocateDevicePath(*m_root, source, MustExist::Yes));
    const struct stat fromOwn = TRY(StatEntry(from));
    CopySource origin;
    const UniqueFd input = TRY(OpenRegularFile(*m_root, from, origin.status));
    origin.fd = input.Get();
    // A link is what its name stood for, and what a move deletes; any other entry, the file
    // opened. Should the entry change between the two looks, a move's delete keeps what is there.
    const FileIdentity sourceIdentity = IdentityOf(S_ISLNK(fromOwn.st_mode) ? fromOwn : origin.status);
    const HostEntry to = TRY(LocateNewFile(*m_root, destination, request.ifExists, &origin));
    const bool move = request.purpose == CopyPurpose::Move;
    // A read-only source is asked about before it goes, after its copy; a link is copied as
    // what it leads to.
    if (move && S_ISREG(fromOwn.st_mode) && !IsReadOnlyMode(origin.status.st_mode)) {
        if (TRY(RenameMovedFile(from, origin.status, to, request)) == MoveRename::Renamed)
            return sourceIdentity;
    }

    PendingFile pending = TRY(PendingFile::Create(to.folder.Get(), 0600));
    CopyRequest content = request;
    if (to.exists || move)
        content.durability = Durability::OnMedium;
    TRY(CopyFileContent(input.Get(), origin.status, pending.Descriptor(), content));
    // The last moment a cancel can leave the destination as it was.
    if (CopyCancelRequested(request))
        return CopyCancelled();
    TRY(Publish(pending, to));
    // A new name is on the medium only once its folder is flushed too, and a move's source
    // goes only after that.
    if (content.durability == Durability::OnMedium)
        TRY(FlushFolder(to.folder.Get()));
    // The copy is whole whatever becomes of its source: one that stays is the caller's to ask
    // about, and a version kept beside its name the person's to hear of.
    if (move) {
        const Status removed = RemoveCopiedSource(from, sourceIdentity);
        if (!removed && removed.error().kind == ErrorKind::Kept && request.tell)
            request.tell(removed.error().message);
        if (!removed && request.sourceStays)
            request.sourceStays();
    }
    return sourceIdentity;
}

Status LinuxFileSystem::DeleteFile(const QString& path, const std::optional<FileIdentity>& mustStillBe)
{
    struct stat own;
    const HostEntry entry = TRY(LocateChangeable(*m_root, path, own));
    const int folder = entry.folder.Get();
    if (mustStillBe) {
        // As late as it can be: a file saved over this name meanwhile is another file, and stays.
        TRY_HOST(::fstatat(folder, entry.name.constData(), &own, AT_SYMLINK_NOFOLLOW),
                 QCoreApplication::translate("DeviceFiles", "Cannot delete \"%1\"").arg(NameOf(entry)));
        if (IdentityOf(own) != *mustStillBe)
            return NoLongerTheFile(NameOf(entry));
    } else if (!IsSpelledAs(folder, entry.name, path)) {
        // Told by the row's own spelling: the twin found is another file, and stays.
        const QString spelled = DeviceNames::Shown(DeviceNames::ToHost(LastNameOf(path)));
        return HostError(ENOENT, QCoreApplication::translate("DeviceFiles", "Cannot delete \"%1\"").arg(spelled));
    }
    return UnlinkFileEntry(folder, entry.name, own);
}

Status LinuxFileSystem::SetAttributes(const QString& path, AttributeBits bits, const std::optional<FileIdentity>& mustStillBe)
{
    const HostEntry entry = TRY(LocateDevicePath(*m_root, path, MustExist::Yes));
    // Held to a given file, the entry itself is opened: a link another program put in its
    // place is seen as a link, and its target is never changed.
    const UniqueFd handle = TRY(m_root->OpenEntry(entry, mustStillBe ? FollowLink::No : FollowLink::Yes));
    struct stat st;
    TRY_HOST(::fstat(handle.Get(), &st),
             QCoreApplication::translate("DeviceFiles", "Cannot read the status of \"%1\"").arg(NameOf(entry)));
    if (mustStillBe && (!S_ISREG(st.st_mode) || IdentityOf(st) != *mustStillBe))
        return NoLongerTheFile(NameOf(entry));
    const mode_t permissions = st.st_mode & 07777;
    const mode_t wanted = bits == AttributeBits::ReadOnly ? permissions & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)
                                                          : permissions | S_IWUSR;
    if (wanted == permissions)
        return {};
    // Through the handle: the mode changes on the entry checked above, and its times stay.
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(handle.Get());
    TRY_HOST(::fchmodat(AT_FDCWD, procPath.constData(), wanted, 0),
             QCoreApplication::translate("DeviceFiles", "Cannot set the attributes of \"%1\"").arg(NameOf(entry)));
    // A card without permission bits (exFAT) takes the change and keeps nothing of it.
    if (::fstat(handle.Get(), &st) == 0 && IsReadOnlyMode(st.st_mode) != IsReadOnlyMode(wanted))
        return MakeError(ErrorKind::Unsupported,
                         QCoreApplication::translate("DeviceFiles", "The medium of \"%1\" cannot keep its read-only attribute").arg(NameOf(entry)));
    return {};
}

Status LinuxFileSystem::RenameFile(const QString& from, const QString& to)
{
    return RenameEntry(*m_root, from, to, EntryKind::File);
}

Status LinuxFileSystem::MoveFolder(const QString& from, const QString& to)
{
    return RenameEntry(*m_root, from, to, EntryKind::Folder);
}

Status LinuxFileSystem::CreateFolder(const QString& path)
{
    const HostEntry entry = TRY(LocateDevicePath(*m_root, path, MustExist::No));
    if (entry.exists)
        return entry.IsRoot() ? RootRefuses() : NameTaken(entry);
    TRY_HOST(::mkdirat(entry.folder.Get(), entry.name.constData(), 0777),
             QCoreApplication::translate("DeviceFiles", "Cannot create the folder \"%1\"").arg(NameOf(entry)));
    // What is later put in the folder outlives a power cut only with the folder's own name.
    return FlushFolder(entry.folder.Get());
}

Status LinuxFileSystem::RemoveFolder(const QString& path, LinksOnPath links)
{
    struct stat own;
    const HostEntry entry = TRY(LocateChangeable(*m_root, path, own, links));
    const int folder = entry.folder.Get();
    const char* name = entry.name.constData();
    if (S_ISLNK(own.st_mode)) {
        if (links == LinksOnPath::Refuse)
            return MakeError(ErrorKind::NotAFolder, QCoreApplication::translate("DeviceFiles", "\"%1\" is a link").arg(NameOf(entry)));
        // A link listed as a folder goes as a link: its target and what it holds stay.
        const auto target = StatTarget(*m_root, entry, own);
        if (!target || !S_ISDIR(target->st_mode))
            return IsNotAFolder(NameOf(entry));
        TRY_HOST(::unlinkat(folder, name, 0), QCoreApplication::translate("DeviceFiles", "Cannot remove \"%1\"").arg(NameOf(entry)));
        return {};
    }
    if (!S_ISDIR(own.st_mode))
        return IsNotAFolder(NameOf(entry));
    return RemoveEmptyFolderEntry(folder, entry.name);
}

Status LinuxFileSystem::CreateShortcut(const QString& shortcutPath, const QString& target, IfExists ifExists)
{
    // Never in the place of the file it leads to: that would be lost, and the shortcut lead to itself.
    const std::optional<ShortcutTargetEntry> leadsTo = OpenShortcutTarget(*m_root, target);
    const HostEntry to = TRY(LocateNewFile(*m_root, shortcutPath, ifExists, leadsTo ? &leadsTo->source : nullptr));
    if (to.exists)
        TRY(CheckNotNamedTarget(*m_root, to, target));
    const QByteArray content = (QString::number(target.size()) + u'#' + target).toUtf8();
    PendingFile pending = TRY(PendingFile::Create(to.folder.Get(), 0666));
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(pending.Descriptor(), content.constData() + written,
                                  static_cast<size_t>(content.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            return HostError(error, QCoreApplication::translate("DeviceFiles", "Cannot write the shortcut \"%1\"").arg(NameOf(to)));
        }
        written += n;
    }
    TRY_HOST(::fsync(pending.Descriptor()),
             QCoreApplication::translate("DeviceFiles", "Cannot write the shortcut \"%1\"").arg(NameOf(to)));
    TRY(Publish(pending, to));
    return FlushFolder(to.folder.Get());
}
