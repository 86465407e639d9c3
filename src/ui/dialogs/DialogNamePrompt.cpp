// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/DialogNamePrompt.h"

#include "platform/IScreen.h"
#include "platform/OwnerActivation.h"
#include "platform/WidthFactor.h"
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

DialogNamePrompt::DialogNamePrompt(ISoftKeyboard& keyboard, IMessageBox& messageBox, const IScreen& screen)
    : m_keyboard(keyboard), m_messageBox(messageBox), m_screen(screen)
{
}

std::optional<QString> DialogNamePrompt::AskName(const NameRequest& request)
{
    const double scale = WidthFactorFor(m_screen.Size());
    switch (request.dialog) {
    case NameDialog::RenameFile: {
        CRenameFileDlg dialog(m_keyboard, scale, request.owner);
        return AskRename(dialog, request.oldName);
    }
    case NameDialog::RenameFolder: {
        CRenameFolderDlg dialog(m_keyboard, scale, request.owner);
        return AskRename(dialog, request.oldName);
    }
    case NameDialog::NewFolder: {
        CNewFolderDlg dialog(m_keyboard, m_messageBox, scale, request.owner);
        if (ExecOverOwner(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.m_name;
    }
    }
    return std::nullopt;
}
