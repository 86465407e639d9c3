// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/templates/TemplateDialog.h"

#include <QDialog>
#include <QString>

class IMessageBox;
class ISoftKeyboard;

// The Create Folder dialog (132): one box for the new folder's name. OK refuses an empty
// name and keeps the dialog open; once accepted, m_name holds the name without white space
// at its ends.
class CNewFolderDlg : public QDialog {
    Q_OBJECT

public:
    // screenScale: the device screen's width factor, which the dialog units follow.
    CNewFolderDlg(ISoftKeyboard& keyboard, IMessageBox& messageBox, double screenScale, QWidget* parent = nullptr);

    QString m_name;

    void accept() override;
    // Initialises the dialog once it is up: after the base class has chosen its focus.
    void setVisible(bool visible) override;

private:
    void OnInitDialog();

    ISoftKeyboard& m_keyboard;
    IMessageBox& m_messageBox;
    SetUpOnceShown m_setUp;
};
