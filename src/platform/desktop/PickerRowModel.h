// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QStringList>

// The picker's rows: a folder's subfolders, then its files, one name a row and nothing else,
// so that a folder of 100,000 files costs little more than its names.
class PickerRowModel : public QAbstractListModel {
    Q_OBJECT

public:
    PickerRowModel(QIcon folderIcon, QIcon fileIcon, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Reset(QStringList folders, QStringList files);
    bool IsFolder(int row) const { return row >= 0 && row < m_folders.size(); }
    QString Name(int row) const;
    // The row of a subfolder, -1 when it is not listed.
    int FolderRow(const QString& name) const;

private:
    QIcon m_folderIcon;
    QIcon m_fileIcon;
    QStringList m_folders;
    QStringList m_files;
};
