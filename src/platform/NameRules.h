// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The characters no device name may hold, besides the control characters: the device's file
// system keeps them for paths and patterns. One list, for the file system that refuses them and
// for the messages that tell a person why.
inline constexpr std::u16string_view kRefusedNameCharacters = u"\\/:*?\"<>|";
