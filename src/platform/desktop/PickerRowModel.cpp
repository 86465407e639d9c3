// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/PickerRowModel.h"

#include "platform/NoCase.h"
#include "platform/VisibleText.h"

#include <QCoreApplication>

#include <utility>

PickerRowModel::PickerRowModel(QIcon folderIcon, QIcon fileIcon, QObject* parent)
    : QAbstractListModel(parent), m_folderIcon(std::move(folderIcon)), m_fileIcon(std::move(fileIcon))
{
}

int PickerRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_folders.size() + m_files.size());
}

QVariant PickerRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const bool folder = IsFolder(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return VisibleText(Name(index.row()));
    case Qt::DecorationRole:
        return folder ? m_folderIcon : m_fileIcon;
    case Qt::AccessibleDescriptionRole:
        return folder ? QCoreApplication::translate("FilePicker", "Folder") : QCoreApplication::translate("FilePicker", "File");
    default:
        return {};
    }
}

void PickerRowModel::Reset(QStringList folders, QStringList files)
{
    beginResetModel();
    m_folders = std::move(folders);
    m_files = std::move(files);
    endResetModel();
}

QString PickerRowModel::Name(int row) const
{
    if (IsFolder(row))
        return m_folders.at(row);
    const qsizetype fileRow = row - m_folders.size();
    return fileRow >= 0 && fileRow < m_files.size() ? m_files.at(fileRow) : QString();
}

int PickerRowModel::FolderRow(const QString& name) const
{
    for (qsizetype row = 0; row < m_folders.size(); ++row)
        if (NoCase::Equal(m_folders.at(row), name))
            return static_cast<int>(row);
    return -1;
}
