// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A host file's bytes as a test checks them, or "<unreadable>" so that a comparison says so.
QByteArray ReadAll(const QString& path);
// Writes a host file whole; false when any byte did not go.
bool Write(const QString& path, const QByteArray& bytes);
