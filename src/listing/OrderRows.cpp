#include "listing/OrderRows.h"

#include "listing/NameKeys.h"
#include "platform/NoCase.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

enum class RowKind { Folder, File };

// A row with the key of its name, so that most rows are placed without looking at the name.
struct KeyedRow {
    quint64 key;
    quint32 row;
};

// Stable, by the keys alone: a pass for each byte of the key, but none for a byte that every
// key has alike (the high bytes of ASCII units). A comparison sort of 100,000 rows took four
// times as long.
void SortByKey(std::vector<KeyedRow>& rows)
{
    constexpr int kBytes = sizeof(quint64);
    std::array<std::array<size_t, 256>, kBytes> counts{};
    for (const KeyedRow& row : rows) {
        for (int byte = 0; byte < kBytes; ++byte)
            ++counts[byte][(row.key >> (8 * byte)) & 0xFF];
    }
    std::vector<KeyedRow> sorted(rows.size());
    for (int byte = 0; byte < kBytes; ++byte) {
        std::array<size_t, 256>& count = counts[byte];
        if (std::find(count.begin(), count.end(), rows.size()) != count.end())
            continue;
        size_t at = 0;
        for (size_t& place : count)
            at += std::exchange(place, at);
        for (const KeyedRow& row : rows)
            sorted[count[(row.key >> (8 * byte)) & 0xFF]++] = row;
        rows.swap(sorted);
    }
}

// Appends the rows of one kind ascending by name without regard to case; among equal names
// the later row first, which is where inserting each row in front of the first name not less
// than its own leaves it.
void AppendSorted(const QStringList& names, const QStringList& sizes, const NameKeys& keys, RowKind kind,
                  RowOrder& order)
{
    std::vector<KeyedRow> rows;
    for (qsizetype row = 0; row < names.size(); ++row) {
        if (IsFolderRow(sizes[row]) == (kind == RowKind::Folder))
            rows.push_back({keys.Key(names[row]), static_cast<quint32>(row)});
    }
    SortByKey(rows);
    // Rows of equal keys, by their names.
    for (auto run = rows.begin(); run != rows.end();) {
        const auto end = std::find_if(run, rows.end(), [&run](const KeyedRow& row) { return row.key != run->key; });
        std::sort(run, end, [&names](const KeyedRow& a, const KeyedRow& b) {
            const int comparison = NoCase::Compare(names[a.row], names[b.row]);
            return comparison != 0 ? comparison < 0 : a.row > b.row;
        });
        run = end;
    }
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
    const NameKeys keys(names);
    if (folderRows == FolderRows::Show)
        AppendSorted(names, sizes, keys, RowKind::Folder, order);
    AppendSorted(names, sizes, keys, RowKind::File, order);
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
