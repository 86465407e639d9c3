// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

enum class ItemState { Enabled, Greyed };
enum class CheckState { Unchecked, Checked };

// What a person (or an accessibility client) can read of one entry of the bar.
struct MenuItemView {
    QString positions;  // "1/6/3": drop-down, then positions within each popup
    QString textPath;   // "Tools/Clipboard/Paste File", as read (no '&'); a separator's ends in "/-"
    bool isSeparator = false;
    bool isPopup = false;
    bool enabled = false;
    bool checkable = false;
    bool checked = false;
    int id = 0;
    QString shortcut;  // portable text, empty for none
};

// The handheld's way of reaching a menu bar's items: popups by a path of positions, items
// enabled or greyed by their position within a popup (separators count), the check mark by
// command id. Greying a popup's entry greys its sub-menu without touching the items inside.
class MenuBarAccess {
public:
    explicit MenuBarAccess(QMenuBar& bar);

    // {0} is the "Menu" drop-down, {1} "Tools", {1, 6} the "Clipboard" popup of Tools; null
    // when the path does not lead to a popup.
    QMenu* FindPopup(const QList<int>& positions) const;

    // Does nothing for a null popup or a position outside it.
    void SetItemState(QMenu* popup, int position, ItemState state) const;
    void SetChecked(int id, CheckState state) const;

    QAction* FindItem(int id) const;
    QList<MenuItemView> Items() const;

private:
    QMenuBar& m_bar;
};
