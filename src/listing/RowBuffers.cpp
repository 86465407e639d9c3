#include "listing/RowBuffers.h"

#include "platform/NoCase.h"

bool IsFolderRow(const QString& sizeText)
{
    return NoCase::Equal(sizeText, kFolderMarker);
}
