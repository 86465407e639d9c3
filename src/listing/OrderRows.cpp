#include "listing/OrderRows.h"

#include "listing/FoldedNames.h"

#include <algorithm>
#include <vector>

namespace {

enum class RowKind { Folder, File };

// A row with the beginning of its folded name, so that most comparisons of the sort need not
// look at the name itself.
struct KeyedRow {
    quint64 key;
    quint32 row;
};

// Appends the rows of one kind ascending by name without regard to case; among equal names
// the later row first, which is where inserting each row in front of the first name not less
// than its own leaves it.
void AppendSorted(const QStringList& names, const QStringList& sizes, const FoldedNames& folded, RowKind kind,
                  RowOrder& order)
{
    std::vector<KeyedRow> rows;
    for (qsizetype row = 0; row < names.size(); ++row) {
        if (IsFolderRow(sizes[row]) == (kind == RowKind::Folder))
            rows.push_back({folded.Key(static_cast<quint32>(row)), static_cast<quint32>(row)});
    }
    std::sort(rows.begin(), rows.end(), [&folded](const KeyedRow& a, const KeyedRow& b) {
        if (a.key != b.key)
            return a.key < b.key;
        const int comparison = folded[a.row].compare(folded[b.row]);
        return comparison != 0 ? comparison < 0 : a.row > b.row;
    });
    for (const KeyedRow& row : rows)
        order.push_back(row.row);
}

}  // namespace

RowOrder OrderOfRows(const QStringList& names, const QStringList& sizes, FolderRows folderRows)
{
    RowOrder order;
    if (names.size() != sizes.size())
        return order;
    order.reserve(static_cast<size_t>(names.size()));
    const FoldedNames folded(names);
    if (folderRows == FolderRows::Show)
        AppendSorted(names, sizes, folded, RowKind::Folder, order);
    AppendSorted(names, sizes, folded, RowKind::File, order);
    return order;
}

OrderedRows OrderRows(const QStringList& names, const QStringList& sizes, FolderRows folderRows)
{
    const RowOrder order = OrderOfRows(names, sizes, folderRows);
    OrderedRows ordered;
    ordered.names.reserve(static_cast<qsizetype>(order.size()));
    ordered.sizes.reserve(static_cast<qsizetype>(order.size()));
    for (const quint32 row : order) {
        ordered.names.append(names[row]);
        ordered.sizes.append(sizes[row]);
    }
    return ordered;
}
