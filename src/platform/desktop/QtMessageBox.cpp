// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/QtMessageBox.h"

#include "platform/OwnerActivation.h"
#include "platform/VisibleText.h"
#include "platform/desktop/WordBreakingLabel.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QWindow>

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

// As the window system has it now: QWidget keeps the frame it was told of with the last move.
QRect FrameGeometry(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

QSize FrameSize(const QWidget& window)
{
    return FrameGeometry(window).size() - window.size();
}

// While a window manager puts its frame around a window, it reports a frame smaller than the
// window for a moment.
bool IsBeingFramed(const QWidget& window)
{
    const QSize frame = FrameSize(window);
    return frame.width() < 0 || frame.height() < 0;
}

// The outermost window above a widget: the one that stands for the device's screen.
QWidget* ScreenWindow(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// A text too tall for the screen is shown smaller, in these steps (points), down to this part
// of its size.
constexpr qreal kTextSizeStep = 0.5;
constexpr qreal kSmallestTextScale = 0.7;

// QMessageBox sizes itself for the host's screen, and its label wraps at blanks only, and only
// where the host's screen calls for it; on the device's screen the box must fit inside the
// window that stands for it, with every line of its text in sight.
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
        // QMessageBox sizes itself for the host's screen again on every layout request; once
        // the box is fitted to the device's screen, only the layout itself runs.
        if (event->type() == QEvent::LayoutRequest && m_fitted.isValid())
            return QDialog::event(event);
        return QMessageBox::event(event);
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        QWidget* screen = ScreenWindow(parentWidget());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!screen || !label || m_text)
            return;
        m_text = TakeLabelsPlace(*label);
        // At most the width Qt chose for the text on the host's screen.
        FitInto(*screen, width());
        PlaceInside(*screen);
    }

    // A window manager places a dialog where it likes once it is up, over its owner's middle at
    // best, and only then tells the frame it has drawn.
    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            PlaceAgain();
    }

    void moveEvent(QMoveEvent* event) override
    {
        QMessageBox::moveEvent(event);
        PlaceAgain();
    }

private:
    static QRect ScreenArea(const QWidget& screen) { return {screen.mapToGlobal(QPoint(0, 0)), screen.size()}; }

    // The box's own frame, where the window system draws one, has to fit as well. A window
    // manager tells it only once the box is up; until then the screen window's frame, which it
    // draws alike, stands for it.
    QSize Frame(const QWidget& screen) const
    {
        const QSize frame = FrameSize(*this);
        return frame.isNull() || IsBeingFramed(*this) ? FrameSize(screen) : frame;
    }

    // Where the box sits inside its frame. Qt may know the frame's size a moment before it
    // knows where the box sits in it, and then counts the box at the frame's corner; until the
    // box sits anywhere but the corner, the screen window's frame, drawn alike, tells.
    QPoint FrameOffset(const QWidget& screen) const
    {
        const QPoint own = geometry().topLeft() - FrameGeometry(*this).topLeft();
        return own.isNull() ? screen.geometry().topLeft() - FrameGeometry(screen).topLeft() : own;
    }

    QRect FrameAround(const QWidget& screen) const
    {
        return {geometry().topLeft() - FrameOffset(screen), size() + Frame(screen)};
    }

    // At most the width given, and the screen's room less the frame: the text wraps to the
    // box's width, gets smaller letters while its lines are taller than the room, and scrolls
    // where even those are.
    void FitInto(const QWidget& screen, int widest)
    {
        const QSize room = ScreenArea(screen).size() - Frame(screen);
        const int boxWidth = qMin(widest, room.width());
        ShrinkTextToFit(boxWidth, room.height());
        if (!m_scrolls && HeightForWidth(boxWidth) > room.height())
            LetTextScroll();
        m_fitted = QSize(boxWidth, qMin(HeightForWidth(boxWidth), room.height()));
        setFixedSize(m_fitted);
        layout()->activate();
    }

    // Once the window manager has framed and placed the box: fitted again where the frames
    // leave less room than was thought, and placed again where the box is not inside.
    void PlaceAgain()
    {
        QWidget* screen = ScreenWindow(parentWidget());
        if (!screen || !m_fitted.isValid() || FrameSize(*this).isNull() || IsBeingFramed(*this))
            return;
        const QRect area = ScreenArea(*screen);
        if (area.contains(FrameAround(*screen)) || m_placings >= kMostPlacings)
            return;
        ++m_placings;
        const QSize needed = m_fitted + Frame(*screen);
        if (needed.width() > area.width() || needed.height() > area.height())
            FitInto(*screen, m_fitted.width());
        PlaceInside(*screen);
    }

    // Over the middle of the screen, and inside it.
    void PlaceInside(const QWidget& screen)
    {
        const QRect area = ScreenArea(screen);
        QRect placed(QPoint(), m_fitted + Frame(screen));
        placed.moveCenter(area.center());
        placed.moveLeft(qMax(area.left(), placed.left()));
        placed.moveTop(qMax(area.top(), placed.top()));
        // The box itself is placed, never its frame, which Qt may not yet know where it is.
        setGeometry(QRect(placed.topLeft() + FrameOffset(screen), size()));
    }

    int HeightForWidth(int boxWidth) const
    {
        return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(boxWidth) : sizeHint().height();
    }

    // Makes the letters smaller, down to a floor, while the lines are taller than the room.
    void ShrinkTextToFit(int boxWidth, int roomHeight)
    {
        QFont font = m_text->font();
        const qreal smallest = font.pointSizeF() * kSmallestTextScale;
        for (;;) {
            const qreal smaller = font.pointSizeF() - kTextSizeStep;
            if (HeightForWidth(boxWidth) <= roomHeight || smaller < smallest)
                return;
            font.setPointSizeF(smaller);
            m_text->setFont(font);
        }
    }

    // Where even the smallest letters leave lines below the screen (a long name, twice), the
    // text scrolls, so that every line can still be brought into sight.
    void LetTextScroll()
    {
        auto* scroller = new QScrollArea(this);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroller->setWidgetResizable(true);
        delete layout()->replaceWidget(m_text, scroller);
        scroller->setWidget(m_text);
        m_scrolls = true;
    }

    // Qt's label keeps its place in the layout and its settings, and shows the text in lines
    // that fit the device's screen.
    QLabel* TakeLabelsPlace(QLabel& label)
    {
        auto* shown = new WordBreakingLabel(text(), this);
        shown->setAlignment(label.alignment());
        shown->setContentsMargins(label.contentsMargins());
        shown->setMargin(label.margin());
        delete layout()->replaceWidget(&label, shown);
        label.hide();
        shown->show();
        return shown;
    }

    // A window manager that will not have the box elsewhere is not asked for ever.
    static constexpr int kMostPlacings = 5;

    QLabel* m_text = nullptr;
    QSize m_fitted;
    bool m_scrolls = false;
    int m_placings = 0;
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
