// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/templates/TemplateDialog.h"

#include <QDialog>
#include <QString>

class ISoftKeyboard;
class QLineEdit;

// The Rename File dialog (130): the file's current name and a box for the new one, which starts
// with the old name's extension.
// m_newName holds the box's text without white space at its ends once the dialog has ended,
// after OK and Cancel alike.
class CRenameFileDlg : public QDialog {
    Q_OBJECT

public:
    // screenScale: the device screen's width factor, which the dialog units follow.
    CRenameFileDlg(ISoftKeyboard& keyboard, double screenScale, QWidget* parent = nullptr);

    QString m_oldName;
    QString m_newName;
    QLineEdit* m_newNameEdit = nullptr;

    void done(int result) override;
    // Initialises the dialog once it is up: after the base class has chosen its focus.
    void setVisible(bool visible) override;

private:
    ISoftKeyboard& m_keyboard;
    SetUpOnceShown m_setUp;
};
