#include "listing/OrderRows.h"

#include "platform/NoCase.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

enum class RowKind { Folder, File };

// Every name folded once, side by side in one buffer. Comparing folded names unit by unit is
// the case-blind comparison itself, and a sort compares each name many times: folding it on
// every comparison cost more than reading the folder.
class FoldedNames {
public:
    explicit FoldedNames(const QStringList& names)
    {
        size_t units = 0;
        for (const QString& name : names)
            units += static_cast<size_t>(name.size());
        m_units.reserve(units);
        m_starts.reserve(static_cast<size_t>(names.size()) + 1);
        for (const QString& name : names) {
            m_starts.push_back(m_units.size());
            for (const QChar unit : name)
                m_units.push_back(NoCase::FoldUnit(unit.unicode()));
        }
        m_starts.push_back(m_units.size());
    }

    std::u16string_view operator[](quint32 row) const
    {
        return {m_units.data() + m_starts[row], m_starts[row + 1] - m_starts[row]};
    }

private:
    std::vector<char16_t> m_units;
    std::vector<size_t> m_starts;
};

// Appends the rows of one kind ascending by name without regard to case; among equal names
// the later row first, which is where inserting each row in front of the first name not less
// than its own leaves it. Sorting the row numbers themselves needs no room beyond the order.
void AppendSorted(const QStringList& names, const QStringList& sizes, const FoldedNames& folded, RowKind kind,
                  RowOrder& order)
{
    const auto first = static_cast<std::ptrdiff_t>(order.size());
    for (qsizetype row = 0; row < names.size(); ++row) {
        if (IsFolderRow(sizes[row]) == (kind == RowKind::Folder))
            order.push_back(static_cast<quint32>(row));
    }
    std::sort(order.begin() + first, order.end(), [&folded](quint32 a, quint32 b) {
        const int comparison = folded[a].compare(folded[b]);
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
