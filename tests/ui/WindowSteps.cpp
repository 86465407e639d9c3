// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSteps.h"

#include "MainWindowRig.h"
#include "base/Globals.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/menus/MenuBarAccess.h"

#include <QComboBox>
#include <QLineEdit>
#include <QHash>
#include <QMenuBar>

#include <atomic>

namespace WindowSteps {

namespace {

const MenuItemView* FindView(const QList<MenuItemView>& items, const QString& textPath)
{
    for (const MenuItemView& item : items) {
        if (item.textPath == textPath)
            return &item;
    }
    return nullptr;
}

}  // namespace

QWidget& ControlOf(CMainDlg& window, Control control)
{
    switch (control) {
    case Control::FolderBox: return window.FolderBox();
    case Control::PathBox: return window.PathBox();
    case Control::FileList: return window.FileList();
    }
    return window;
}

std::unique_ptr<CMainDlg> Open(MainWindowRig& rig, const QString& startPath)
{
    auto window = std::make_unique<CMainDlg>(rig.Services());
    window->m_pendingPath = startPath;
    window->show();
    return window;
}

bool Choose(CMainDlg& window, const QString& displayName)
{
    const int index = window.FolderBox().findText(displayName);
    if (index < 0)
        return false;
    window.FolderBox().setCurrentIndex(index);
    return true;
}

QStringList Column(const CFileListCtrl& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.append(list.GetItemText(row, column));
    return texts;
}

bool Listed(const CMainDlg& window, const QStringList& names)
{
    return window.FileList().m_folderListed == 1 && g_listingBusy == 0 &&
           Column(window.FileList(), 0) == names;
}

QMenuBar* MenuBarOf(const CMainDlg& window)
{
    return window.findChild<QMenuBar*>();
}

QStringList UsableItems(const MenuBarAccess& bar)
{
    const QList<MenuItemView> items = bar.Items();
    QHash<QString, bool> enabledAt;
    for (const MenuItemView& item : items)
        enabledAt.insert(item.positions, item.enabled);

    QStringList usable;
    for (const MenuItemView& item : items) {
        if (item.isSeparator || item.isPopup || !item.enabled)
            continue;
        bool reachable = true;
        QString above = item.positions;
        for (qsizetype cut = above.lastIndexOf(u'/'); cut > 0; cut = above.lastIndexOf(u'/')) {
            above.truncate(cut);
            reachable = reachable && enabledAt.value(above, true);
        }
        if (reachable)
            usable.append(item.textPath);
    }
    return usable;
}

bool IsEnabled(const MenuBarAccess& bar, const QString& textPath)
{
    const QList<MenuItemView> items = bar.Items();
    const MenuItemView* item = FindView(items, textPath);
    return item && item->enabled;
}

bool IsChecked(const MenuBarAccess& bar, const QString& textPath)
{
    const QList<MenuItemView> items = bar.Items();
    const MenuItemView* item = FindView(items, textPath);
    return item && item->checked;
}

}  // namespace WindowSteps
