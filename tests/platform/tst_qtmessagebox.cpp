// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/QtMessageBox.h"
#include "support/ShownText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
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
    QString shownText;       // the characters painted, without blanks and invisible marks
    QString accessibleText;  // the label's text as a screen reader gets it
    QString accessibleValue; // the box's text as a screen reader gets it
    QString textOutside;     // how the painted text leaves its label, or empty
};

// What the label paints: its text, or what its text stands for when it takes it as markup.
QString PaintedText(const QLabel& label)
{
    const bool markup = label.textFormat() == Qt::RichText
                        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!markup)
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

// The one label on the box that shows text, or null.
const QLabel* ShownTextLabel(const QMessageBox& box)
{
    const QLabel* shown = nullptr;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&box) || label->text().isEmpty())
            continue;
        if (shown)
            return nullptr;
        shown = label;
    }
    return shown;
}

// Lays the label's text out as the label paints it and says where it leaves the label or the
// box; empty when every character is inside both.
QString TextOutside(const QMessageBox& box, const QLabel& label)
{
    const QRect labelInBox(label.mapTo(&box, QPoint(0, 0)), label.size());
    QStringList problems;
    if (const QString lines = LinesOutside(label); !lines.isEmpty())
        problems << lines;
    if (!box.rect().contains(labelInBox))
        problems << QStringLiteral("label leaves the box");
    return problems.join(QStringLiteral(", "));
}

enum class Layout { AsShown, AgainOnRequest };

// Answers the next message box once it is up, and notes what it showed; laid out again first
// where asked, as a change of style or font does it.
void AnswerNextBox(Reply reply, SeenBox& seen, Layout layout = Layout::AsShown)
{
    QTimer::singleShot(0, [reply, &seen, layout] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(reply, seen, layout);
            return;
        }
        if (layout == Layout::AgainOnRequest) {
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(box, &request);
        }
        const QLabel* label = ShownTextLabel(*box);
        seen = SeenBox{box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->frameGeometry(),
                       {}, {}, QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), {}};
        if (label) {
            seen.shownText = VisibleCharacters(PaintedText(*label));
            seen.accessibleText = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))
                                      ->text(QAccessible::Name);
            seen.textOutside = TextOutside(*box, *label);
        } else {
            seen.textOutside = QStringLiteral("no label, or more than one, shows text");
        }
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
    void staysWholeWhenLaidOutAgain_data();
    void staysWholeWhenLaidOutAgain();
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
    QTest::newRow("failure, warning icon, OK clicked -> Ok")
        << MessageButtons::Ok << MessageIcon::Warning << Reply::ClickOk << int(QMessageBox::Warning)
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
    // A name without blanks that no line of either screen can hold.
    const QString longName = QStringLiteral(
        "Are you sure you want to delete "
        "\"Holiday_photographs_from_the_harbour_at_dusk_2026_final_version_KEEP_THIS_ONE.jpg\"?");
    QTest::newRow("240x320, short text") << QSize(240, 320) << shortText;
    QTest::newRow("240x320, long text wraps") << QSize(240, 320) << longText;
    QTest::newRow("480x640, long text") << QSize(480, 640) << longText;
    QTest::newRow("240x320, long name without blanks") << QSize(240, 320) << longName;
    QTest::newRow("480x640, long name without blanks") << QSize(480, 640) << longName;
    // The longest name a host folder holds, of the widest letter.
    QTest::newRow("240x320, the longest name of wide letters")
        << QSize(240, 320) << "Are you sure you want to delete \"" + QString(255, u'W') + "\"?";
    QTest::newRow("480x640, a name that looks like markup shows as it is")
        << QSize(480, 640) << QStringLiteral("Delete \"Tom & Jerry &lt;3.txt\"?");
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
    QVERIFY2(seen.textOutside.isEmpty(), qPrintable(seen.textOutside));
    QCOMPARE(seen.shownText, VisibleCharacters(text));
    QCOMPARE(seen.accessibleText, text);
    QCOMPARE(seen.accessibleValue, text);
    QCOMPARE(seen.text, text);
}

void TestQtMessageBox::staysWholeWhenLaidOutAgain_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("text");

    // One line on the host's screen, several on the device's.
    QTest::newRow("240x320, a short question")
        << QSize(240, 320) << QStringLiteral("Are you sure you want to delete \"Beach.jpg\"?");
    QTest::newRow("480x640, a long name with blanks")
        << QSize(480, 640)
        << QStringLiteral("Are you sure you want to delete \"Holiday photographs from the harbour at dusk.jpg\"?");
    QTest::newRow("240x320, the longest name of wide letters")
        << QSize(240, 320) << "Are you sure you want to delete \"" + QString(255, u'W') + "\"?";
}

// QMessageBox sizes itself for the host's screen on every layout request, and turns its
// label's wrapping off for a text that fits the host's screen on one line.
void TestQtMessageBox::staysWholeWhenLaidOutAgain()
{
    QFETCH(QSize, screen);
    QFETCH(QString, text);

    QWidget window;
    window.setFixedSize(screen);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    SeenBox seen;
    AnswerNextBox(Reply::ClickNo, seen, Layout::AgainOnRequest);
    QtMessageBox messageBox;
    static_cast<void>(messageBox.Show(
        MessageRequest{QStringLiteral("Korvel"), text, MessageButtons::YesNo, MessageIcon::Question}));

    const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
    QVERIFY2(area.contains(seen.geometry),
             qPrintable(QStringLiteral("box %1,%2 %3x%4 leaves the window")
                            .arg(seen.geometry.x()).arg(seen.geometry.y())
                            .arg(seen.geometry.width()).arg(seen.geometry.height())));
    QVERIFY2(seen.textOutside.isEmpty(), qPrintable(seen.textOutside));
    QCOMPARE(seen.shownText, VisibleCharacters(text));
}

QTEST_MAIN(TestQtMessageBox)
#include "tst_qtmessagebox.moc"
