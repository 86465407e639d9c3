#include "catalog/Subfolders.h"

#include "catalog/CatalogLists.h"
#include "catalog/PathQueries.h"
#include "platform/IFileSystem.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Unsigned 16-bit code units, first difference decides, a prefix is the lesser; no folding.
bool CodeUnitLess(const QString& a, const QString& b)
{
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

// The folder's own subfolders in the order the file system reports them. Links are left
// out: following one could leave the base or enter a tree already walked, and a link
// pointing above itself would never end.
Expected<QStringList> ChildFolders(IFileSystem& fileSystem, const QString& folder, const std::stop_token& stop)
{
    auto search = fileSystem.FindFirst(folder + QStringLiteral("*.*"), SearchHint::FoldersOnly);
    if (!search.ok())
        return search.error();
    QStringList children;
    IDirectorySearch& entries = *search.value();
    do {
        const FindEntry& entry = entries.Current();
        if (entry.type == EntryType::Folder)
            children.append(folder + entry.name + QLatin1Char('\\'));
    } while (!stop.stop_requested() && entries.Next());
    return children;
}

}  // namespace

bool CollectSubfolders(IFileSystem& fileSystem, const QString& folder, QStringList& subfolderPaths,
                       const std::stop_token& stop)
{
    if (stop.stop_requested())
        return false;
    // The search is closed before descending, so a deep tree holds one open folder at a time;
    // the order (each folder before its own subfolders) is the same.
    const Expected<QStringList> children = ChildFolders(fileSystem, folder, stop);
    if (!children.ok())
        return false;
    for (const QString& child : children.value()) {
        subfolderPaths.append(child);
        CollectSubfolders(fileSystem, child, subfolderPaths, stop);
    }
    return true;
}

QString SubfolderDisplayName(const QString& base, const QString& subfolderPath)
{
    // Only the leading base goes: removing every occurrence of its text would turn
    // "\A\B\A\C\" under "\A\" into "<BC>", a name that can belong to another folder.
    QString relative = subfolderPath.startsWith(base) ? subfolderPath.mid(base.size()) : subfolderPath;
    relative.chop(1);
    return QLatin1Char('<') + relative + QLatin1Char('>');
}

void AddSubfolderEntries(IFileSystem& fileSystem, const QString& base, CatalogLists& catalog,
                         const std::stop_token& stop)
{
    catalog.subfolderPaths.clear();
    if (!CollectSubfolders(fileSystem, base, catalog.subfolderPaths, stop))
        return;

    QStringList paths;
    QStringList names;
    for (const QString& path : std::as_const(catalog.subfolderPaths)) {
        if (stop.stop_requested())
            return;
        if (!PathExists(fileSystem, path))
            continue;
        paths.append(path);
        names.append(SubfolderDisplayName(base, path));
    }

    // Display names are unique (their paths are), so any correct sort gives the one order.
    std::vector<qsizetype> order(static_cast<size_t>(names.size()));
    std::iota(order.begin(), order.end(), qsizetype{0});
    std::sort(order.begin(), order.end(),
              [&names](qsizetype a, qsizetype b) { return CodeUnitLess(names[a], names[b]); });

    for (const qsizetype index : order) {
        catalog.paths.append(paths[index]);
        catalog.names.append(names[index]);
    }
}
