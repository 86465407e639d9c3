// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/HexDump.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

}  // namespace

QString HexDumpLine(qint64 offset, QByteArrayView bytes)
{
    QString line = QStringLiteral("0x") +
                   QString::number(static_cast<quint64>(offset), 16).toUpper().rightJustified(8, QLatin1Char('0')) +
                   QLatin1Char(' ');
    line.reserve(line.size() + 3 * bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        line.append(QLatin1Char(kDigits[value >> 4]));
        line.append(QLatin1Char(kDigits[value & 0xF]));
        line.append(QLatin1Char(' '));
    }
    return line;
}
