// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/CFileListCtrl.h"

#include "ui/menus/ContextMenuRunner.h"
#include "ui/menus/ContextMenuTable.h"
#include "ui/controls/FileRowModel.h"
#include "ui/controls/TapAndHold.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include <initializer_list>
#include <optional>
#include <utility>

CFileListCtrl::CFileListCtrl(QWidget* parent)
    : QTreeView(parent), m_rows(new FileRowModel(this)), m_hold(new TapAndHold(*this))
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

    connect(m_hold, &TapAndHold::held, this, &CFileListCtrl::ShowContextMenu);
    connect(this, &QAbstractItemView::doubleClicked, this, &CFileListCtrl::activationRequested);
}

// The hold's filter asks the view for its viewport, so it goes while the view is whole,
// before the viewport's own destruction sends it events.
CFileListCtrl::~CFileListCtrl()
{
    delete m_hold;
}

bool CFileListCtrl::ClipboardHoldsFile() const
{
    return !m_clipName.isEmpty() && !m_clipPath.isEmpty();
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

bool CFileListCtrl::InsertItems(QStringList names, QStringList sizes, std::vector<quint32> order)
{
    return m_rows->Append(std::move(names), std::move(sizes), std::move(order));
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

void CFileListCtrl::ShowContextMenu(QPoint screenPoint)
{
    ContextSelection selection;
    selection.folderListed = m_folderListed != 0;
    selection.selectionMark = GetSelectionMark();
    selection.markSelected = IsRowSelected(selection.selectionMark);
    selection.markSizeText = GetItemText(selection.selectionMark, 1);
    const std::optional<ContextMenuKind> kind = ChooseContextMenu(selection);
    if (!kind)
        return;
    const ContextMenuInputs inputs{m_foldersHidden != 0, ClipboardHoldsFile()};
    if (const std::optional<int> chosen = RunContextMenu(ContextMenuEntries(*kind, inputs), screenPoint, window()))
        emit contextCommandChosen(*chosen);
}

void CFileListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit activationRequested();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

// Without a current row the tree view goes to the first row whatever the key; End and Page
// Down name other rows: the last one, and the last one shown.
QModelIndex CFileListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int rows = m_rows->rowCount();
    if (currentIndex().isValid() || rows == 0)
        return QTreeView::moveCursor(action, modifiers);
    switch (action) {
    case MoveEnd:
        return m_rows->index(rows - 1, 0);
    case MovePageDown: {
        const QModelIndex shownLast = indexAt(QPoint(0, viewport()->height() - 1));
        return shownLast.isValid() ? m_rows->index(shownLast.row(), 0) : m_rows->index(rows - 1, 0);
    }
    default:
        return QTreeView::moveCursor(action, modifiers);
    }
}

// A tap on empty space deselects the row but leaves the selection mark on it, as the
// handheld's list does: the row is then no longer "selected now" for the menus and Enter.
void CFileListCtrl::DeselectOnEmptySpace(const QMouseEvent& event)
{
    if (!indexAt(event.position().toPoint()).isValid())
        selectionModel()->clearSelection();
}

void CFileListCtrl::mousePressEvent(QMouseEvent* event)
{
    DeselectOnEmptySpace(*event);
    QTreeView::mousePressEvent(event);
}

// A second tap soon after the first arrives as a double-click, also on empty space.
void CFileListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    DeselectOnEmptySpace(*event);
    QTreeView::mouseDoubleClickEvent(event);
}
