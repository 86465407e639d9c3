#include "ui/DialogBuilder.h"

#include "ui/CFileListCtrl.h"
#include "ui/ControlIds.h"
#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QWidget* CreateControl(const DialogItem& item, QWidget* parent)
{
    switch (item.kind) {
    case DialogItemKind::Label:
        return new QLabel(QString::fromUtf8(item.text), parent);
    case DialogItemKind::DropDownList: {
        auto* box = new QComboBox(parent);
        box->setEditable(false);
        return box;
    }
    case DialogItemKind::ReadOnlyEdit: {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        return edit;
    }
    case DialogItemKind::FileList:
        return new CFileListCtrl(parent);
    }
    return nullptr;
}

}  // namespace

void BuildDialogControls(const DialogTemplate& dialog, const DialogUnits& units, QWidget& parent)
{
    QLabel* pendingLabel = nullptr;
    for (const DialogItem& item : dialog.items) {
        QWidget* control = CreateControl(item, &parent);
        control->setProperty(kControlIdProperty, item.id);
        QRect pixels = units.ToPixels(item.units);
        // A drop-down list's template height includes its open list; closed, it is as
        // tall as its text needs.
        if (item.kind == DialogItemKind::DropDownList)
            pixels.setHeight(control->sizeHint().height());
        control->setGeometry(pixels);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            pendingLabel = label;
            continue;
        }
        if (pendingLabel) {
            pendingLabel->setBuddy(control);
            control->setAccessibleName(pendingLabel->text());
            pendingLabel = nullptr;
        }
    }
}
