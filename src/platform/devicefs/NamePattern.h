// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The device's name matching: the whole name, without regard to case, "*" for any run of
// characters (none included), "?" for exactly one; "*.*" matches every name.
class NamePattern {
public:
    explicit NamePattern(const QString& pattern);

    bool Matches(const QString& name) const;
    // No wildcard: the pattern names one entry.
    bool IsLiteral() const { return m_literal; }

private:
    QString m_folded;
    bool m_everything = false;
    bool m_literal = false;
    bool m_suffixOnly = false;  // "*" and then no wildcard
};
