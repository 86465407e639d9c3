// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/PickerFolderContents.h"

#include "platform/IFileSystem.h"
#include "platform/NoCase.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

enum class Kind { Folders, Files };

QStringList Collect(IFileSystem& fileSystem, const QString& pattern, Kind kind)
{
    QStringList names;
    auto search = fileSystem.FindFirst(pattern, kind == Kind::Folders ? SearchHint::FoldersOnly : SearchHint::Any);
    if (!search)
        return names;
    IDirectorySearch& entries = *search.value();
    do {
        const FindEntry& entry = entries.Current();
        if (entry.isFolder == (kind == Kind::Folders))
            names.append(entry.name);
    } while (entries.Next());
    return names;
}

// Each name is folded once, not at every comparison.
void SortIgnoringCase(QStringList& names)
{
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (QString& name : names)
        keyed.emplace_back(NoCase::Fold(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    names.reserve(static_cast<qsizetype>(keyed.size()));
    for (auto& [folded, name] : keyed)
        names.append(std::move(name));
}

}  // namespace

PickerFolderContents ReadPickerFolder(IFileSystem& fileSystem, const QString& folder, const QString& pattern)
{
    PickerFolderContents contents{Collect(fileSystem, folder + QStringLiteral("*"), Kind::Folders),
                                  Collect(fileSystem, folder + pattern, Kind::Files)};
    SortIgnoringCase(contents.folders);
    SortIgnoringCase(contents.files);
    return contents;
}
