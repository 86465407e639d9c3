#include "listing/OrderRows.h"

#include "platform/NoCase.h"

#include <algorithm>
#include <vector>

namespace {

enum class RowKind { Folder, File };

// Positions of the rows of one kind, ascending by folded name; among equal names the later
// position first, which is where inserting each row before the first name not less than
// its own leaves it.
std::vector<qsizetype> SortedPositions(const QStringList& names, const QStringList& sizes, RowKind kind)
{
    std::vector<qsizetype> positions;
    for (qsizetype row = 0; row < names.size(); ++row) {
        if (IsFolderRow(sizes[row]) == (kind == RowKind::Folder))
            positions.push_back(row);
    }
    std::sort(positions.begin(), positions.end(), [&names](qsizetype a, qsizetype b) {
        const int order = NoCase::Compare(names[a], names[b]);
        return order != 0 ? order < 0 : a > b;
    });
    return positions;
}

void AppendRows(const QStringList& names, const QStringList& sizes,
                const std::vector<qsizetype>& positions, OrderedRows& ordered)
{
    for (const qsizetype row : positions) {
        ordered.names.append(names[row]);
        ordered.sizes.append(sizes[row]);
    }
}

}  // namespace

OrderedRows OrderRows(const QStringList& names, const QStringList& sizes, FolderRows folderRows)
{
    OrderedRows ordered;
    if (names.size() != sizes.size())
        return ordered;
    ordered.names.reserve(names.size());
    ordered.sizes.reserve(names.size());
    if (folderRows == FolderRows::Show)
        AppendRows(names, sizes, SortedPositions(names, sizes, RowKind::Folder), ordered);
    AppendRows(names, sizes, SortedPositions(names, sizes, RowKind::File), ordered);
    return ordered;
}
