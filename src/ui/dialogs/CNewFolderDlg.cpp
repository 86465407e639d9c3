// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/CNewFolderDlg.h"

#include "base/Questions.h"
#include "platform/IMessageBox.h"
#include "ui/templates/ControlIds.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/TemplateDialog.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

QLineEdit& NameBox(const QDialog& dialog)
{
    return *qobject_cast<QLineEdit*>(ControlById(dialog, ControlId::FolderName));
}

}  // namespace

CNewFolderDlg::CNewFolderDlg(ISoftKeyboard& keyboard, IMessageBox& messageBox, double screenScale, QWidget* parent)
    : QDialog(parent), m_keyboard(keyboard), m_messageBox(messageBox)
{
    BuildFromTemplate(*this, NewFolderDialogTemplate(), screenScale);
    KeepAtTemplateSize(*this, NewFolderDialogTemplate(), screenScale);
}

void CNewFolderDlg::setVisible(bool visible)
{
    m_setUp.SetVisible(*this, visible, [this] { OnInitDialog(); });
}

void CNewFolderDlg::OnInitDialog()
{
    FocusNameBox(NameBox(*this), m_keyboard);
}

void CNewFolderDlg::accept()
{
    m_name = NameBox(*this).text().trimmed();
    if (m_name.isEmpty()) {
        TellFailure(m_messageBox, QCoreApplication::translate("Message", "Please enter a name for the new folder."));
        return;
    }
    QDialog::accept();
}
