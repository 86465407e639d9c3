#include "listing/NameKeys.h"

#include "platform/NoCase.h"

NameKeys::NameKeys(const QStringList& names)
{
    if (names.isEmpty())
        return;
    const QString& first = names.first();
    m_shared = first.size();
    for (const QString& name : names) {
        qsizetype i = 0;
        const qsizetype limit = std::min(m_shared, name.size());
        while (i < limit && (name[i] == first[i] || NoCase::FoldUnit(name[i].unicode()) == NoCase::FoldUnit(first[i].unicode())))
            ++i;
        m_shared = i;
    }
}

quint64 NameKeys::Key(const QString& name) const
{
    quint64 key = 0;
    for (qsizetype i = m_shared; i < m_shared + 4; ++i)
        key = (key << 16) | (i < name.size() ? NoCase::FoldUnit(name[i].unicode()) : 0u);
    return key;
}
