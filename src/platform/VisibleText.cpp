// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VisibleText.h"

namespace {

bool IsHiddenLayoutControl(char16_t unit)
{
    switch (unit) {
    case 0x0085:  // next line
    case 0x061C:  // Arabic letter mark
    case 0x200E:  // left-to-right mark
    case 0x200F:  // right-to-left mark
    case 0x2028:  // line separator
    case 0x2029:  // paragraph separator
        return true;
    default:
        return (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
    }
}

}  // namespace

QString VisibleText(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && !IsHiddenLayoutControl(text[first].unicode()))
        ++first;
    if (first == text.size())
        return text;
    QString shown = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (IsHiddenLayoutControl(unit))
            shown += QStringLiteral("<U+") + QString::number(unit, 16).toUpper().rightJustified(4, u'0') + u'>';
        else
            shown += text[i];
    }
    return shown;
}
