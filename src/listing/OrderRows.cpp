#include "listing/OrderRows.h"

#include "platform/NoCase.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

enum class RowKind { Folder, File };

// Every name of one kind folded once into one buffer: comparing folded units then gives
// NoCase::Compare's order, and the sort of a large folder reads memory in one place
// instead of folding both names at every comparison.
class FoldedNames {
public:
    void Add(const QString& name, qsizetype row)
    {
        const qsizetype offset = static_cast<qsizetype>(m_units.size());
        for (const QChar unit : name)
            m_units.push_back(NoCase::FoldUnit(unit.unicode()));
        m_keys.push_back({offset, name.size(), row});
    }

    // Ascending by folded name; among equal names the later row first, which is where
    // inserting each row in front of the first name not less than its own leaves it.
    std::vector<qsizetype> SortedRows()
    {
        std::sort(m_keys.begin(), m_keys.end(), [this](const Key& a, const Key& b) {
            const int order = View(a).compare(View(b));
            return order != 0 ? order < 0 : a.row > b.row;
        });
        std::vector<qsizetype> rows;
        rows.reserve(m_keys.size());
        for (const Key& key : m_keys)
            rows.push_back(key.row);
        return rows;
    }

private:
    struct Key {
        qsizetype offset;
        qsizetype length;
        qsizetype row;
    };

    std::u16string_view View(const Key& key) const
    {
        return std::u16string_view(m_units.data() + key.offset, static_cast<size_t>(key.length));
    }

    std::vector<char16_t> m_units;
    std::vector<Key> m_keys;
};

std::vector<qsizetype> SortedRows(const QStringList& names, const QStringList& sizes, RowKind kind)
{
    FoldedNames folded;
    for (qsizetype row = 0; row < names.size(); ++row) {
        if (IsFolderRow(sizes[row]) == (kind == RowKind::Folder))
            folded.Add(names[row], row);
    }
    return folded.SortedRows();
}

void AppendRows(const QStringList& names, const QStringList& sizes, const std::vector<qsizetype>& rows,
                OrderedRows& ordered)
{
    for (const qsizetype row : rows) {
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
        AppendRows(names, sizes, SortedRows(names, sizes, RowKind::Folder), ordered);
    AppendRows(names, sizes, SortedRows(names, sizes, RowKind::File), ordered);
    return ordered;
}
