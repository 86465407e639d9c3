#include "fileops/EmptyFolderTree.h"

#include "platform/IFileSystem.h"
#include "platform/NoCase.h"

#include <QList>

#include <memory>
#include <vector>

namespace {

bool IsProtected(const QString& folderPath)
{
    return folderPath == u"\\" || NoCase::Equal(folderPath, QStringLiteral("\\Windows\\"));
}

// A folder being emptied: its path, its name in its parent, and the entries it held when it
// was read, read at once so that no search stays open while its subfolders are walked.
struct Level {
    QString folder;
    QString name;
    QList<FindEntry> entries;
    qsizetype next = 0;
};

Level ReadLevel(IOpenFolder& open, QString folder, QString name)
{
    Expected<QList<FindEntry>> entries = open.ReadEntries();
    return Level{std::move(folder), std::move(name), entries ? std::move(entries.value()) : QList<FindEntry>{}, 0};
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
    levels.push_back(ReadLevel(*current, folderPath, {}));
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.entries.size()) {
            const QString emptied = level.name;
            levels.pop_back();
            current.reset();
            if (levels.empty())
                break;
            // Back in the parent, opened again by its path: a link put in its place since
            // is refused, and the rest of it is left alone.
            auto parent = fileSystem.OpenFolder(levels.back().folder);
            if (!parent) {
                levels.back().next = levels.back().entries.size();
                continue;
            }
            current = std::move(parent.value());
            static_cast<void>(current->RemoveFolder(emptied));
            continue;
        }
        const FindEntry entry = level.entries.at(level.next++);
        if (entry.type != EntryType::Folder) {
            static_cast<void>(current->DeleteFile(entry.name));
            continue;
        }
        const QString subfolder = level.folder + entry.name + QLatin1Char('\\');
        auto child = fileSystem.OpenFolder(subfolder);
        if (!child) {
            // Not to be entered (swapped for a link, unreadable): removed only if empty.
            static_cast<void>(current->RemoveFolder(entry.name));
            continue;
        }
        current = std::move(child.value());
        levels.push_back(ReadLevel(*current, subfolder, entry.name));
    }
}
