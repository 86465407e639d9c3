// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

class CFileListCtrl;
class CMainDlg;
class MainWindowRig;
class MenuBarAccess;
class QMenuBar;
class QWidget;

// What a test does to the main window and reads back from it, as a person would see it.
namespace WindowSteps {

// The controls of the main window that take the focus.
enum class Control { FolderBox, PathBox, FileList };

QWidget& ControlOf(CMainDlg& window, Control control);

// The window shown on the rig's platform, with the start path set first.
std::unique_ptr<CMainDlg> Open(MainWindowRig& rig, const QString& startPath = {});

// Picks a folder-box entry by its text; false when the box has no such entry.
bool Choose(CMainDlg& window, const QString& displayName);

QStringList Column(const CFileListCtrl& list, int column);

// The list shows these names from a finished run.
bool Listed(const CMainDlg& window, const QStringList& names);

QMenuBar* MenuBarOf(const CMainDlg& window);

// The text paths ("Tools/Clipboard/Cut File") of the items a person can choose: enabled,
// with every popup above them enabled too.
QStringList UsableItems(const MenuBarAccess& bar);

// One entry's own state, whatever its popups say.
bool IsEnabled(const MenuBarAccess& bar, const QString& textPath);
bool IsChecked(const MenuBarAccess& bar, const QString& textPath);

}  // namespace WindowSteps

Q_DECLARE_METATYPE(WindowSteps::Control)
