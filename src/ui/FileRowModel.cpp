#include "ui/FileRowModel.h"

namespace {
constexpr int kColumnsOfARow = 2;
}

int FileRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

int FileRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant FileRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size() || index.column() >= m_headings.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return Text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

QVariant FileRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headings.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

bool FileRowModel::InsertColumn(int column, const QString& heading)
{
    if (column < 0 || column > m_headings.size() || m_headings.size() >= kColumnsOfARow)
        return false;
    beginInsertColumns(QModelIndex(), column, column);
    m_headings.insert(column, heading);
    endInsertColumns();
    return true;
}

void FileRowModel::Clear()
{
    beginResetModel();
    m_names.clear();
    m_sizes.clear();
    endResetModel();
}

bool FileRowModel::Append(QStringList names, QStringList sizes)
{
    if (names.size() != sizes.size())
        return false;
    if (names.isEmpty())
        return true;
    const int first = static_cast<int>(m_names.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(names.size()) - 1);
    if (m_names.isEmpty()) {
        m_names = std::move(names);
        m_sizes = std::move(sizes);
    } else {
        m_names.append(names);
        m_sizes.append(sizes);
    }
    endInsertRows();
    return true;
}

QString FileRowModel::Text(int row, int column) const
{
    if (row < 0 || row >= m_names.size())
        return {};
    if (column == 0)
        return m_names.at(row);
    if (column == 1)
        return m_sizes.at(row);
    return {};
}

bool FileRowModel::SetText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_names.size() || column < 0 || column >= kColumnsOfARow)
        return false;
    (column == 0 ? m_names : m_sizes)[row] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}
