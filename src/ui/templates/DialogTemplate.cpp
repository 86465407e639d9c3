// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/templates/DialogTemplate.h"

#include "ui/templates/ControlIds.h"

#include <QCoreApplication>
#include <QWidget>

#include <array>

namespace {

constexpr std::array kMainDialogItems{
    DialogItem{ControlId::None, DialogItemKind::Label, QT_TRANSLATE_NOOP("Dialog", "Folder:"), QRect(5, 4, 24, 8)},
    DialogItem{ControlId::FolderBox, DialogItemKind::DropDownList, "", QRect(31, 2, 104, 100)},
    DialogItem{ControlId::None, DialogItemKind::Label, QT_TRANSLATE_NOOP("Dialog", "Path:"), QRect(5, 18, 18, 8)},
    DialogItem{ControlId::PathBox, DialogItemKind::ReadOnlyEdit, "", QRect(31, 16, 104, 12)},
    DialogItem{ControlId::FileList, DialogItemKind::FileList, "", QRect(5, 30, 130, 72)},
};

constexpr std::array kRenameFileItems{
    DialogItem{ControlId::NewName, DialogItemKind::Edit, "", QRect(53, 18, 76, 12)},
    DialogItem{ControlId::Ok, DialogItemKind::PushButton, QT_TRANSLATE_NOOP("Dialog", "OK"), QRect(3, 33, 61, 14)},
    DialogItem{ControlId::Cancel, DialogItemKind::PushButton, QT_TRANSLATE_NOOP("Dialog", "Cancel"), QRect(68, 33, 61, 14)},
    DialogItem{ControlId::OldName, DialogItemKind::ReadOnlyEdit, "", QRect(53, 3, 76, 12)},
    DialogItem{ControlId::None, DialogItemKind::Label, QT_TRANSLATE_NOOP("Dialog", "Old Filename:"), QRect(3, 5, 48, 8), ControlId::OldName},
    DialogItem{ControlId::None, DialogItemKind::Label, QT_TRANSLATE_NOOP("Dialog", "New Filename:"), QRect(3, 20, 48, 8), ControlId::NewName},
};

constexpr std::array kRenameFolderItems{
    DialogItem{ControlId::NewName, DialogItemKind::Edit, "", QRect(45, 18, 84, 12)},
    DialogItem{ControlId::Ok, DialogItemKind::PushButton, QT_TRANSLATE_NOOP("Dialog", "OK"), QRect(3, 33, 61, 14)},
    DialogItem{ControlId::Cancel, DialogItemKind::PushButton, QT_TRANSLATE_NOOP("Dialog", "Cancel"), QRect(68, 33, 61, 14)},
    DialogItem{ControlId::OldName, DialogItemKind::ReadOnlyEdit, "", QRect(45, 3, 84, 12)},
    DialogItem{ControlId::None, DialogItemKind::Label, QT_TRANSLATE_NOOP("Dialog", "Old Name:"), QRect(3, 5, 48, 8), ControlId::OldName},
    DialogItem{ControlId::None, DialogItemKind::Label, QT_TRANSLATE_NOOP("Dialog", "New Name:"), QRect(3, 20, 38, 8), ControlId::NewName},
};

constexpr std::array kNewFolderItems{
    DialogItem{ControlId::Ok, DialogItemKind::PushButton, QT_TRANSLATE_NOOP("Dialog", "OK"), QRect(3, 19, 61, 14)},
    DialogItem{ControlId::Cancel, DialogItemKind::PushButton, QT_TRANSLATE_NOOP("Dialog", "Cancel"), QRect(68, 19, 61, 14)},
    DialogItem{ControlId::FolderName, DialogItemKind::Edit, "", QRect(45, 3, 84, 12)},
    DialogItem{ControlId::None, DialogItemKind::Label, QT_TRANSLATE_NOOP("Dialog", "Foldername:"), QRect(3, 5, 41, 8), ControlId::FolderName},
};

constexpr std::array kQuickViewItems{
    DialogItem{ControlId::ViewText, DialogItemKind::TextView, "", QRect(0, 0, 105, 80)},
};

}  // namespace

const DialogTemplate& RenameFileDialogTemplate()
{
    static const DialogTemplate dialog{130, QT_TRANSLATE_NOOP("Dialog", "Rename File"), "System", 8, QSize(132, 51), kRenameFileItems};
    return dialog;
}

const DialogTemplate& RenameFolderDialogTemplate()
{
    static const DialogTemplate dialog{135, QT_TRANSLATE_NOOP("Dialog", "Rename Folder"), "System", 8, QSize(132, 51), kRenameFolderItems};
    return dialog;
}

const DialogTemplate& NewFolderDialogTemplate()
{
    static const DialogTemplate dialog{132, QT_TRANSLATE_NOOP("Dialog", "Create Folder"), "System", 8, QSize(132, 36), kNewFolderItems};
    return dialog;
}

const DialogTemplate& QuickViewDialogTemplate()
{
    static const DialogTemplate dialog{134, QT_TRANSLATE_NOOP("Dialog", "Quick View"), "System", 8, QSize(105, 79), kQuickViewItems};
    return dialog;
}

const DialogTemplate& MainDialogTemplate()
{
    static const DialogTemplate mainDialog{102, QT_TRANSLATE_NOOP("Dialog", "Korvel"), "System", 8, QSize(139, 106),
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
