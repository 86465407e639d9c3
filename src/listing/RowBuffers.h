// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Whether a listing shows folders as rows.
enum class FolderRows { Show, Hide };

inline const QString kFolderMarker = QString::fromLatin1(QT_TRANSLATE_NOOP("FileList", "Folder"));
inline const QString kReadOnlyMarker = QString::fromLatin1(QT_TRANSLATE_NOOP("FileList", "Read-Only"));

// A row is a folder row when its size text is the folder marker in any letter case.
bool IsFolderRow(const QString& sizeText);

// The rows of a listing as the caller keeps them: row r is (names[r], sizes[r]).
struct RowBuffers {
    QStringList& names;
    QStringList& sizes;
};
