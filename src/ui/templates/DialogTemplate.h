// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <span>

class QWidget;

enum class DialogItemKind {
    Label,          // static text
    DropDownList,   // choice only, no typing, lines kept in the order they were added
    ReadOnlyEdit,   // single line, bordered, scrolls horizontally
    FileList,       // report-mode list view
    Edit,           // single line, bordered, scrolls horizontally
    PushButton,     // id 1 is the dialog's OK, id 2 its Cancel
    TextView,       // the viewer's read-only, multi-line text, both scroll bars, no wrapping
};

// One control of a dialog template; geometry in dialog units.
struct DialogItem {
    int id;
    DialogItemKind kind;
    const char* text;
    QRect units;
    // For a label: the id of the control it names. Without one it names the next control.
    int labelFor = -1;
};

struct DialogTemplate {
    int id;
    const char* caption;
    const char* fontFace;
    int fontPointSize;
    QSize units;
    std::span<const DialogItem> items;
};

// Dialog 102, the main window.
const DialogTemplate& MainDialogTemplate();
// Dialogs 130 "Rename File", 135 "Rename Folder", 132 "Create Folder", 134 "Quick View".
const DialogTemplate& RenameFileDialogTemplate();
const DialogTemplate& RenameFolderDialogTemplate();
const DialogTemplate& NewFolderDialogTemplate();
const DialogTemplate& QuickViewDialogTemplate();

// The control below root that carries this id, or nullptr.
QWidget* ControlById(const QWidget& root, int id);
