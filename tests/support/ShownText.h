// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;

// The characters a person sees: blanks, line breaks and invisible format marks left out.
QString VisibleCharacters(const QString& text);

// How the label's text, laid out in the label's font in the room inside its margins, at blanks
// and inside a word wider than a line, leaves that room; empty when every line fits.
QString LinesOutside(const QLabel& label);
