// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/FileTextViewAccessible.h"

#include "ui/controls/FileTextView.h"

#include <algorithm>
#include <compare>

namespace {

QAccessibleInterface* ForFileTextView(const QString& className, QObject* object)
{
    if (className == QLatin1String("FileTextView") && object && object->isWidgetType())
        return new FileTextViewAccessible(static_cast<FileTextView*>(object));
    return nullptr;
}

}  // namespace

FileTextViewAccessible::FileTextViewAccessible(FileTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{
}

FileTextView* FileTextViewAccessible::View() const
{
    return static_cast<FileTextView*>(widget());
}

void* FileTextViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State FileTextViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString FileTextViewAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return View()->AccessibleText();
    return QAccessibleWidget::text(type);
}

void FileTextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !View()->HasSelection())
        return;
    const int anchor = View()->AccessibleOffset(View()->AnchorPosition());
    const int caret = View()->AccessibleOffset(View()->Caret());
    const int last = characterCount();
    // An end outside the lines given to screen readers stands at their nearer edge.
    const int from = anchor < 0 ? (View()->AnchorPosition() < View()->Caret() ? 0 : last) : anchor;
    const int to = caret < 0 ? (View()->Caret() < View()->AnchorPosition() ? 0 : last) : caret;
    *startOffset = std::min(from, to);
    *endOffset = std::max(from, to);
}

int FileTextViewAccessible::selectionCount() const
{
    return View()->HasSelection() ? 1 : 0;
}

// The text is read-only and its selection belongs to the person; screen readers only read it.
void FileTextViewAccessible::addSelection(int, int) {}
void FileTextViewAccessible::removeSelection(int) {}
void FileTextViewAccessible::setSelection(int, int, int) {}
void FileTextViewAccessible::setCursorPosition(int) {}
void FileTextViewAccessible::scrollToSubstring(int, int) {}

int FileTextViewAccessible::cursorPosition() const
{
    return std::max(0, View()->AccessibleOffset(View()->Caret()));
}

QString FileTextViewAccessible::text(int startOffset, int endOffset) const
{
    return View()->AccessibleText().mid(startOffset, std::max(0, endOffset - startOffset));
}

int FileTextViewAccessible::characterCount() const
{
    return int(View()->AccessibleText().size());
}

QRect FileTextViewAccessible::characterRect(int) const
{
    return QRect();
}

int FileTextViewAccessible::offsetAtPoint(const QPoint&) const
{
    return -1;
}

QString FileTextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

void InstallFileTextViewAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(ForFileTextView);
        return true;
    }();
    static_cast<void>(installed);
}
