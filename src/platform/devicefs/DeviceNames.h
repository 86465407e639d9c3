// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// What the device can spell in a name, and how a device name is kept on the host.
namespace DeviceNames {

// A character no device name holds: < > : " / \ | ? * and the control characters.
bool IsRefusedCharacter(char16_t unit);

// A name the device can hold: not empty, not "." or "..", no refused character, whole
// UTF-16 (no lone surrogate).
bool IsValidName(const QString& name);

// The device name of a host entry, or false when the device cannot spell it (bytes that are
// not UTF-8, or a name that is not a valid device name). Every character is kept, a leading
// U+FEFF too, so that ToHost gives back exactly the same bytes.
bool FromHost(const char* bytes, qsizetype length, QString& name);

QByteArray ToHost(const QString& name);

// Host bytes (a name or a relative path) as a message shows them: what FromHost would spell,
// with any bytes that are not UTF-8 shown as replacement characters.
QString Shown(QByteArrayView host);

}  // namespace DeviceNames
