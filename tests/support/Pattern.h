// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Content for a file whose bytes a test checks afterwards: no byte equals its neighbour, and
// two seeds give different bytes at every offset.
QByteArray Pattern(qint64 size, char seed);
