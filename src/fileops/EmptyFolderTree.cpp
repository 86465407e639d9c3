#include "fileops/EmptyFolderTree.h"

#include "platform/IFileSystem.h"
#include "platform/NoCase.h"

#include <QList>

#include <vector>

namespace {

bool IsProtected(const QString& folderPath)
{
    return folderPath == u"\\" || NoCase::Equal(folderPath, QStringLiteral("\\Windows\\"));
}

// A folder being emptied and the entries it held when it was read.
struct Level {
    QString folder;
    QList<FindEntry> entries;
    qsizetype next = 0;
};

// The folder's entries, read at once so that no search stays open while its subfolders are
// walked: however deep the tree, the walk holds no folder open.
Level ReadLevel(IFileSystem& fileSystem, const QString& folder)
{
    Level level{folder, {}, 0};
    auto search = fileSystem.FindFirst(folder + QStringLiteral("*.*"), SearchHint::Any, LinksOnPath::Refuse);
    if (!search)
        return level;
    do {
        level.entries.append(search.value()->Current());
    } while (search.value()->Next());
    return level;
}

}  // namespace

void EmptyFolderTree(IFileSystem& fileSystem, const QString& folderPath)
{
    if (IsProtected(folderPath))
        return;
    // Levels on the heap rather than calls on the stack, for trees of any depth.
    std::vector<Level> levels;
    levels.push_back(ReadLevel(fileSystem, folderPath));
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.entries.size()) {
            QString emptied = level.folder;
            levels.pop_back();
            if (!levels.empty()) {
                emptied.chop(1);
                static_cast<void>(fileSystem.RemoveFolder(emptied, LinksOnPath::Refuse));
            }
            continue;
        }
        const FindEntry& entry = level.entries.at(level.next++);
        const QString full = level.folder + entry.name;
        if (entry.type == EntryType::Folder)
            levels.push_back(ReadLevel(fileSystem, full + QLatin1Char('\\')));
        else
            static_cast<void>(fileSystem.DeleteFile(full, LinksOnPath::Refuse));
    }
}
