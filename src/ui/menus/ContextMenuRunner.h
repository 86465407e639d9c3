// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/MenuNode.h"

#include <QPoint>

#include <optional>
#include <vector>

class QWidget;

// Shows the entries as a popup menu with its top-left corner at the screen point, owned by
// `owner` and shifted to fit inside owner's window, and waits for it to close. Returns the chosen command id, none when the menu was
// dismissed. The menu lives only while it is open.
std::optional<int> RunContextMenu(const std::vector<MenuNode>& entries, QPoint screenPoint, QWidget* owner);
