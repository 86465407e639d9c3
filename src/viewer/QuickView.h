// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "viewer/ViewerText.h"

#include <QString>

#include <optional>

class IFileSystem;
class IMessageBox;
class IWaitCursor;

// What the viewer shows for the file at path: UTF-16 text when it starts with the UTF-16
// little-endian mark, a hexadecimal dump when it holds a zero byte, UTF-8 text otherwise.
// Nothing when the viewer is to close at once: a missing file or an empty text says nothing,
// a volume file or a file the loader cannot open says "Failed to load file" first.
std::optional<ViewerText> LoadQuickView(IFileSystem& fs, IMessageBox& messageBox,
                                        IWaitCursor& waitCursor, const QString& path);
