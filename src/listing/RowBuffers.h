#pragma once

#include <QString>
#include <QStringList>

// Whether a listing shows folders as rows.
enum class FolderRows { Show, Hide };

inline const QString kFolderMarker = QStringLiteral("Folder");
inline const QString kReadOnlyMarker = QStringLiteral("Read-Only");

// A row is a folder row when its size text is the folder marker in any letter case.
bool IsFolderRow(const QString& sizeText);

// The rows of a listing as the caller keeps them: row r is (names[r], sizes[r]).
struct RowBuffers {
    QStringList& names;
    QStringList& sizes;
};
