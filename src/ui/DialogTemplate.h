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
};

// One control of a dialog template; geometry in dialog units.
struct DialogItem {
    int id;
    DialogItemKind kind;
    const char* text;
    QRect units;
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

// The control below root that carries this id, or nullptr.
QWidget* ControlById(const QWidget& root, int id);
