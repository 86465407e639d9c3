// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/NamePattern.h"

#include "platform/NoCase.h"

NamePattern::NamePattern(const QString& pattern)
    : m_folded(NoCase::Fold(pattern)),
      m_everything(pattern == u"*.*" || pattern == u"*"),
      m_literal(!pattern.contains(u'*') && !pattern.contains(u'?'))
{
    const QString tail = m_folded.mid(1);
    m_suffixOnly = m_folded.startsWith(u'*') && !tail.contains(u'*') && !tail.contains(u'?');
}

bool NamePattern::Matches(const QString& name) const
{
    if (m_everything)
        return true;
    const QChar* p = m_folded.constData();
    const qsizetype pn = m_folded.size();
    if (m_suffixOnly) {
        // "*.jpg", "*_manila": the name's end alone decides.
        const qsizetype tail = pn - 1;
        if (name.size() < tail)
            return false;
        const QChar* n = name.constData() + (name.size() - tail);
        for (qsizetype i = 0; i < tail; ++i)
            if (p[i + 1].unicode() != NoCase::FoldUnit(n[i].unicode()))
                return false;
        return true;
    }
    // Greedy match that backtracks only to the last "*": linear for the usual patterns.
    qsizetype pi = 0;
    qsizetype ni = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (ni < name.size()) {
        if (pi < pn && p[pi] == u'*') {
            starP = pi++;
            starN = ni;
        } else if (pi < pn && (p[pi] == u'?' || p[pi].unicode() == NoCase::FoldUnit(name[ni].unicode()))) {
            ++pi;
            ++ni;
        } else if (starP >= 0) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < pn && p[pi] == u'*')
        ++pi;
    return pi == pn;
}
