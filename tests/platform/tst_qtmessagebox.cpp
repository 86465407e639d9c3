#include "platform/desktop/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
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
    QRect geometry;  // with its frame, as it was shown
    bool textWhole = false;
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
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const bool textWhole = label && label->width() >= qMin(label->sizeHint().width(), label->width())
                               && label->height() >= (label->wordWrap() ? label->heightForWidth(label->width())
                                                                        : label->sizeHint().height());
        seen = SeenBox{box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                       box->frameGeometry(), textWhole};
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
    void staysInsideTheWindowStandingForTheScreen_data();
    void staysInsideTheWindowStandingForTheScreen();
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

void TestQtMessageBox::staysInsideTheWindowStandingForTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("text");

    const QString shortText = QStringLiteral("Delete \"a.txt\"?");
    const QString longText = QStringLiteral(
        "\"A rather long folder name with several words in it\" is not empty. Do you want to "
        "delete everything inside it as well?");
    QTest::newRow("240x320, short text") << QSize(240, 320) << shortText;
    QTest::newRow("240x320, long text wraps") << QSize(240, 320) << longText;
    QTest::newRow("480x640, long text") << QSize(480, 640) << longText;
}

void TestQtMessageBox::staysInsideTheWindowStandingForTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QString, text);

    QWidget window;
    window.setFixedSize(screen);
    window.move(100, 80);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    SeenBox seen;
    AnswerNextBox(Reply::ClickYes, seen);
    QtMessageBox messageBox;
    static_cast<void>(messageBox.Show(
        MessageRequest{QStringLiteral("Korvel"), text, MessageButtons::YesNo, MessageIcon::Question}));

    const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
    QVERIFY2(area.contains(seen.geometry),
             qPrintable(QStringLiteral("box %1,%2 %3x%4 leaves the window")
                            .arg(seen.geometry.x()).arg(seen.geometry.y())
                            .arg(seen.geometry.width()).arg(seen.geometry.height())));
    QVERIFY(seen.textWhole);
}

QTEST_MAIN(TestQtMessageBox)
#include "tst_qtmessagebox.moc"
