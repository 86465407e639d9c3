#include "catalog/Subfolders.h"

#include "catalog/CatalogLists.h"
#include "catalog/PathQueries.h"
#include "platform/IFileSystem.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

const QString kEveryName = QStringLiteral("*.*");

// Unsigned 16-bit code units, first difference decides, a prefix is the lesser; no folding.
// QString's case-sensitive comparison is exactly that, and compares many units at a time.
bool CodeUnitLess(const QString& a, const QString& b)
{
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
}

// Appends the subfolders the search reports, each followed by its own, each folder's search
// started beside its parent's rather than from the root. Links are left out: following one
// could leave the base or enter a tree already walked, and a link pointing above itself would
// never end.
void CollectFrom(IDirectorySearch& entries, const QString& folder, QStringList& subfolderPaths)
{
    do {
        const FindEntry& entry = entries.Current();
        if (!entry.isFolder || entry.isLink)
            continue;
        const QString child = folder + entry.name + QLatin1Char('\\');
        subfolderPaths.append(child);
        auto inner = entries.SearchCurrentFolder(kEveryName, SearchHint::FoldersOnly);
        if (inner.ok())
            CollectFrom(*inner.value(), child, subfolderPaths);
    } while (entries.Next());
}

}  // namespace

bool CollectSubfolders(IFileSystem& fileSystem, const QString& folder, QStringList& subfolderPaths)
{
    auto search = fileSystem.FindFirst(folder + kEveryName, SearchHint::FoldersOnly);
    if (!search.ok())
        return false;
    CollectFrom(*search.value(), folder, subfolderPaths);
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

void AddSubfolderEntries(IFileSystem& fileSystem, const QString& base, CatalogLists& catalog)
{
    catalog.subfolderPaths.clear();
    if (!CollectSubfolders(fileSystem, base, catalog.subfolderPaths))
        return;

    QStringList paths;
    QStringList names;
    paths.reserve(catalog.subfolderPaths.size());
    names.reserve(catalog.subfolderPaths.size());
    for (const QString& path : std::as_const(catalog.subfolderPaths)) {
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

    catalog.paths.reserve(catalog.paths.size() + paths.size());
    catalog.names.reserve(catalog.names.size() + names.size());
    for (const qsizetype index : order) {
        catalog.paths.append(paths[index]);
        catalog.names.append(names[index]);
    }
}
