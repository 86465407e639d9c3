#pragma once

#include "platform/Expected.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Device paths throughout: absolute, backslash-separated ("\\", "\\Windows\\a.txt"); a
// trailing backslash is allowed wherever a folder is meant. Names are case-insensitive and
// case-preserving, as on the device.

struct FileAttributes {
    bool isFolder = false;
    bool readOnly = false;
};

// Attribute bits that can be written; None makes a plain, writable file.
enum class AttributeBits : unsigned { None = 0, ReadOnly = 1 };

struct FindEntry {
    QString name;           // without its folder
    bool isFolder = false;  // of what a link points to, for listing
    bool isLink = false;    // so that a recursive walk can leave a link's target alone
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

struct FileStatus {
    qint64 length = 0;
    FileAttributes attributes;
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

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual Expected<FileAttributes> GetAttributes(const QString& path) = 0;

    // Starts a search over folder + name pattern ("\\Windows\\*.jpg"). Fails with NotFound
    // when no entry matches, or when the folder cannot be read. Never reports "." or "..".
    virtual Expected<std::unique_ptr<IDirectorySearch>> FindFirst(const QString& pattern,
                                                                  SearchHint hint) = 0;

    // Only a regular file opens; a folder, FIFO, socket or device node fails at once.
    virtual Expected<std::unique_ptr<IReadableFile>> OpenForReading(const QString& path) = 0;

    // With IfExists::Replace an existing destination is replaced only once the whole new
    // content is written; a failed copy leaves it as it was.
    virtual Status CopyFile(const QString& source, const QString& destination, IfExists ifExists) = 0;
    virtual Status DeleteFile(const QString& path) = 0;
    virtual Status SetAttributes(const QString& path, AttributeBits bits) = 0;
    // Neither ever replaces an existing entry.
    virtual Status RenameFile(const QString& from, const QString& to) = 0;
    virtual Status MoveFolder(const QString& from, const QString& to) = 0;
    virtual Status CreateFolder(const QString& path) = 0;
    virtual Status RemoveFolder(const QString& path) = 0;
    virtual Status CreateShortcut(const QString& shortcutPath, const QString& target) = 0;
    virtual Expected<QString> ReadShortcutTarget(const QString& shortcutPath) = 0;
};
