// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"
#include "platform/ILengthQuestions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Device paths throughout: absolute, backslash-separated ("\\", "\\Windows\\a.txt"); a
// trailing backslash is allowed wherever a folder is meant. Names are case-insensitive and
// case-preserving, as on the device.

struct FileAttributes {
    bool isFolder = false;  // of what a link points to
    bool readOnly = false;  // of what a link points to
    bool isLink = false;    // the entry itself is a link
};

// Attribute bits that can be written; None makes a plain, writable file.
enum class AttributeBits : unsigned { None = 0, ReadOnly = 1 };

// What an entry is itself; a link is never taken for what it points to.
enum class EntryKind { File, Folder, Link };

struct FindEntry {
    QString name;           // without its folder
    bool isFolder = false;  // of what a link points to, for listing
    EntryKind type = EntryKind::File;  // for walks, which must never enter a link
};

// Whether the folders on the way to an entry may be links (followed only while they stay
// beneath the root), or any link there makes the call fail.
enum class LinksOnPath { Follow, Refuse };

// What tells a folder from every other on the host for as long as it exists, whatever it is
// named and wherever it is moved.
struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

// A folder held open for a walk that changes it: its entries are read, opened and changed by
// name, relative to the folder itself, so nothing moved or swapped for a link meanwhile can
// lead the walk anywhere else. Destroying it closes the folder.
class IOpenFolder {
public:
    virtual ~IOpenFolder() = default;
    virtual Expected<FolderIdentity> Identity() const = 0;
    // Every entry the device can name, in the order the folder gives them.
    virtual Expected<QList<FindEntry>> ReadEntries() = 0;
    // The subfolder of that name (as ReadEntries spells it) in this folder, wherever this
    // folder is now; a link fails.
    virtual Expected<std::unique_ptr<IOpenFolder>> OpenSubfolder(const QString& name) = 0;
    // Deletes the file or link of that name, as IFileSystem::DeleteFile does.
    virtual Status DeleteFile(const QString& name) = 0;
    // Removes the empty folder of that name; a link is never removed as a folder.
    virtual Status RemoveFolder(const QString& name) = 0;
};

enum class SearchHint { Any, FoldersOnly };

// An open directory search, positioned on an entry; destroying it closes the search.
class IDirectorySearch {
public:
    virtual ~IDirectorySearch() = default;
    virtual const FindEntry& Current() const = 0;
    // The current entry's length when it is a regular file the user may read (a link by its
    // target beneath the root), else -1: what opening it for reading would tell, found
    // without opening anything.
    virtual qint64 CurrentFileLength() const = 0;
    // Questions like that one, about entries this search reaches later, to be answered
    // together.
    virtual std::unique_ptr<ILengthQuestions> LengthQuestions() const
    {
        return std::make_unique<LengthsAnsweredAtOnce<IDirectorySearch>>(*this);
    }
    // What GetAttributes would answer for the current entry's path now, looked up again
    // beside this search's folder instead of from the root.
    virtual Expected<FileAttributes> CurrentAttributes() const = 0;
    // A search over name pattern in the current entry, a folder that is no link, opened
    // beside this search's folder instead of from the root; fails as FindFirst does. The new
    // search may outlive this one.
    virtual Expected<std::unique_ptr<IDirectorySearch>> SearchCurrentFolder(const QString& pattern,
                                                                            SearchHint hint) const = 0;
    // Moves to the next matching entry; false when there is none.
    virtual bool Next() = 0;
};

// Which file, or link, a name stood for at one moment: a file saved over it later under the
// same name is another one. Where inode numbers are made up per name (sshfs, the card
// drivers), such a file keeps the number, and its length is what tells it; its modification
// time cannot, since fusefat moves it on a rename.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 length = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileStatus {
    qint64 length = 0;
    FileAttributes attributes;
    FileIdentity identity;  // of the file open
};

// A file open for reading; destroying it closes the file.
class IReadableFile {
public:
    virtual ~IReadableFile() = default;
    virtual Expected<FileStatus> Status() = 0;
    // Up to maxBytes bytes; fewer near the end, none at the end.
    virtual Expected<QByteArray> Read(qint64 maxBytes) = 0;
    virtual Expected<QByteArray> ReadToEnd() = 0;
    // Up to maxBytes bytes from offset, leaving the position of Read alone; fewer or none
    // where the file ends (also when it has shrunk since it was opened).
    virtual Expected<QByteArray> ReadAt(qint64 offset, qint64 maxBytes) = 0;
};

enum class IfExists { Fail, Replace };

// Whether a new copy must be on the medium (flushed) before it is published. A replacing copy
// and a move's always are, so that a crash never leaves the old file gone and the new one
// unwritten.
enum class Durability { Cached, OnMedium };

// Whether the copy is a move's, whose source goes with it wherever no question comes first.
// On the destination's file system a move renames the source there: instant, needing no
// space. Elsewhere the copy is on the medium, under its name, before the source is deleted,
// and the source goes only while its name still names the file copied. A read-only source or
// one that changed meanwhile is copied and stays: what a move leaves is the caller's to ask
// about. A link is copied as what it leads to, and then removed itself.
enum class CopyPurpose { Copy, Move };

// What a copy is asked to do, and how it reports and is stopped. progress, cancel and tell are
// used on the thread that copies; a cancelled copy fails with Cancelled and changes nothing.
// tell gets what the person is to hear of although the copy succeeded: a move's source that
// was saved over meanwhile and kept beside its name.
struct CopyRequest {
    IfExists ifExists = IfExists::Fail;
    Durability durability = Durability::Cached;
    CopyPurpose purpose = CopyPurpose::Copy;
    std::function<void(qint64 done, qint64 total)> progress;
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(const QString& text)> tell;
    // Called by a move whose copy is whole while its source is still in its place (read-only,
    // refusing, or no longer the file copied), for the caller to ask about. A move that renamed
    // its source, or deleted it, never calls it: the file its source's name stood for may be
    // gone by then, and its inode number another new file's.
    std::function<void()> sourceStays;
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual Expected<FileAttributes> GetAttributes(const QString& path) = 0;

    // Starts a search over folder + name pattern ("\\Windows\\*.jpg"). Fails with NotFound
    // when no entry matches, or when the folder cannot be read. Never reports "." or "..".
    virtual Expected<std::unique_ptr<IDirectorySearch>> FindFirst(const QString& pattern,
                                                                  SearchHint hint) = 0;

    // Opens a folder for a walk; fails when a link lies anywhere on the way, the folder itself
    // included.
    virtual Expected<std::unique_ptr<IOpenFolder>> OpenFolder(const QString& folderPath) = 0;

    // Only a regular file opens; a folder, FIFO, socket or device node fails at once.
    virtual Expected<std::unique_ptr<IReadableFile>> OpenForReading(const QString& path) = 0;

    // With IfExists::Replace an existing destination is replaced only once the whole new
    // content is written (by a move's rename, in one step); a failed copy leaves it as it was.
    // Answers what the source's name stood for when the copy opened it: the file copied, or
    // the link that led to it.
    virtual Expected<FileIdentity> CopyFile(const QString& source, const QString& destination,
                                            const CopyRequest& request) = 0;
    Expected<FileIdentity> CopyFile(const QString& source, const QString& destination, IfExists ifExists)
    {
        CopyRequest request;
        request.ifExists = ifExists;
        return CopyFile(source, destination, request);
    }
    // A link is removed itself; what it points to is never touched. Only while the path still
    // names the file or link it named when looked up (with mustStillBe, that one), checked
    // after it is taken out of its name: otherwise it fails with Changed and leaves whatever
    // is there now, or with Kept when what it found had to stay beside the name. Without
    // mustStillBe the last name is the entry's own spelling (a row's), and a case twin that
    // only a look-up blind to case finds is another file: NotFound.
    virtual Status DeleteFile(const QString& path, const std::optional<FileIdentity>& mustStillBe) = 0;
    // Of what a link points to; with mustStillBe, only while the entry itself is that regular
    // file, no link (Changed otherwise).
    virtual Status SetAttributes(const QString& path, AttributeBits bits, const std::optional<FileIdentity>& mustStillBe) = 0;
    // Neither ever replaces an existing entry. These two and CreateFolder fail with NotOnMedium
    // where the change is made but the medium did not confirm that it keeps it.
    virtual Status RenameFile(const QString& from, const QString& to) = 0;
    virtual Status MoveFolder(const QString& from, const QString& to) = 0;
    virtual Status CreateFolder(const QString& path) = 0;
    // With LinksOnPath::Follow a link listed as a folder is removed itself; with Refuse no
    // link on the way is followed and a link is never removed as a folder.
    virtual Status RemoveFolder(const QString& path, LinksOnPath links) = 0;
    Status RemoveFolder(const QString& path) { return RemoveFolder(path, LinksOnPath::Follow); }
    // With IfExists::Replace an existing file of that name gives way only once the new
    // shortcut is written, under the rules of a replacing copy; never when it is what the
    // target text names or leads to (SameFile).
    virtual Status CreateShortcut(const QString& shortcutPath, const QString& target, IfExists ifExists) = 0;
    virtual Expected<QString> ReadShortcutTarget(const QString& shortcutPath) = 0;
    // Whether a look-up may be a round trip to another machine or process (a share, a FUSE
    // file system), so that work of many independent look-ups asks them at once, from several
    // threads.
    virtual bool LookupsAreRoundTrips() const = 0;
};
