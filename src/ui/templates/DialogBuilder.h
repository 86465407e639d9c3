// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct DialogTemplate;
class DialogUnits;
class QWidget;

// Creates a template's controls inside parent at their template places, each carrying its
// id; a label names the control that follows it, for screen readers too.
void BuildDialogControls(const DialogTemplate& dialog, const DialogUnits& units, QWidget& parent);
