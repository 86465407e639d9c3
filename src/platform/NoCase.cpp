// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NoCase.h"

#include <QChar>

#include <algorithm>
#include <cstring>

namespace NoCase {

namespace {
// The common beginning of two names is skipped this many units at a time.
constexpr qsizetype kUnitsAtOnce = 4;
}  // namespace

char16_t FoldBeyondAscii(char16_t unit)
{
    // A unit whose lower case lies outside the BMP (none do today) stays as it is.
    const char32_t lower = QChar::toLower(static_cast<char32_t>(unit));
    return lower <= 0xFFFF ? static_cast<char16_t>(lower) : unit;
}

QString Fold(const QString& text)
{
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        folded[i] = QChar(FoldUnit(text[i].unicode()));
    return folded;
}

int Compare(const QString& a, const QString& b)
{
    // Folding leaves equal units equal, so only differing ones are folded: the names of a
    // large folder tend to share long beginnings.
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i + kUnitsAtOnce <= common; i += kUnitsAtOnce) {
        if (std::memcmp(x + i, y + i, kUnitsAtOnce * sizeof(QChar)) != 0)
            break;
    }
    for (; i < common; ++i) {
        if (x[i] == y[i])
            continue;
        const char16_t foldedX = FoldUnit(x[i].unicode());
        const char16_t foldedY = FoldUnit(y[i].unicode());
        if (foldedX != foldedY)
            return foldedX < foldedY ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool Equal(const QString& a, const QString& b)
{
    return a.size() == b.size() && Compare(a, b) == 0;
}

}  // namespace NoCase
