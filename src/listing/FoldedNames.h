#pragma once

#include <QStringList>

#include <string_view>
#include <vector>

// Every name of a listing folded to the case-blind comparison's units once, side by side in
// one buffer: comparing two folded names unit by unit is that comparison itself, and a sort
// compares each name many times.
class FoldedNames {
public:
    explicit FoldedNames(const QStringList& names);

    std::u16string_view operator[](quint32 row) const
    {
        return {m_units.data() + m_starts[row], m_starts[row + 1] - m_starts[row]};
    }

    // Four units of the row's folded name after the beginning all names share, the first the
    // highest, a missing unit as zero: a lesser key means a lesser name, an equal key tells
    // nothing. The names of a large folder tend to share a long beginning.
    quint64 Key(quint32 row) const;

private:
    std::vector<char16_t> m_units;
    std::vector<size_t> m_starts;
    size_t m_shared = 0;
};
