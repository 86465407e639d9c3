// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The rows of the file list: two strings a row (a name and its size text or marker) and
// nothing else, so that a folder of 100,000 files costs little more than its strings. The
// strings stay in the order they came in, shared with whoever handed them over; the row
// order is an index into them.
class FileRowModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Adds a column; only the two columns a row has can be added.
    bool InsertColumn(int column, const QString& heading);
    void Clear();
    // Appends one row for each element of order, new row r showing element order[r] of the
    // lists, which are kept as they are. False, and nothing added, unless the lists are of
    // one length and order names only their elements.
    bool Append(QStringList names, QStringList sizes, std::vector<quint32> order);
    QString Text(int row, int column) const;
    bool SetText(int row, int column, const QString& text);

private:
    QStringList m_headings;
    QStringList m_names;
    QStringList m_sizes;
    std::vector<quint32> m_order;  // row r shows element m_order[r] of the two lists
};
