// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/RenameDialogs.h"

#include "platform/VisibleText.h"

#include "ui/templates/ControlIds.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/TemplateDialog.h"

#include <QDialog>
#include <QLineEdit>

QLineEdit& BuildRenameDialog(QDialog& dialog, const DialogTemplate& dialogTemplate, double screenScale)
{
    BuildFromTemplate(dialog, dialogTemplate, screenScale);
    KeepAtTemplateSize(dialog, dialogTemplate, screenScale);
    return *qobject_cast<QLineEdit*>(ControlById(dialog, ControlId::NewName));
}

void ShowRenameNames(QDialog& dialog, const QString& oldName, const QString& newNameStart,
                     QLineEdit& newNameBox, ISoftKeyboard& keyboard)
{
    // The old name is only read; the new one is the person's to edit, as it is spelled.
    auto* oldNameBox = qobject_cast<QLineEdit*>(ControlById(dialog, ControlId::OldName));
    oldNameBox->setText(VisibleText(oldName));
    // The device's box shows the start of a name too long for it; a line edit, its end.
    oldNameBox->home(false);
    newNameBox.setText(newNameStart);
    FocusNameBox(newNameBox, keyboard);
}
