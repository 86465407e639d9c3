#include "listing/FoldedNames.h"

#include "platform/NoCase.h"

#include <algorithm>

FoldedNames::FoldedNames(const QStringList& names)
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

    if (names.isEmpty())
        return;
    const std::u16string_view first = (*this)[0];
    m_shared = first.size();
    for (quint32 row = 1; row < static_cast<quint32>(names.size()) && m_shared > 0; ++row) {
        const std::u16string_view name = (*this)[row];
        const auto limit = std::min(m_shared, name.size());
        m_shared = static_cast<size_t>(std::mismatch(first.begin(), first.begin() + limit, name.begin()).first
                                       - first.begin());
    }
}

quint64 FoldedNames::Key(quint32 row) const
{
    const std::u16string_view name = (*this)[row];
    quint64 key = 0;
    for (size_t i = m_shared; i < m_shared + 4; ++i)
        key = (key << 16) | (i < name.size() ? name[i] : 0u);
    return key;
}
