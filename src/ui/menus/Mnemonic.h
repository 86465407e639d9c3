// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A menu text as a person reads it: without the '&' that marks its underlined key ("&&" stands
// for one '&'). Screen readers and the accessible names get this form.
QString WithoutMnemonic(const QString& text);
