// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The shell's well-known folder ids (CSIDL values).
namespace SpecialFolderId {
constexpr int Programs = 2;
constexpr int Favorites = 6;
constexpr int Startup = 7;
constexpr int StartMenu = 11;
constexpr int MyMusic = 13;
constexpr int Fonts = 20;
constexpr int ApplicationData = 26;
constexpr int Windows = 36;
constexpr int MyPictures = 39;
}  // namespace SpecialFolderId

class ISpecialFolders {
public:
    virtual ~ISpecialFolders() = default;
    // The folder's device path without a trailing backslash ("\\Windows"); empty for an id
    // the device does not have. Never creates the folder.
    virtual QString Lookup(int id) const = 0;
};
