// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/CRenameFileDlg.h"

#include "base/ExtensionDot.h"
#include "ui/dialogs/RenameDialogs.h"
#include "ui/templates/DialogTemplate.h"

#include <QLineEdit>

CRenameFileDlg::CRenameFileDlg(ISoftKeyboard& keyboard, double screenScale, QWidget* parent)
    : QDialog(parent), m_keyboard(keyboard)
{
    m_newNameEdit = &BuildRenameDialog(*this, RenameFileDialogTemplate(), screenScale);
}

void CRenameFileDlg::setVisible(bool visible)
{
    m_setUp.SetVisible(*this, visible, [this] {
        // What the person types goes in front of the kept extension.
        const qsizetype dot = ExtensionDot(m_oldName);
        ShowRenameNames(*this, m_oldName, dot < 0 ? QString() : m_oldName.mid(dot), *m_newNameEdit, m_keyboard);
    });
}

void CRenameFileDlg::done(int result)
{
    m_newName = m_newNameEdit->text().trimmed();
    QDialog::done(result);
}
