// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/MenuNode.h"

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

using CommandSink = std::function<void(int id)>;

// Adds the nodes to the menu in order, nested popups included. Each item's action carries its
// command id (CommandIdOf) and, when triggered, hands it to the sink; a popup's entry is its
// sub-menu's menuAction, so positions in QMenu::actions() are the table's positions.
void AddMenuNodes(QMenu& menu, const std::vector<MenuNode>& nodes, const CommandSink& sink);

// A bar holding one menu per drop-down node.
QMenuBar* BuildMenuBar(const std::vector<MenuNode>& dropDowns, const CommandSink& sink, QWidget* parent);

// The command id an item's action was built with; 0 for a separator or popup entry.
int CommandIdOf(const QAction& action);
