// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "viewer/LineIndex.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <compare>
#include <optional>

class ViewerText;

// A place in the text: a line and a code unit within it (its length is the line's end).
struct TextPosition {
    qint64 line = 0;
    qint64 column = 0;
    friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// The viewer's text area (control 1009): read-only, lines not wrapped, both scroll bars. It
// asks its text only for the lines on screen, so a file of any size shows at once; scrolling,
// the keys, the stylus, selection and Copy work as in a plain read-only text area.
class FileTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // A larger selection is refused rather than built.
    static constexpr qint64 kCopyLimit = 32 * 1024 * 1024;

    explicit FileTextView(QWidget* parent = nullptr);

    // The text is not owned and must outlive the view, or be replaced first.
    void SetText(const ViewerText* text);

    qint64 TopLine() const { return m_topLine; }
    // Whole lines that fit on screen, at least one.
    qint64 PageLines() const;
    TextPosition Caret() const { return m_caret; }
    bool HasSelection() const { return m_anchor != m_caret; }
    void SelectAll();
    // The selected part of the text, line ends included; nothing when it is too large.
    std::optional<QString> SelectedText() const;
    // Puts the selection on the clipboard, or signals copyRefused when it is too large.
    void Copy();
    // The lines around the ones shown, for screen readers, whose text interface counts in int:
    // their text, and where a place in the text falls in it (-1 outside).
    QString AccessibleText() const;
    int AccessibleOffset(TextPosition position) const;
    TextPosition AnchorPosition() const { return m_anchor; }

signals:
    void copyRefused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static QWidget* WithAccessibleInterface(QWidget* parent);
    qint64 AccessibleFirstLine() const;
    QList<ShownLine> AccessibleLines() const;
    qint64 LineCount() const;
    qint64 MaxTopLine() const;
    ShownLine LineAt(qint64 line) const;
    qint64 LineLength(qint64 line) const;
    void FitHexDump();
    void FetchAround(qint64 line) const;
    TextPosition PositionAt(const QPoint& point) const;
    void MoveCaret(TextPosition to, bool extend);
    void EnsureCaretVisible();
    void UpdateScrollBars();
    void SyncVerticalBar();
    int LineHeight() const;
    int TextMargin() const;

    const ViewerText* m_text = nullptr;
    QFont m_textFont;
    qint64 m_topLine = 0;
    TextPosition m_anchor;
    TextPosition m_caret;
    int m_widest = 0;  // the widest line painted so far, in pixels
    bool m_settingBar = false;
    mutable qint64 m_cacheFirst = 0;
    mutable QList<ShownLine> m_cache;
    // The whole lengths of lines shown cut, each counted once.
    mutable QHash<qint64, qint64> m_cutLineLengths;
};
