#include "ui/dialogs/CRenameFolderDlg.h"

#include "ui/templates/ControlIds.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/TemplateDialog.h"

#include <QLineEdit>

CRenameFolderDlg::CRenameFolderDlg(ISoftKeyboard& keyboard, QWidget* parent)
    : QDialog(parent), m_keyboard(keyboard)
{
    BuildFromTemplate(*this, RenameFolderDialogTemplate());
    KeepAtTemplateSize(*this, RenameFolderDialogTemplate());
    DoDataExchange();
}

void CRenameFolderDlg::DoDataExchange()
{
    m_newNameEdit = qobject_cast<QLineEdit*>(ControlById(*this, ControlId::NewName));
}

void CRenameFolderDlg::setVisible(bool visible)
{
    m_setUp.SetVisible(*this, visible, [this] { OnInitDialog(); });
}

void CRenameFolderDlg::OnInitDialog()
{
    qobject_cast<QLineEdit*>(ControlById(*this, ControlId::OldName))->setText(m_oldName);
    FocusNameBox(*m_newNameEdit, m_keyboard);
}

void CRenameFolderDlg::done(int result)
{
    m_newName = m_newNameEdit->text().trimmed();
    QDialog::done(result);
}
