// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/FileRowModel.h"

#include "platform/VisibleText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {
constexpr int kColumnsOfARow = 2;
}

int FileRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

int FileRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant FileRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_headings.size())
        return {};
    // The size column holds the folder and read-only markers as the program compares them;
    // a person reads them in their own language, and a name as it is spelled, not as its
    // hidden controls would lay it out.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return index.column() == 1 ? QCoreApplication::translate("FileList", qUtf8Printable(Text(index.row(), 1)))
                                   : VisibleText(Text(index.row(), index.column()));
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
    m_order.clear();
    endResetModel();
}

bool FileRowModel::Append(QStringList names, QStringList sizes, std::vector<quint32> order)
{
    if (names.size() != sizes.size())
        return false;
    if (std::any_of(order.begin(), order.end(), [&names](quint32 element) { return element >= names.size(); }))
        return false;
    if (order.empty())
        return true;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(order.size()) - 1);
    if (m_order.empty()) {
        m_names = std::move(names);
        m_sizes = std::move(sizes);
        m_order = std::move(order);
    } else {
        const auto base = static_cast<quint32>(m_names.size());
        m_names.append(names);
        m_sizes.append(sizes);
        for (const quint32 element : order)
            m_order.push_back(base + element);
    }
    endInsertRows();
    return true;
}

QString FileRowModel::Text(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (column == 0)
        return m_names.at(m_order[static_cast<size_t>(row)]);
    if (column == 1)
        return m_sizes.at(m_order[static_cast<size_t>(row)]);
    return {};
}

bool FileRowModel::SetText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumnsOfARow)
        return false;
    (column == 0 ? m_names : m_sizes)[m_order[static_cast<size_t>(row)]] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}
