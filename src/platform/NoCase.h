// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The device's comparison "without regard to case": every UTF-16 code unit is folded to
// lower case on its own and the folded units are compared as unsigned 16-bit values. One
// helper for the whole program, because QString's case-insensitive compare folds differently.
namespace NoCase {

char16_t FoldBeyondAscii(char16_t unit);

// Inline for ASCII, since searches and sorts fold every unit they read.
inline char16_t FoldUnit(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    return FoldBeyondAscii(unit);
}
QString Fold(const QString& text);

// Negative, zero or positive; a text that ends first is the lesser.
int Compare(const QString& a, const QString& b);
bool Equal(const QString& a, const QString& b);

}  // namespace NoCase
