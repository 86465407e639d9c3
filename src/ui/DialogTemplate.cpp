#include "ui/DialogTemplate.h"

#include "ui/ControlIds.h"

#include <QWidget>

#include <array>

namespace {

constexpr std::array kMainDialogItems{
    DialogItem{ControlId::None, DialogItemKind::Label, "Folder:", QRect(5, 4, 24, 8)},
    DialogItem{ControlId::FolderBox, DialogItemKind::DropDownList, "", QRect(31, 2, 104, 100)},
    DialogItem{ControlId::None, DialogItemKind::Label, "Path:", QRect(5, 18, 18, 8)},
    DialogItem{ControlId::PathBox, DialogItemKind::ReadOnlyEdit, "", QRect(31, 16, 104, 12)},
    DialogItem{ControlId::FileList, DialogItemKind::FileList, "", QRect(5, 30, 130, 72)},
};

}  // namespace

const DialogTemplate& MainDialogTemplate()
{
    static const DialogTemplate mainDialog{102, "Korvel", "System", 8, QSize(139, 106),
                                           kMainDialogItems};
    return mainDialog;
}

QWidget* ControlById(const QWidget& root, int id)
{
    const auto children = root.findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QVariant value = child->property(kControlIdProperty);
        if (value.isValid() && value.toInt() == id)
            return child;
    }
    return nullptr;
}
