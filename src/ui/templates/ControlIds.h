// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Control ids of the main window (dialog 102), the name dialogs and the viewer.
namespace ControlId {
constexpr int None = -1;  // labels: nothing refers to them
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int FolderBox = 1000;
constexpr int FileList = 1003;
constexpr int PathBox = 1004;
constexpr int OldName = 1006;
constexpr int NewName = 1007;
constexpr int FolderName = 1008;
constexpr int ViewText = 1009;
}  // namespace ControlId

// The dynamic property that carries a control's id, so that code and tests can find a
// control the way the device does, by its id.
inline constexpr char kControlIdProperty[] = "controlId";
