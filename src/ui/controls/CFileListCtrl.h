// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTreeView>

#include <vector>

class FileRowModel;
class TapAndHold;

// The file list (control 1003): a flat, two-column, single-selection list of rows whose
// first column is a name and whose second is its size text or marker ("Folder",
// "Read-Only"). Its selection mark is the current index.
class CFileListCtrl : public QTreeView {
    Q_OBJECT

public:
    explicit CFileListCtrl(QWidget* parent = nullptr);
    ~CFileListCtrl() override;

    // The list's copy of the Hide Folders switch.
    int m_foldersHidden = 1;
    // The program's one-file clipboard; it holds a file when name and path are both set.
    QString m_clipName;
    QString m_clipPath;
    int m_clipIsCut = 0;
    // 1 while the list shows the contents of a catalogue entry with a path.
    int m_folderListed = 0;

    bool ClipboardHoldsFile() const;

    bool InsertColumn(int column, const QString& heading);
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    void SetFullRowSelection();

    void DeleteAllItems();
    // Appends rows in one step, in the order given: row r has element order[r] of the lists.
    // False, and nothing added, when the lists differ in length or order names an element
    // they lack.
    bool InsertItems(QStringList names, QStringList sizes, std::vector<quint32> order);
    int GetItemCount() const;
    QString GetItemText(int row, int column) const;
    bool SetItemText(int row, int column, const QString& text);
    // The row of the selection mark, -1 when there is none.
    int GetSelectionMark() const;
    bool IsRowSelected(int row) const;

    // The tap-and-hold menu at a screen point: the file, folder or no-selection menu, or none
    // while no folder is listed. A chosen item is handed on as contextCommandChosen.
    void ShowContextMenu(QPoint screenPoint);

signals:
    void contextCommandChosen(int id);
    // A double-tap on a row or the Enter key; what to open is the window's to decide.
    void activationRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DeselectOnEmptySpace(const QMouseEvent& event);

    FileRowModel* m_rows;
    TapAndHold* m_hold;
};
