// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/CRenameFolderDlg.h"

#include "ui/dialogs/RenameDialogs.h"
#include "ui/templates/DialogTemplate.h"

#include <QLineEdit>

CRenameFolderDlg::CRenameFolderDlg(ISoftKeyboard& keyboard, double screenScale, QWidget* parent)
    : QDialog(parent), m_keyboard(keyboard)
{
    m_newNameEdit = &BuildRenameDialog(*this, RenameFolderDialogTemplate(), screenScale);
}

void CRenameFolderDlg::setVisible(bool visible)
{
    m_setUp.SetVisible(*this, visible,
                       [this] { ShowRenameNames(*this, m_oldName, QString(), *m_newNameEdit, m_keyboard); });
}

void CRenameFolderDlg::done(int result)
{
    m_newName = m_newNameEdit->text().trimmed();
    QDialog::done(result);
}
