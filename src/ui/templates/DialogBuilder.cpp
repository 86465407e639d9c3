// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/templates/DialogBuilder.h"

#include "ui/controls/CFileListCtrl.h"
#include "ui/templates/ControlIds.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/DialogUnits.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/FileTextView.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <span>
#include <utility>

namespace {

QPushButton* CreateButton(const DialogItem& item, QWidget* parent)
{
    auto* button = new QPushButton(QCoreApplication::translate("Dialog", item.text), parent);
    auto* dialog = qobject_cast<QDialog*>(parent->window());
    if (dialog && item.id == ControlId::Ok) {
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    } else if (dialog && item.id == ControlId::Cancel) {
        QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    }
    return button;
}

QWidget* CreateControl(const DialogItem& item, QWidget* parent)
{
    switch (item.kind) {
    case DialogItemKind::Label:
        return new QLabel(QCoreApplication::translate("Dialog", item.text), parent);
    case DialogItemKind::DropDownList:
        return new DropDownList(parent);
    case DialogItemKind::ReadOnlyEdit: {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        return edit;
    }
    case DialogItemKind::FileList:
        return new CFileListCtrl(parent);
    case DialogItemKind::Edit:
        return new QLineEdit(parent);
    case DialogItemKind::PushButton:
        return CreateButton(item, parent);
    case DialogItemKind::TextView:
        return new FileTextView(parent);
    }
    return nullptr;
}

void NameWithLabel(QLabel& label, QWidget& control)
{
    label.setBuddy(&control);
    control.setAccessibleName(label.text());
}

}  // namespace

void BuildDialogControls(const DialogTemplate& dialog, const DialogUnits& units, QWidget& parent)
{
    QLabel* pendingLabel = nullptr;
    QList<std::pair<QLabel*, int>> labelsForIds;
    for (const DialogItem& item : dialog.items) {
        QWidget* control = CreateControl(item, &parent);
        control->setProperty(kControlIdProperty, item.id);
        QRect pixels = units.ToPixels(item.units);
        // A drop-down list's template height includes its open list; closed, it is as
        // tall as its text needs.
        if (auto* box = qobject_cast<DropDownList*>(control)) {
            box->SetDroppedHeight(pixels.height());
            pixels.setHeight(control->sizeHint().height());
        }
        control->setGeometry(pixels);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (item.labelFor != ControlId::None)
                labelsForIds.append({label, item.labelFor});
            else
                pendingLabel = label;
            continue;
        }
        if (pendingLabel) {
            NameWithLabel(*pendingLabel, *control);
            pendingLabel = nullptr;
        }
    }
    for (const auto& [label, id] : labelsForIds) {
        if (QWidget* control = ControlById(parent, id))
            NameWithLabel(*label, *control);
    }
}
