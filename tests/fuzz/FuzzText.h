// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Fuzz bytes as text. UTF-8 lets the fuzzer find names and separators quickly; UTF-16 (chosen
// by an odd first byte) reaches what UTF-8 cannot carry: lone surrogates, any code unit.
inline QString FuzzText(const uint8_t* data, size_t size)
{
    if (size == 0)
        return {};
    const char* rest = reinterpret_cast<const char*>(data + 1);
    if (data[0] % 2 == 0)
        return QString::fromUtf8(rest, qsizetype(size - 1));
    return QString(reinterpret_cast<const QChar*>(rest), qsizetype((size - 1) / 2));
}
