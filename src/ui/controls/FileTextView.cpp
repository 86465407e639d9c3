// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/FileTextView.h"

#include "ui/controls/FileTextViewAccessible.h"
#include "viewer/HexDump.h"
#include "viewer/ViewerText.h"

#include <QAccessible>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The vertical bar counts in int; a longer text maps onto this many steps.
constexpr qint64 kBarSteps = qint64(1) << 30;
// Lines kept beyond the screen on either side, and lines screen readers get around it.
constexpr qint64 kCachePages = 2;
constexpr qint64 kAccessibleMargin = 100;
// A line longer than this shows only its start, followed by kCutMark: laying out millions of
// characters on every paint would stall the viewer. The caret, the selection and Copy still
// reach the line's real end.
constexpr qint64 kShownLineLimit = 64 * 1024;
constexpr char16_t kCutMark = u'\u2026';
// A hex dump's font shrinks to fit a small screen, but no further than this.
constexpr int kSmallestDumpPixels = 8;

// A line laid out as one line, never wrapped.
class OneLine {
public:
    OneLine(const QString& text, const QFont& font) : m_layout(text, font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
        m_layout.beginLayout();
        m_line = m_layout.createLine();
        if (m_line.isValid())
            m_line.setPosition(QPointF(0, 0));
        m_layout.endLayout();
    }

    int Width() const { return m_line.isValid() ? int(std::ceil(m_line.naturalTextWidth())) : 0; }
    qreal XOf(qint64 column) const { return m_line.isValid() ? m_line.cursorToX(int(column)) : 0; }
    qint64 ColumnAt(qreal x) const { return m_line.isValid() ? m_line.xToCursor(x) : 0; }
    void Draw(QPainter& painter, QPointF at, const QList<QTextLayout::FormatRange>& selections) const
    {
        m_layout.draw(&painter, at, selections);
    }

private:
    QTextLayout m_layout;
    QTextLine m_line;
};

int CutMarkWidth(const QFontMetrics& metrics, const ShownLine& line)
{
    return line.cut ? metrics.horizontalAdvance(QChar(kCutMark)) : 0;
}

// Where the caret stands before column: a column beyond a cut is after its mark.
qreal CaretX(const OneLine& layout, const ShownLine& line, qint64 column, const QFontMetrics& metrics)
{
    const qint64 shown = line.text.size();
    return layout.XOf(std::min(column, shown)) + (column > shown ? CutMarkWidth(metrics, line) : 0);
}

// A line's width on screen: its text, a cut's mark, and the space a selected line end shows as.
int LineWidth(const OneLine& layout, const ShownLine& line, const QFontMetrics& metrics)
{
    return layout.Width() + CutMarkWidth(metrics, line) + metrics.horizontalAdvance(QLatin1Char(' '));
}

}  // namespace

// Screen readers' interface for the view is installed before the base class is built: one
// made while it is being built would be kept for the base class.
QWidget* FileTextView::WithAccessibleInterface(QWidget* parent)
{
    InstallFileTextViewAccessible();
    return parent;
}

FileTextView::FileTextView(QWidget* parent) : QAbstractScrollArea(WithAccessibleInterface(parent))
{
    m_textFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (font().pointSize() > 0)
        m_textFont.setPointSize(font().pointSize());
    setFont(m_textFont);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::StyledPanel);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setAccessibleName(QCoreApplication::translate("QuickView", "File content"));
}

void FileTextView::SetText(const ViewerText* text)
{
    m_text = text;
    m_topLine = 0;
    m_anchor = m_caret = TextPosition{};
    m_widest = 0;
    m_cache.clear();
    m_cacheFirst = 0;
    m_cutLineLengths.clear();
    horizontalScrollBar()->setValue(0);
    FitHexDump();
    UpdateScrollBars();
    viewport()->update();
}

// Every line of a hex dump is as wide as the one at its last offset, so the font that fits that
// one fits them all, and a small screen shows the whole dump without scrolling sideways.
void FileTextView::FitHexDump()
{
    QFont fitted = m_textFont;
    if (m_text && m_text->GetKind() == ViewerText::Kind::HexDump) {
        const ShownLine widest{HexDumpLine((LineCount() - 1) * kHexDumpBytesPerLine,
                                           QByteArray(kHexDumpBytesPerLine, '\0'))};
        const int room = viewport()->width() - 2 * TextMargin();
        for (int pixels = QFontInfo(fitted).pixelSize();
             pixels > kSmallestDumpPixels && LineWidth(OneLine(widest.text, fitted), widest, QFontMetrics(fitted)) > room;)
            fitted.setPixelSize(--pixels);
    }
    if (fitted == font())
        return;
    setFont(fitted);
    m_widest = 0;
}

qint64 FileTextView::LineCount() const
{
    return m_text ? m_text->LineCount() : 0;
}

int FileTextView::LineHeight() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int FileTextView::TextMargin() const
{
    return 2;
}

qint64 FileTextView::PageLines() const
{
    return std::max(1, viewport()->height() / LineHeight());
}

qint64 FileTextView::MaxTopLine() const
{
    return std::max<qint64>(0, LineCount() - PageLines());
}

void FileTextView::FetchAround(qint64 line) const
{
    if (!m_text)
        return;
    const qint64 page = PageLines();
    m_cacheFirst = std::max<qint64>(0, line - kCachePages * page);
    m_cache = m_text->Lines(m_cacheFirst, (2 * kCachePages + 1) * page + 1, kShownLineLimit);
}

ShownLine FileTextView::LineAt(qint64 line) const
{
    if (!m_text || line < 0 || line >= LineCount())
        return {};
    const qint64 page = PageLines();
    const qint64 cachedEnd = m_cacheFirst + (2 * kCachePages + 1) * page + 1;
    if (m_cache.isEmpty() || line < m_cacheFirst || line >= cachedEnd)
        FetchAround(line);
    const qint64 at = line - m_cacheFirst;
    // A file that shrank while shown has fewer lines than it had: those show empty.
    return at < m_cache.size() ? m_cache[at] : ShownLine{};
}

qint64 FileTextView::LineLength(qint64 line) const
{
    const ShownLine shown = LineAt(line);
    if (!shown.cut)
        return shown.text.size();
    // Counting a cut line reads all of it, so it is counted once.
    auto known = m_cutLineLengths.constFind(line);
    if (known == m_cutLineLengths.cend())
        known = m_cutLineLengths.insert(line, m_text->LineLength(line));
    return *known;
}

void FileTextView::SyncVerticalBar()
{
    const qint64 maxTop = MaxTopLine();
    QScrollBar* bar = verticalScrollBar();
    m_settingBar = true;
    bar->setRange(0, int(std::min(maxTop, kBarSteps)));
    bar->setPageStep(int(std::min(PageLines(), kBarSteps)));
    bar->setSingleStep(1);
    if (maxTop <= kBarSteps)
        bar->setValue(int(m_topLine));
    else
        bar->setValue(int(std::llround(double(m_topLine) / double(maxTop) * double(kBarSteps))));
    m_settingBar = false;
}

void FileTextView::UpdateScrollBars()
{
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, m_widest + 2 * TextMargin() - viewport()->width()));
    bar->setPageStep(std::max(1, viewport()->width()));
    bar->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
    m_topLine = std::clamp<qint64>(m_topLine, 0, MaxTopLine());
    SyncVerticalBar();
}

void FileTextView::scrollContentsBy(int, int dy)
{
    if (dy != 0 && !m_settingBar) {
        const qint64 maxTop = MaxTopLine();
        const qint64 value = verticalScrollBar()->value();
        m_topLine = maxTop <= kBarSteps
                        ? value
                        : std::llround(double(value) / double(kBarSteps) * double(maxTop));
    }
    viewport()->update();
}

void FileTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    FitHexDump();
    UpdateScrollBars();
}

void FileTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().brush(QPalette::Base));
    if (!m_text)
        return;
    painter.setPen(palette().color(QPalette::Text));
    const int lineHeight = LineHeight();
    const qreal left = TextMargin() - horizontalScrollBar()->value();
    const qint64 shown = viewport()->height() / lineHeight + 1;
    const TextPosition from = std::min(m_anchor, m_caret);
    const TextPosition to = std::max(m_anchor, m_caret);
    const QFontMetrics metrics = fontMetrics();
    const int endMarkWidth = metrics.horizontalAdvance(QLatin1Char(' '));
    int widest = m_widest;
    for (qint64 i = 0; i < shown && m_topLine + i < LineCount(); ++i) {
        const qint64 line = m_topLine + i;
        const ShownLine shownLine = LineAt(line);
        const qint64 length = shownLine.text.size();
        const OneLine layout(shownLine.text, font());
        widest = std::max(widest, LineWidth(layout, shownLine, metrics));
        const QPointF at(left, qreal(i * lineHeight));
        const QRectF mark(at.x() + layout.XOf(length), at.y(), CutMarkWidth(metrics, shownLine), lineHeight);
        QList<QTextLayout::FormatRange> selections;
        bool markSelected = false;
        if (HasSelection() && line >= from.line && line <= to.line) {
            const qint64 start = line == from.line ? from.column : 0;
            const qint64 end = line == to.line ? to.column : kWholeLines;
            QTextLayout::FormatRange range;
            range.start = int(std::min(start, length));
            range.length = int(std::min(end, length) - range.start);
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(range);
            // The part beyond a cut is selected with its mark; a selected line end shows as a
            // highlighted space after the text.
            markSelected = shownLine.cut && end > length;
            if (line < to.line)
                painter.fillRect(QRectF(mark.right(), at.y(), endMarkWidth, lineHeight), palette().brush(QPalette::Highlight));
        }
        layout.Draw(painter, at, selections);
        if (shownLine.cut) {
            if (markSelected)
                painter.fillRect(mark, palette().brush(QPalette::Highlight));
            painter.setPen(palette().color(markSelected ? QPalette::HighlightedText : QPalette::PlaceholderText));
            painter.drawText(mark, Qt::AlignLeft | Qt::AlignVCenter, QString(QChar(kCutMark)));
            painter.setPen(palette().color(QPalette::Text));
        }
        if (hasFocus() && line == m_caret.line) {
            const qreal x = at.x() + CaretX(layout, shownLine, m_caret.column, metrics);
            painter.drawLine(QPointF(x, at.y()), QPointF(x, at.y() + lineHeight - 1));
        }
    }
    if (widest > m_widest) {
        m_widest = widest;
        QMetaObject::invokeMethod(this, &FileTextView::UpdateScrollBars, Qt::QueuedConnection);
    }
}

TextPosition FileTextView::PositionAt(const QPoint& point) const
{
    if (LineCount() == 0)
        return {};
    const qint64 line = std::clamp<qint64>(m_topLine + point.y() / LineHeight(), 0, LineCount() - 1);
    const ShownLine shown = LineAt(line);
    const OneLine layout(shown.text, font());
    const qreal x = point.x() - TextMargin() + horizontalScrollBar()->value();
    // Past the middle of a cut's mark is the line's real end.
    if (shown.cut && x >= layout.XOf(shown.text.size()) + CutMarkWidth(fontMetrics(), shown) / 2.0)
        return {line, LineLength(line)};
    return {line, layout.ColumnAt(x)};
}

void FileTextView::MoveCaret(TextPosition to, bool extend)
{
    if (LineCount() == 0)
        return;
    to.line = std::clamp<qint64>(to.line, 0, LineCount() - 1);
    to.column = std::max<qint64>(to.column, 0);
    // Only a column beyond a cut needs the line's whole length.
    if (to.column > LineAt(to.line).text.size())
        to.column = std::min(to.column, LineLength(to.line));
    m_caret = to;
    if (!extend)
        m_anchor = to;
    EnsureCaretVisible();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, AccessibleOffset(m_caret));
        QAccessible::updateAccessibility(&moved);
    }
}

void FileTextView::EnsureCaretVisible()
{
    const qint64 page = PageLines();
    if (m_caret.line < m_topLine)
        m_topLine = m_caret.line;
    else if (m_caret.line >= m_topLine + page)
        m_topLine = m_caret.line - page + 1;
    const ShownLine shown = LineAt(m_caret.line);
    const OneLine layout(shown.text, font());
    m_widest = std::max(m_widest, LineWidth(layout, shown, fontMetrics()));
    UpdateScrollBars();
    QScrollBar* bar = horizontalScrollBar();
    const int x = int(CaretX(layout, shown, m_caret.column, fontMetrics())) + TextMargin();
    const int visibleWidth = viewport()->width() - 2 * TextMargin();
    if (x < bar->value())
        bar->setValue(std::max(0, x - TextMargin()));
    else if (x > bar->value() + visibleWidth)
        bar->setValue(x - visibleWidth);
}

void FileTextView::SelectAll()
{
    if (LineCount() == 0)
        return;
    const qint64 last = LineCount() - 1;
    m_anchor = TextPosition{};
    m_caret = TextPosition{last, LineLength(last)};
    viewport()->update();
}

std::optional<QString> FileTextView::SelectedText() const
{
    if (!m_text)
        return QString();
    const TextPosition from = std::min(m_anchor, m_caret);
    const TextPosition to = std::max(m_anchor, m_caret);
    if (m_text->SizeBound(from.line, to.line) > kCopyLimit)
        return std::nullopt;
    QString text;
    const QList<ShownLine> lines = m_text->Lines(from.line, to.line - from.line + 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qint64 line = from.line + i;
        const qint64 start = line == from.line ? from.column : 0;
        if (line == to.line) {
            text += lines[i].text.mid(start, to.column - start);
            break;
        }
        text += lines[i].text.mid(start) + LineEndText(lines[i].end);
    }
    return text;
}

void FileTextView::Copy()
{
    if (!HasSelection())
        return;
    const std::optional<QString> text = SelectedText();
    if (!text) {
        emit copyRefused();
        return;
    }
    QApplication::clipboard()->setText(*text);
}

void FileTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const qint64 page = PageLines();
    const qint64 last = std::max<qint64>(0, LineCount() - 1);
    TextPosition to = m_caret;
    switch (event->key()) {
    case Qt::Key_Up:
        to = {m_caret.line - 1, m_caret.column};
        break;
    case Qt::Key_Down:
        to = {m_caret.line + 1, m_caret.column};
        break;
    case Qt::Key_Left:
        if (m_caret.column > 0)
            to.column = m_caret.column - 1;
        else if (m_caret.line > 0)
            to = {m_caret.line - 1, LineLength(m_caret.line - 1)};
        break;
    case Qt::Key_Right:
        if (m_caret.column < LineLength(m_caret.line))
            to.column = m_caret.column + 1;
        else if (m_caret.line < last)
            to = {m_caret.line + 1, 0};
        break;
    case Qt::Key_PageUp:
        m_topLine = std::max<qint64>(0, m_topLine - page);
        to = {m_caret.line - page, m_caret.column};
        break;
    case Qt::Key_PageDown:
        m_topLine = std::min(MaxTopLine(), m_topLine + page);
        to = {m_caret.line + page, m_caret.column};
        break;
    case Qt::Key_Home:
        to = control ? TextPosition{} : TextPosition{m_caret.line, 0};
        break;
    case Qt::Key_End:
        to = control ? TextPosition{last, LineLength(last)} : TextPosition{m_caret.line, LineLength(m_caret.line)};
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    MoveCaret(to, extend);
}

void FileTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void FileTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        MoveCaret(PositionAt(event->position().toPoint()), true);
}

void FileTextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QCoreApplication::translate("QuickView", "Copy"), this, &FileTextView::Copy);
    copy->setEnabled(HasSelection());
    menu.addAction(QCoreApplication::translate("QuickView", "Select All"), this, &FileTextView::SelectAll);
    menu.exec(event->globalPos());
}

void FileTextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void FileTextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

qint64 FileTextView::AccessibleFirstLine() const
{
    return std::max<qint64>(0, m_topLine - kAccessibleMargin);
}

QList<ShownLine> FileTextView::AccessibleLines() const
{
    if (!m_text)
        return {};
    const qint64 first = AccessibleFirstLine();
    return m_text->Lines(first, m_topLine - first + PageLines() + kAccessibleMargin, kShownLineLimit);
}

// A cut line reads as it shows: its start, then the mark.
QString FileTextView::AccessibleText() const
{
    QString text;
    for (const ShownLine& line : AccessibleLines())
        text += line.text + (line.cut ? QString(QChar(kCutMark)) : QString()) + LineEndText(line.end);
    return text;
}

int FileTextView::AccessibleOffset(TextPosition position) const
{
    const qint64 first = AccessibleFirstLine();
    const QList<ShownLine> lines = AccessibleLines();
    if (position.line < first || position.line >= first + lines.size())
        return -1;
    qint64 offset = 0;
    for (qint64 line = first; line < position.line; ++line) {
        const ShownLine& shown = lines[line - first];
        offset += shown.text.size() + (shown.cut ? 1 : 0) + LineEndText(shown.end).size();
    }
    const ShownLine& shown = lines[position.line - first];
    const qint64 length = shown.text.size();
    return int(offset + std::min(position.column, length) + (position.column > length && shown.cut ? 1 : 0));
}
