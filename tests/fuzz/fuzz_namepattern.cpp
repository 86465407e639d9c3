// SPDX-License-Identifier: GPL-3.0-or-later
// The device's name matching against a plain reference: every cell of the table of pattern
// prefixes and name suffixes, without the matcher's shortcuts. Any difference is a finding.
#include "FuzzCheck.h"
#include "FuzzText.h"

#include "platform/devicefs/NamePattern.h"

#include <QChar>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

char16_t ReferenceFold(char16_t unit)
{
    const char32_t lower = QChar::toLower(char32_t(unit));
    return lower > 0xFFFF ? unit : char16_t(lower);
}

// matches[i][j]: pattern from i on matches name from j on.
bool ReferenceMatches(const QString& pattern, const QString& name)
{
    if (pattern == u"*.*")
        return true;
    const qsizetype pn = pattern.size();
    const qsizetype nn = name.size();
    std::vector<std::vector<bool>> matches(size_t(pn + 1), std::vector<bool>(size_t(nn + 1), false));
    matches[pn][nn] = true;
    for (qsizetype i = pn - 1; i >= 0; --i) {
        const char16_t p = pattern[i].unicode();
        for (qsizetype j = nn; j >= 0; --j) {
            if (p == u'*')
                matches[i][j] = matches[i + 1][j] || (j < nn && matches[i][j + 1]);
            else if (j < nn && (p == u'?' || ReferenceFold(p) == ReferenceFold(name[j].unicode())))
                matches[i][j] = matches[i + 1][j + 1];
        }
    }
    return matches[0][0];
}

}  // namespace

// The pattern, then a NUL, then the name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzText(data, size);
    const qsizetype split = text.indexOf(QChar(0));
    if (split < 0)
        return 0;
    const QString pattern = text.left(split);
    const QString name = text.mid(split + 1);
    const NamePattern matcher(pattern);
    FUZZ_CHECK(matcher.Matches(name) == ReferenceMatches(pattern, name));
    FUZZ_CHECK(matcher.IsLiteral() == (!pattern.contains(u'*') && !pattern.contains(u'?')));
    return 0;
}
