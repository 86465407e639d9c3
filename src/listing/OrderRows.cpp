#include "listing/OrderRows.h"

#include "platform/NoCase.h"

#include <algorithm>
#include <vector>

namespace {

enum class RowKind { Folder, File };

// Appends the rows of one kind ascending by name without regard to case; among equal names
// the later row first, which is where inserting each row in front of the first name not less
// than its own leaves it. Sorting the row numbers themselves needs no room beyond the order.
void AppendSorted(const QStringList& names, const QStringList& sizes, RowKind kind, RowOrder& order)
{
    const auto first = static_cast<std::ptrdiff_t>(order.size());
    for (qsizetype row = 0; row < names.size(); ++row) {
        if (IsFolderRow(sizes[row]) == (kind == RowKind::Folder))
            order.push_back(static_cast<quint32>(row));
    }
    std::sort(order.begin() + first, order.end(), [&names](quint32 a, quint32 b) {
        const int comparison = NoCase::Compare(names[a], names[b]);
        return comparison != 0 ? comparison < 0 : a > b;
    });
}

}  // namespace

RowOrder OrderOfRows(const QStringList& names, const QStringList& sizes, FolderRows folderRows)
{
    RowOrder order;
    if (names.size() != sizes.size())
        return order;
    order.reserve(static_cast<size_t>(names.size()));
    if (folderRows == FolderRows::Show)
        AppendSorted(names, sizes, RowKind::Folder, order);
    AppendSorted(names, sizes, RowKind::File, order);
    return order;
}
