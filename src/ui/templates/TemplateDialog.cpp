// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/templates/TemplateDialog.h"

#include "platform/ISoftKeyboard.h"
#include "ui/templates/DialogBuilder.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/DialogUnits.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

namespace {

// Measured from the template's own font, so that the units follow the factor exactly, whatever
// the grown font's hinting makes of its letters.
DialogUnits TemplateUnits(const DialogTemplate& dialogTemplate, double screenScale)
{
    return DialogUnits(DialogUnits::DialogFont(dialogTemplate.fontPointSize), screenScale);
}

}  // namespace

void BuildFromTemplate(QDialog& dialog, const DialogTemplate& dialogTemplate, double screenScale)
{
    dialog.setWindowTitle(QCoreApplication::translate("Dialog", dialogTemplate.caption));
    dialog.setFont(DialogUnits::DialogFont(dialogTemplate.fontPointSize, screenScale));
    BuildDialogControls(dialogTemplate, TemplateUnits(dialogTemplate, screenScale), dialog);
}

void KeepAtTemplateSize(QDialog& dialog, const DialogTemplate& dialogTemplate, double screenScale)
{
    const DialogUnits units = TemplateUnits(dialogTemplate, screenScale);
    dialog.setFixedSize(units.ToPixels(QRect(QPoint(0, 0), dialogTemplate.units)).size());
    if (const QWidget* screen = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr)
        dialog.move(screen->geometry().topLeft());
}

void FocusNameBox(QLineEdit& box, ISoftKeyboard& keyboard)
{
    box.setFocus(Qt::OtherFocusReason);
    box.deselect();
    // The line edit scrolls its caret into view.
    box.setCursorPosition(0);
    keyboard.Raise();
}

void SetUpOnceShown::SetVisible(QDialog& dialog, bool visible, const std::function<void()>& setUp)
{
    dialog.QDialog::setVisible(visible);
    if (!visible || m_done)
        return;
    m_done = true;
    setUp();
}
