// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MenuBuilder.h"

#include "ui/menus/Mnemonic.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>

void AddMenuNodes(QMenu& menu, const std::vector<MenuNode>& nodes, const CommandSink& sink)
{
    for (const MenuNode& node : nodes) {
        const QString text = QCoreApplication::translate("Menu", node.text);
        switch (node.kind) {
        case MenuNodeKind::Separator:
            menu.addSeparator();
            break;
        case MenuNodeKind::Popup: {
            QMenu* popup = menu.addMenu(text);
            popup->setAccessibleName(WithoutMnemonic(text));
            popup->menuAction()->setEnabled(node.initial == InitialState::Enabled);
            AddMenuNodes(*popup, node.children, sink);
            break;
        }
        case MenuNodeKind::Item: {
            QAction* action = menu.addAction(text);
            action->setData(node.id);
            action->setEnabled(node.initial == InitialState::Enabled);
            action->setCheckable(node.checkable == Checkable::Yes);
            if (*node.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(node.shortcut), QKeySequence::PortableText));
            // Qt runs a shortcut only while every popup entry above its item is enabled, so
            // the keys honour the states a person sees.
            const int id = node.id;
            QObject::connect(action, &QAction::triggered, action, [sink, id] { sink(id); });
            break;
        }
        }
    }
}

QMenuBar* BuildMenuBar(const std::vector<MenuNode>& dropDowns, const CommandSink& sink, QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    // Only a bar inside the window: never the desktop's global menu, which would leave the
    // handheld layout without its bottom bar.
    bar->setNativeMenuBar(false);
    for (const MenuNode& dropDown : dropDowns) {
        const QString text = QCoreApplication::translate("Menu", dropDown.text);
        QMenu* menu = bar->addMenu(text);
        menu->setAccessibleName(WithoutMnemonic(text));
        AddMenuNodes(*menu, dropDown.children, sink);
    }
    return bar;
}

int CommandIdOf(const QAction& action)
{
    return action.data().toInt();
}
