// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/QtMessageBox.h"

#include "platform/OwnerActivation.h"
#include "platform/VisibleText.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QTextBoundaryFinder>

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QSize FrameSize(const QWidget& window)
{
    return window.frameGeometry().size() - window.size();
}

// The outermost window above a widget: the one that stands for the device's screen.
QWidget* ScreenWindow(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

constexpr QChar kZeroWidthSpace(0x200B);
// A text too tall for the screen is shown smaller, in these steps (points), down to this part
// of its size.
constexpr qreal kTextSizeStep = 0.5;
constexpr qreal kSmallestTextScale = 0.7;

// The text with a break opportunity between the characters of every word wider than a line,
// which wrapping at blanks alone would let run out of the label.
QString BreakableText(const QString& text, const QFontMetrics& metrics, int lineWidth)
{
    QString breakable;
    qsizetype wordStart = 0;
    while (wordStart < text.size()) {
        qsizetype wordEnd = wordStart;
        while (wordEnd < text.size() && !text[wordEnd].isSpace())
            ++wordEnd;
        const QString word = text.mid(wordStart, wordEnd - wordStart);
        if (metrics.horizontalAdvance(word) <= lineWidth) {
            breakable += word;
        } else {
            // Between characters as a person sees them, never inside one.
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
            qsizetype from = 0;
            for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
                if (from > 0)
                    breakable += kZeroWidthSpace;
                breakable += word.mid(from, to - from);
                from = to;
            }
        }
        qsizetype blankEnd = wordEnd;
        while (blankEnd < text.size() && text[blankEnd].isSpace())
            ++blankEnd;
        breakable += text.mid(wordEnd, blankEnd - wordEnd);
        wordStart = blankEnd;
    }
    return breakable;
}

// QMessageBox sizes itself for the host's screen; on the device's screen it must fit inside the
// window that stands for it, wrapping its text where it has to, inside a word if need be.
class ScreenFittedMessageBox : public QMessageBox {
public:
    ScreenFittedMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(icon, title, text, NoButton, parent)
    {
        // A name is shown as it is spelled, never taken for markup ("&lt;" stays as it is).
        setTextFormat(Qt::PlainText);
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        // QMessageBox sizes itself for the host's screen again on a layout request; the text's
        // least width keeps the box as wide as it was fitted, this keeps its height.
        if (event->type() == QEvent::LayoutRequest && m_fitted.isValid() && size() != m_fitted)
            setFixedSize(m_fitted);
        return handled;
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        QWidget* screen = ScreenWindow(parentWidget());
        if (!screen)
            return;
        const QRect area(screen->mapToGlobal(QPoint(0, 0)), screen->size());
        // The box's own frame, where the window system draws one, has to fit as well. A window
        // manager tells it only once the box is up; until then the screen window's frame, which
        // it draws alike, stands for it.
        QSize frame = FrameSize(*this);
        if (frame.isNull())
            frame = FrameSize(*screen);
        const QSize room = area.size() - frame;
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (width() > room.width() || (label && HasWordWiderThanLabel(*label))) {
            const int boxWidth = qMin(width(), room.width());
            if (label)
                FitText(*label, boxWidth, room.height());
            m_fitted = QSize(boxWidth, qMin(HeightForWidth(boxWidth), room.height()));
            setFixedSize(m_fitted);
        }
        QRect placed(pos(), size() + frame);
        placed.moveCenter(area.center());
        placed.moveLeft(qMax(area.left(), placed.left()));
        placed.moveTop(qMax(area.top(), placed.top()));
        move(placed.topLeft());
    }

private:
    static bool HasWordWiderThanLabel(const QLabel& label)
    {
        return BreakableText(label.text(), label.fontMetrics(), label.contentsRect().width()) != label.text();
    }

    int HeightForWidth(int boxWidth) const
    {
        return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(boxWidth) : sizeHint().height();
    }

    // Wraps the text at the box's width, inside a word where a word is wider than a line, and
    // makes the letters smaller, down to a floor, while the lines are taller than the room.
    void FitText(QLabel& label, int boxWidth, int roomHeight)
    {
        label.setWordWrap(true);
        const int lineWidth = label.contentsRect().width() - (width() - boxWidth);
        QFont font = label.font();
        const qreal smallest = font.pointSizeF() * kSmallestTextScale;
        QLabel* shown = &label;
        for (;;) {
            const QString breakable = BreakableText(text(), QFontMetrics(font), lineWidth);
            if (breakable != text() || font != label.font()) {
                if (shown == &label)
                    shown = TakeLabelsPlace(label);
                shown->setFont(font);
                shown->setText(breakable);
            }
            shown->setMinimumWidth(lineWidth + label.width() - label.contentsRect().width());
            const qreal smaller = font.pointSizeF() - kTextSizeStep;
            if (HeightForWidth(boxWidth) <= roomHeight || smaller < smallest)
                return;
            font.setPointSizeF(smaller);
        }
    }

    // Qt's label wraps at blanks only, and its text is the box's text and accessible value. A
    // label of our own shows the text where a word needs break marks or smaller letters, and
    // gives a screen reader the text itself, without the marks.
    QLabel* TakeLabelsPlace(QLabel& label)
    {
        auto* shown = new QLabel(this);
        shown->setTextFormat(Qt::PlainText);
        shown->setWordWrap(true);
        shown->setAlignment(label.alignment());
        shown->setContentsMargins(label.contentsMargins());
        shown->setMargin(label.margin());
        shown->setIndent(label.indent());
        shown->setAccessibleName(text());
        delete layout()->replaceWidget(&label, shown);
        label.hide();
        shown->show();
        return shown;
    }

    QSize m_fitted;
};

}  // namespace

MessageAnswer QtMessageBox::Show(const MessageRequest& request)
{
    const QPointer<QWidget> owner = QApplication::activeWindow();
    ScreenFittedMessageBox box(ToQtIcon(request.icon), request.caption, VisibleText(request.text), owner);
    MessageAnswer answer = MessageAnswer::Ok;
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Closing the box must never count as Yes.
        box.setEscapeButton(QMessageBox::No);
        answer = box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        box.exec();
    }
    WaitForOwnerActivation(owner);
    return answer;
}
