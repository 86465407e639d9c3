// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Installs Korvel's translation for the user's language, and Qt's own for its standard
// buttons, where they exist; with none, the texts stay English.
void LoadTranslations(QCoreApplication& app);
