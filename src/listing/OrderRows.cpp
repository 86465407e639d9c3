// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/OrderRows.h"

#include "listing/NameKeys.h"
#include "platform/NoCase.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

enum class RowKind { Folder, File };

// A row with the key of its name, so that most rows are placed without looking at the name.
struct KeyedRow {
    quint64 key;
    quint32 row;
    quint32 length;  // of the name, clamped
};

using KeyedRows = std::vector<KeyedRow>::iterator;

// Fewer rows than this are sorted by comparing their keys: the counts of a byte-wise pass cost
// more than the rows.
constexpr std::ptrdiff_t kFewRows = 256;

// By the keys alone: a pass for each byte of the key, but none for a byte that every key has
// alike (the high bytes of ASCII units). A comparison sort of 100,000 rows took four times as
// long.
void SortByKey(KeyedRows first, KeyedRows last, std::vector<KeyedRow>& scratch)
{
    if (last - first < kFewRows) {
        std::sort(first, last, [](const KeyedRow& a, const KeyedRow& b) { return a.key < b.key; });
        return;
    }
    constexpr int kBytes = sizeof(quint64);
    const auto size = static_cast<size_t>(last - first);
    std::array<std::array<size_t, 256>, kBytes> counts{};
    for (auto row = first; row != last; ++row) {
        for (int byte = 0; byte < kBytes; ++byte)
            ++counts[byte][(row->key >> (8 * byte)) & 0xFF];
    }
    scratch.resize(size);
    for (int byte = 0; byte < kBytes; ++byte) {
        std::array<size_t, 256>& count = counts[byte];
        if (std::find(count.begin(), count.end(), size) != count.end())
            continue;
        size_t at = 0;
        for (size_t& place : count)
            at += std::exchange(place, at);
        for (auto row = first; row != last; ++row)
            scratch[count[(row->key >> (8 * byte)) & 0xFF]++] = *row;
        std::copy(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(size), first);
    }
}

// Runs of equal keys longer than this are keyed again on the next units of their names.
constexpr std::ptrdiff_t kLongRun = 16;

// Sorts rows keyed from the place `from` on, whose names agree on every folded unit before it.
// nextKeys holds each row's key from the place after: once sorted, a name lies far from its
// neighbours in memory, and reading it to key it again cost as much as the first sort.
void SortRows(const QStringList& names, const std::vector<quint64>& nextKeys, std::vector<KeyedRow>& rows,
              qsizetype from)
{
    struct Run {
        KeyedRows first;
        KeyedRows last;
        qsizetype from;
    };
    const qsizetype firstFrom = from;
    std::vector<Run> runs{{rows.begin(), rows.end(), from}};
    std::vector<KeyedRow> scratch;
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        SortByKey(run.first, run.last, scratch);
        const qsizetype next = run.from + NameKeys::kUnits;
        for (auto first = run.first; first != run.last;) {
            const auto last = std::find_if(first, run.last, [&first](const KeyedRow& row) { return row.key != first->key; });
            const bool goesOn = std::any_of(first, last, [next](const KeyedRow& row) { return row.length > next; });
            if (last - first > kLongRun && goesOn) {
                for (auto row = first; row != last; ++row)
                    row->key = run.from == firstFrom ? nextKeys[row->row] : NameKeys::Key(names[row->row], next);
                runs.push_back({first, last, next});
            } else {
                std::sort(first, last, [&names](const KeyedRow& a, const KeyedRow& b) {
                    const int comparison = NoCase::Compare(names[a.row], names[b.row]);
                    return comparison != 0 ? comparison < 0 : a.row > b.row;
                });
            }
            first = last;
        }
    }
}

// Appends the rows of one kind ascending by name without regard to case; among equal names
// the later row first, which is where inserting each row in front of the first name not less
// than its own leaves it.
void AppendSorted(const QStringList& names, const QStringList& sizes, qsizetype shared, RowKind kind,
                  RowOrder& order)
{
    std::vector<KeyedRow> rows;
    std::vector<quint64> nextKeys(static_cast<size_t>(names.size()));
    for (qsizetype row = 0; row < names.size(); ++row) {
        if (IsFolderRow(sizes[row]) != (kind == RowKind::Folder))
            continue;
        rows.push_back({NameKeys::Key(names[row], shared), static_cast<quint32>(row),
                        static_cast<quint32>(std::min<qsizetype>(names[row].size(), UINT32_MAX))});
        nextKeys[static_cast<size_t>(row)] = NameKeys::Key(names[row], shared + NameKeys::kUnits);
    }
    SortRows(names, nextKeys, rows, shared);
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
    const qsizetype shared = NameKeys::SharedLength(names);
    if (folderRows == FolderRows::Show)
        AppendSorted(names, sizes, shared, RowKind::Folder, order);
    AppendSorted(names, sizes, shared, RowKind::File, order);
    return order;
}
