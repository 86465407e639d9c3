#include "ui/dialogs/CRenameFileDlg.h"

#include "base/ExtensionDot.h"
#include "ui/templates/ControlIds.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/TemplateDialog.h"

#include <QLineEdit>

CRenameFileDlg::CRenameFileDlg(ISoftKeyboard& keyboard, QWidget* parent)
    : QDialog(parent), m_keyboard(keyboard)
{
    BuildFromTemplate(*this, RenameFileDialogTemplate());
    KeepAtTemplateSize(*this, RenameFileDialogTemplate());
    DoDataExchange();
}

void CRenameFileDlg::DoDataExchange()
{
    m_newNameEdit = qobject_cast<QLineEdit*>(ControlById(*this, ControlId::NewName));
}

void CRenameFileDlg::setVisible(bool visible)
{
    m_setUp.SetVisible(*this, visible, [this] { OnInitDialog(); });
}

void CRenameFileDlg::OnInitDialog()
{
    qobject_cast<QLineEdit*>(ControlById(*this, ControlId::OldName))->setText(m_oldName);
    // What the person types goes in front of the kept extension.
    const qsizetype dot = ExtensionDot(m_oldName);
    m_newNameEdit->setText(dot < 0 ? QString() : m_oldName.mid(dot));
    FocusNameBox(*m_newNameEdit, m_keyboard);
}

void CRenameFileDlg::done(int result)
{
    m_newName = m_newNameEdit->text().trimmed();
    QDialog::done(result);
}
