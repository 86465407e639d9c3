// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/DialogNamePrompt.h"

#include "platform/OwnerActivation.h"
#include "ui/dialogs/CNewFolderDlg.h"
#include "ui/dialogs/CRenameFileDlg.h"
#include "ui/dialogs/CRenameFolderDlg.h"

namespace {

template <typename Dialog>
std::optional<QString> AskRename(Dialog& dialog, const QString& oldName)
{
    dialog.m_oldName = oldName;
    if (ExecOverOwner(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_newName;
}

}  // namespace

DialogNamePrompt::DialogNamePrompt(ISoftKeyboard& keyboard, IMessageBox& messageBox)
    : m_keyboard(keyboard), m_messageBox(messageBox)
{
}

std::optional<QString> DialogNamePrompt::AskName(const NameRequest& request)
{
    switch (request.dialog) {
    case NameDialog::RenameFile: {
        CRenameFileDlg dialog(m_keyboard, request.owner);
        return AskRename(dialog, request.oldName);
    }
    case NameDialog::RenameFolder: {
        CRenameFolderDlg dialog(m_keyboard, request.owner);
        return AskRename(dialog, request.oldName);
    }
    case NameDialog::NewFolder: {
        CNewFolderDlg dialog(m_keyboard, m_messageBox, request.owner);
        if (ExecOverOwner(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.m_name;
    }
    }
    return std::nullopt;
}
