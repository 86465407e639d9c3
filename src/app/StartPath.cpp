// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartPath.h"

#include "platform/NoCase.h"

namespace {

const QString kSwitch = QStringLiteral("-p ");
constexpr QChar kQuote = u'"';
constexpr QChar kBackslash = u'\\';

}  // namespace

std::optional<QString> ReadStartPath(const QString& argumentText)
{
    if (argumentText.isEmpty())
        return std::nullopt;
    // Lower case first, so "-P" is the switch too; later comparisons of paths ignore case.
    QString text = NoCase::Fold(argumentText);
    if (!text.startsWith(kSwitch))
        return std::nullopt;
    text.remove(kSwitch);
    if (text.size() < 2 || text.front() != kQuote || text.lastIndexOf(kQuote) != text.size() - 1)
        return std::nullopt;
    const QString path = text.mid(1, text.size() - 2);
    if (path.contains(kQuote) || !path.endsWith(kBackslash))
        return std::nullopt;
    return path;
}
