// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/NameKeys.h"

#include "platform/NoCase.h"

#include <algorithm>

qsizetype NameKeys::SharedLength(const QStringList& names)
{
    if (names.isEmpty())
        return 0;
    const QString& first = names.first();
    qsizetype shared = first.size();
    for (const QString& name : names) {
        qsizetype i = 0;
        const qsizetype limit = std::min(shared, name.size());
        while (i < limit && (name[i] == first[i] || NoCase::FoldUnit(name[i].unicode()) == NoCase::FoldUnit(first[i].unicode())))
            ++i;
        shared = i;
    }
    return shared;
}

quint64 NameKeys::Key(const QString& name, qsizetype from)
{
    quint64 key = 0;
    for (qsizetype i = from; i < from + kUnits; ++i)
        key = (key << 16) | (i < name.size() ? NoCase::FoldUnit(name[i].unicode()) : 0u);
    return key;
}
