// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

struct DialogTemplate;
class QDialog;
class QLineEdit;
class ISoftKeyboard;
class QWidget;

// Gives a dialog its template's caption and font and builds its controls, with the dialog
// itself as their client area; its dialog units grow with screenScale, the device screen's
// width factor (DialogUnits).
void BuildFromTemplate(QDialog& dialog, const DialogTemplate& dialogTemplate, double screenScale);

// Keeps a small dialog at its template's size in the units it was built with and puts it at
// the top-left corner of the window that stands for the screen, not stretched over it.
void KeepAtTemplateSize(QDialog& dialog, const DialogTemplate& dialogTemplate, double screenScale);

// Focuses a name box with the caret at its start and nothing selected, and raises the soft
// keyboard, so that typing goes in front of what the box holds.
void FocusNameBox(QLineEdit& box, ISoftKeyboard& keyboard);

// A dialog's set-up that waits for the dialog to be up: it runs the first time the dialog is
// shown, after the base class has chosen its focus, so that the focus it gives stays.
class SetUpOnceShown {
public:
    // Shows or hides the dialog as its base class does, then runs setUp if this is its first
    // showing. For a dialog's setVisible override.
    void SetVisible(QDialog& dialog, bool visible, const std::function<void()>& setUp);

private:
    bool m_done = false;
};
