// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/RowBuffers.h"

#include "platform/NoCase.h"

bool IsFolderRow(const QString& sizeText)
{
    return NoCase::Equal(sizeText, kFolderMarker);
}
