// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/menus/BarPlaces.h"
#include "ui/menus/CommandTable.h"

// The ids and bar positions the tests name, read from the commands' rows and the bar's layout
// so that they follow every change to the table.
namespace CommandId {

constexpr int Exit = RowOf(Command::Exit).bar.id;
constexpr int About = RowOf(Command::About).bar.id;
constexpr int AddFileFrom = RowOf(Command::AddFileFrom).bar.id;
constexpr int DeleteItem = RowOf(Command::DeleteItem).bar.id;
constexpr int OpenWith = RowOf(Command::OpenWith).bar.id;
constexpr int RefreshFileList = RowOf(Command::RefreshFileList).bar.id;
constexpr int CopyFileTo = RowOf(Command::CopyFileTo).bar.id;
constexpr int MoveFileFrom = RowOf(Command::MoveFileFrom).bar.id;
constexpr int MoveFileTo = RowOf(Command::MoveFileTo).bar.id;
constexpr int RenameItem = RowOf(Command::RenameItem).bar.id;
constexpr int CutFile = RowOf(Command::CutFile).bar.id;
constexpr int CopyFile = RowOf(Command::CopyFile).bar.id;
constexpr int PasteFile = RowOf(Command::PasteFile).bar.id;
constexpr int CreateShortcut = RowOf(Command::CreateShortcut).bar.id;
constexpr int OpenWithIE = RowOf(Command::OpenWithIE).bar.id;
constexpr int OpenWithWord = RowOf(Command::OpenWithWord).bar.id;
constexpr int OpenWithWMP = RowOf(Command::OpenWithWMP).bar.id;
constexpr int RefreshAll = RowOf(Command::RefreshAll).bar.id;
constexpr int HideFolders = RowOf(Command::HideFolders).bar.id;
constexpr int CreateFolder = RowOf(Command::CreateFolder).bar.id;
constexpr int QuickView = RowOf(Command::QuickView).bar.id;
constexpr int ExplorePath = RowOf(Command::ExplorePath).bar.id;
constexpr int PasteAsShortcut = RowOf(Command::PasteAsShortcut).bar.id;

namespace Context {
constexpr int OpenWith = RowOf(Command::OpenWith).context.id;
constexpr int Refresh = RowOf(Command::RefreshFileList).context.id;
}  // namespace Context

}  // namespace CommandId

// Positions within menu 129, the handheld's way (separators count).
namespace MenuPos {
constexpr int Menu = BarPlaceOf(Command::HideFolders).path[0];
constexpr int Tools = BarPlaceOf(Command::PasteFile).path[0];

namespace InMenu {
constexpr int Folder = BarPlaceOf(Command::HideFolders).path[1];
}  // namespace InMenu

namespace InTools {
constexpr int Clipboard = BarPlaceOf(Command::PasteFile).path[1];
}  // namespace InTools

namespace InClipboard {
constexpr int PasteFile = BarPlaceOf(Command::PasteFile).Position();
}  // namespace InClipboard
}  // namespace MenuPos
