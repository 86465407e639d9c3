// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Command ids of menu bar 129 and of the file list's context menu.
namespace CommandId {

constexpr int Exit = 2;
constexpr int About = 101;
constexpr int AddFileFrom = 32777;
constexpr int DeleteItem = 32778;
constexpr int OpenWith = 32779;
constexpr int RefreshFileList = 32780;
constexpr int CopyFileTo = 32781;
constexpr int MoveFileFrom = 32782;
constexpr int MoveFileTo = 32783;
constexpr int RenameItem = 32784;
constexpr int CutFile = 32785;
constexpr int CopyFile = 32786;
constexpr int PasteFile = 32787;
constexpr int CreateShortcut = 32788;
constexpr int OpenWithIE = 32789;
constexpr int OpenWithWord = 32790;
constexpr int OpenWithWMP = 32791;
constexpr int RefreshAll = 32792;
constexpr int HideFolders = 32793;
constexpr int CreateFolder = 32794;
constexpr int QuickView = 32797;
constexpr int ExplorePath = 32801;
constexpr int PasteAsShortcut = 32802;

namespace Context {
constexpr int OpenWith = 10000;
constexpr int DeleteFile = 10001;
constexpr int RenameFile = 10002;
constexpr int AddFileFrom = 10003;
constexpr int MoveFileFrom = 10004;
constexpr int CopyFileTo = 10005;
constexpr int MoveFileTo = 10006;
constexpr int CutFile = 10007;
constexpr int CopyFile = 10008;
constexpr int PasteFile = 10009;
constexpr int Refresh = 10010;
constexpr int DeleteFolder = 10011;
constexpr int CreateFolder = 10012;
constexpr int QuickView = 10013;
constexpr int RenameFolder = 10014;
constexpr int PasteAsShortcut = 10015;

// The whole range the window routes to its context-command handler; ids past PasteAsShortcut
// reach it and do nothing.
constexpr int First = 10000;
constexpr int Last = 10100;
}  // namespace Context

}  // namespace CommandId
