#include "ui/CFileListCtrl.h"

#include "ui/FileRowModel.h"

#include <QHeaderView>
#include <QPalette>

CFileListCtrl::CFileListCtrl(QWidget* parent)
    : QTreeView(parent), m_rows(new FileRowModel(this))
{
    setModel(m_rows);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(false);
    header()->setSortIndicatorShown(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The selected row stays marked while another control has the focus.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

bool CFileListCtrl::InsertColumn(int column, const QString& heading)
{
    return m_rows->InsertColumn(column, heading);
}

void CFileListCtrl::SetColumnWidth(int column, int width)
{
    header()->resizeSection(column, width);
}

int CFileListCtrl::GetColumnWidth(int column) const
{
    return header()->sectionSize(column);
}

void CFileListCtrl::SetFullRowSelection()
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
}

void CFileListCtrl::DeleteAllItems()
{
    m_rows->Clear();
}

bool CFileListCtrl::InsertItems(QStringList names, QStringList sizes)
{
    return m_rows->Append(std::move(names), std::move(sizes));
}

int CFileListCtrl::GetItemCount() const
{
    return m_rows->rowCount();
}

QString CFileListCtrl::GetItemText(int row, int column) const
{
    return m_rows->Text(row, column);
}

bool CFileListCtrl::SetItemText(int row, int column, const QString& text)
{
    return m_rows->SetText(row, column, text);
}

int CFileListCtrl::GetSelectionMark() const
{
    const QModelIndex mark = currentIndex();
    return mark.isValid() ? mark.row() : -1;
}

bool CFileListCtrl::IsRowSelected(int row) const
{
    return row >= 0 && row < GetItemCount() && selectionModel()->isRowSelected(row, QModelIndex());
}
