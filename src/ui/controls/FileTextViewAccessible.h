// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class FileTextView;

// The viewer's text area as screen readers see it: a read-only, multi-line text over the lines
// around the ones shown, with the caret and the selection where they fall in them.
class FileTextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit FileTextViewAccessible(FileTextView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    FileTextView* View() const;
};

// Makes Qt's accessibility use FileTextViewAccessible for every FileTextView; once is enough.
void InstallFileTextViewAccessible();
