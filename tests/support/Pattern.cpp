// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pattern.h"

QByteArray Pattern(qint64 size, char seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[i] = char(seed + i * 7);
    return data;
}
