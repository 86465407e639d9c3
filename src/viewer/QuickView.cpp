// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/QuickView.h"

#include "base/FileExists.h"
#include "base/Questions.h"
#include "platform/IMessageBox.h"
#include "platform/IWaitCursor.h"
#include "viewer/FileChecks.h"

#include <QCoreApplication>

#include <utility>

namespace {

void ShowLoadFailure(IMessageBox& messageBox)
{
    TellFailure(messageBox, QCoreApplication::translate("Message", "Failed to load file"));
}


}  // namespace

std::optional<ViewerText> LoadQuickView(IFileSystem& fs, IMessageBox& messageBox,
                                        IWaitCursor& waitCursor, const QString& path)
{
    if (path.isEmpty() || !FileExists(fs, path))
        return std::nullopt;
    if (IsVolumePath(path)) {
        ShowLoadFailure(messageBox);
        return std::nullopt;
    }
    Expected<ViewerText> text = [&] {
        // The pass over a large file takes a moment.
        const WaitCursorScope busy(waitCursor);
        if (HasUtf16Bom(fs, path))
            return ViewerText::LoadUtf16Text(fs, path);
        return ViewerText::LoadUtf8TextOrHexDump(fs, path);
    }();
    if (!text) {
        ShowLoadFailure(messageBox);
        return std::nullopt;
    }
    if (text.value().IsEmpty())
        return std::nullopt;
    return std::move(text.value());
}
