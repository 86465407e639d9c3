#include "platform/desktop/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageAnswer)

namespace {

enum class Reply { ClickYes, ClickNo, ClickOk, Close };

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next message box once it is up, and notes what it showed.
void AnswerNextBox(Reply reply, SeenBox& seen)
{
    QTimer::singleShot(0, [reply, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(reply, seen);
            return;
        }
        seen = SeenBox{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        switch (reply) {
        case Reply::ClickYes:
            box->button(QMessageBox::Yes)->click();
            break;
        case Reply::ClickNo:
            box->button(QMessageBox::No)->click();
            break;
        case Reply::ClickOk:
            box->button(QMessageBox::Ok)->click();
            break;
        case Reply::Close:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        }
    });
}

}  // namespace

Q_DECLARE_METATYPE(Reply)

class TestQtMessageBox : public QObject {
    Q_OBJECT

private slots:
    void showsTheRequestAndReturnsTheButton_data();
    void showsTheRequestAndReturnsTheButton();
};

void TestQtMessageBox::showsTheRequestAndReturnsTheButton_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("expectedIcon");
    QTest::addColumn<int>("expectedButtons");
    QTest::addColumn<MessageAnswer>("expected");

    const int okOnly = QMessageBox::Ok;
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("OK box, information icon, OK clicked -> Ok")
        << MessageButtons::Ok << MessageIcon::Information << Reply::ClickOk
        << int(QMessageBox::Information) << okOnly << MessageAnswer::Ok;
    QTest::newRow("OK box, no icon, closed -> Ok")
        << MessageButtons::Ok << MessageIcon::None << Reply::Close << int(QMessageBox::NoIcon)
        << okOnly << MessageAnswer::Ok;
    QTest::newRow("question, Yes clicked -> Yes")
        << MessageButtons::YesNo << MessageIcon::Question << Reply::ClickYes
        << int(QMessageBox::Question) << yesNo << MessageAnswer::Yes;
    QTest::newRow("question, No clicked -> No")
        << MessageButtons::YesNo << MessageIcon::Question << Reply::ClickNo
        << int(QMessageBox::Question) << yesNo << MessageAnswer::No;
    QTest::newRow("question, closed -> No")
        << MessageButtons::YesNo << MessageIcon::Question << Reply::Close
        << int(QMessageBox::Question) << yesNo << MessageAnswer::No;
}

void TestQtMessageBox::showsTheRequestAndReturnsTheButton()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(MessageIcon, icon);
    QFETCH(Reply, reply);
    QFETCH(int, expectedIcon);
    QFETCH(int, expectedButtons);
    QFETCH(MessageAnswer, expected);

    SeenBox seen;
    AnswerNextBox(reply, seen);
    QtMessageBox messageBox;
    const MessageAnswer answer =
        messageBox.Show(MessageRequest{QStringLiteral("Korvel"), QStringLiteral("Delete \"a.txt\"?"),
                                       buttons, icon});

    QCOMPARE(seen.title, QStringLiteral("Korvel"));
    QCOMPARE(seen.text, QStringLiteral("Delete \"a.txt\"?"));
    QCOMPARE(int(seen.icon), expectedIcon);
    QCOMPARE(int(seen.buttons), expectedButtons);
    QCOMPARE(answer, expected);
}

QTEST_MAIN(TestQtMessageBox)
#include "tst_qtmessagebox.moc"
