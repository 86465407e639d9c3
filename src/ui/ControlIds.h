#pragma once

// Control ids of the main window (dialog 102).
namespace ControlId {
constexpr int None = -1;  // labels: nothing refers to them
constexpr int FolderBox = 1000;
constexpr int FileList = 1003;
constexpr int PathBox = 1004;
}  // namespace ControlId

// The dynamic property that carries a control's id, so that code and tests can find a
// control the way the device does, by its id.
inline constexpr char kControlIdProperty[] = "controlId";
