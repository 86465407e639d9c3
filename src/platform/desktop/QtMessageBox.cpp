#include "platform/desktop/QtMessageBox.h"

#include "platform/desktop/OwnerActivation.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The outermost window above a widget: the one that stands for the device's screen.
QWidget* ScreenWindow(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// QMessageBox sizes itself for the host's screen; on the device's screen it must fit inside the
// window that stands for it, wrapping its text where it has to.
class ScreenFittedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        QWidget* screen = ScreenWindow(parentWidget());
        if (!screen)
            return;
        const QRect area(screen->mapToGlobal(QPoint(0, 0)), screen->size());
        // The box's own frame, where the window system draws one, has to fit as well.
        const QSize frame = frameGeometry().size() - size();
        const QSize room = area.size() - frame;
        if (width() > room.width()) {
            if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                label->setWordWrap(true);
            const int height = layout()->hasHeightForWidth()
                                   ? layout()->totalHeightForWidth(room.width())
                                   : sizeHint().height();
            setFixedSize(room.width(), qMin(height, room.height()));
        }
        QRect placed(pos(), size() + frame);
        placed.moveCenter(area.center());
        placed.moveLeft(qMax(area.left(), placed.left()));
        placed.moveTop(qMax(area.top(), placed.top()));
        move(placed.topLeft());
    }
};

}  // namespace

MessageAnswer QtMessageBox::Show(const MessageRequest& request)
{
    const QPointer<QWidget> owner = QApplication::activeWindow();
    ScreenFittedMessageBox box(ToQtIcon(request.icon), request.caption, request.text,
                               QMessageBox::NoButton, owner);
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
