// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/Subfolders.h"

#include "catalog/CatalogLists.h"
#include "platform/IFileSystem.h"

#include <algorithm>
#include <cstddef>
#include <memory>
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
// never end. With stillThere given, each folder is also looked up once more, beside its parent,
// after its own subfolders are walked.
void CollectFrom(IDirectorySearch& entries, const QString& folder, QStringList& subfolderPaths,
                 std::vector<bool>* stillThere, const std::stop_token& stop)
{
    do {
        const FindEntry& entry = entries.Current();
        if (entry.type != EntryKind::Folder)
            continue;
        const QString child = folder + entry.name + QLatin1Char('\\');
        subfolderPaths.append(child);
        const size_t index = stillThere ? stillThere->size() : 0;
        if (stillThere)
            stillThere->push_back(false);
        if (stop.stop_requested())
            return;
        auto inner = entries.SearchCurrentFolder(kEveryName, SearchHint::FoldersOnly);
        if (inner.ok())
            CollectFrom(*inner.value(), child, subfolderPaths, stillThere, stop);
        if (stillThere && !stop.stop_requested())
            (*stillThere)[index] = entries.CurrentAttributes().ok();
    } while (!stop.stop_requested() && entries.Next());
}

bool CollectFrom(IFileSystem& fileSystem, const QString& folder, QStringList& subfolderPaths,
                 std::vector<bool>* stillThere, const std::stop_token& stop)
{
    if (stop.stop_requested())
        return false;
    auto search = fileSystem.FindFirst(folder + kEveryName, SearchHint::FoldersOnly);
    if (!search.ok())
        return false;
    CollectFrom(*search.value(), folder, subfolderPaths, stillThere, stop);
    return true;
}

}  // namespace

bool CollectSubfolders(IFileSystem& fileSystem, const QString& folder, QStringList& subfolderPaths,
                       const std::stop_token& stop)
{
    return CollectFrom(fileSystem, folder, subfolderPaths, nullptr, stop);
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
    // Whether each subfolder still exists is asked beside its parent as the walk passes it,
    // which answers as PathExists would without resolving every path again from the root.
    std::vector<bool> stillThere;
    if (!CollectFrom(fileSystem, base, catalog.subfolderPaths, &stillThere, stop) || stop.stop_requested())
        return;

    QStringList paths;
    QStringList names;
    paths.reserve(catalog.subfolderPaths.size());
    names.reserve(catalog.subfolderPaths.size());
    for (qsizetype i = 0; i < catalog.subfolderPaths.size(); ++i) {
        if (!stillThere[static_cast<size_t>(i)])
            continue;
        const QString& path = catalog.subfolderPaths[i];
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
