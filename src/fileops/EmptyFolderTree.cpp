// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/EmptyFolderTree.h"

#include "platform/IFileSystem.h"
#include "platform/NoCase.h"

#include <QList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool IsProtected(const QString& folderPath)
{
    return folderPath == u"\\" || NoCase::Equal(folderPath, QStringLiteral("\\Windows\\"));
}

// A folder being emptied: its path, its name in its parent, the folder it is, and the entries
// it held when it was read, read at once so that no search stays open while its subfolders
// are walked.
struct Level {
    QString folder;
    QString name;
    FolderIdentity identity;
    QList<FindEntry> entries;
    qsizetype next = 0;
    bool leftBehind = false;  // no longer at its path: it is neither changed nor removed
};

// The level of a folder just opened; nullopt when the folder cannot tell which it is.
std::optional<Level> ReadLevel(IOpenFolder& open, QString folder, QString name)
{
    const Expected<FolderIdentity> identity = open.Identity();
    if (!identity)
        return std::nullopt;
    Expected<QList<FindEntry>> entries = open.ReadEntries();
    return Level{std::move(folder), std::move(name), identity.value(),
                 entries ? std::move(entries.value()) : QList<FindEntry>{}, 0, false};
}

// The folder of the level, opened again by its path; nullptr when the path now leads to
// another folder (the level's was moved away, something else moved in) or nowhere.
std::unique_ptr<IOpenFolder> OpenAgain(IFileSystem& fileSystem, const Level& level)
{
    auto open = fileSystem.OpenFolder(level.folder);
    if (!open)
        return nullptr;
    const Expected<FolderIdentity> identity = open.value()->Identity();
    if (!identity || identity.value() != level.identity)
        return nullptr;
    return std::move(open.value());
}

}  // namespace

void EmptyFolderTree(IFileSystem& fileSystem, const QString& folderPath)
{
    if (IsProtected(folderPath))
        return;
    auto top = fileSystem.OpenFolder(folderPath);
    if (!top)
        return;
    // Only the folder being worked on is held open, and the levels above live on the heap:
    // a tree of any depth needs neither more descriptors nor more stack.
    std::unique_ptr<IOpenFolder> current = std::move(top.value());
    std::vector<Level> levels;
    if (auto level = ReadLevel(*current, folderPath, {}))
        levels.push_back(std::move(*level));
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.entries.size()) {
            const QString emptied = level.name;
            const bool emptiedLeftBehind = level.leftBehind;
            levels.pop_back();
            current.reset();
            if (levels.empty())
                break;
            // Back in the parent, opened again by its path and taken only if it is still the
            // same folder: what was moved or linked into its place is left alone.
            current = OpenAgain(fileSystem, levels.back());
            if (!current) {
                levels.back().next = levels.back().entries.size();
                levels.back().leftBehind = true;
                continue;
            }
            if (!emptiedLeftBehind)
                static_cast<void>(current->RemoveFolder(emptied));
            continue;
        }
        const FindEntry entry = level.entries.at(level.next++);
        if (entry.type != EntryKind::Folder) {
            static_cast<void>(current->DeleteFile(entry.name));
            continue;
        }
        auto child = current->OpenSubfolder(entry.name);
        std::optional<Level> childLevel;
        if (child)
            childLevel = ReadLevel(*child.value(), level.folder + entry.name + QLatin1Char('\\'), entry.name);
        if (!childLevel) {
            // Not to be entered (swapped for a link, unreadable): removed only if empty.
            static_cast<void>(current->RemoveFolder(entry.name));
            continue;
        }
        current = std::move(child.value());
        levels.push_back(std::move(*childLevel));
    }
}
