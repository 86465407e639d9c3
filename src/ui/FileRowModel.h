#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The rows of the file list: two strings a row (a name and its size text or marker) and
// nothing else, so that a folder of 100,000 files costs little more than its strings.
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
    // Appends the rows in one step. False, and nothing added, unless both lists hold one
    // element per row.
    bool Append(QStringList names, QStringList sizes);
    QString Text(int row, int column) const;
    bool SetText(int row, int column, const QString& text);
    // Every row's size text or marker, in row order; a shared copy, so it costs nothing.
    const QStringList& SizeTexts() const { return m_sizes; }

private:
    QStringList m_headings;
    QStringList m_names;
    QStringList m_sizes;
};
