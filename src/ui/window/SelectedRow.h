#pragma once

#include <QString>

#include <optional>

class CFileListCtrl;

// The row an item command works on, read once.
struct SelectedRow {
    QString name;
    QString sizeText;
    bool isFolder = false;
    // The path box's text followed directly by the name.
    QString fullPath;
};

// The row at the list's selection mark, but only while that row is selected; none otherwise.
std::optional<SelectedRow> ReadSelectedRow(const CFileListCtrl& list, const QString& pathBoxText);
