#include "platform/devicefs/FileQueries.h"

bool FileExists(IFileSystem& fs, const QString& pattern)
{
    return fs.FindFirst(pattern, SearchHint::Any).ok();
}
