// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

inline constexpr int kHexDumpBytesPerLine = 8;

// One line of the hexadecimal dump without its line end: "0x", the offset of its first byte
// in eight or more uppercase hexadecimal digits, a space, then each byte as two uppercase
// digits followed by a space.
QString HexDumpLine(qint64 offset, QByteArrayView bytes);
