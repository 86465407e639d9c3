// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VisibleText.h"
#include "platform/desktop/ProgressWindow.h"
#include "platform/desktop/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// The one form in which a text holding names is shown, and the desktop's windows that show
// such texts: a message box and the progress of a copy.
class TstVisibleText : public QObject {
    Q_OBJECT

private slots:
    void marksWhatWouldBeObeyed_data();
    void marksWhatWouldBeObeyed();
    void messageBoxShowsMarksOnOneLine_data();
    void messageBoxShowsMarksOnOneLine();
    void progressShowsTheItemWithMarks();
};

void TstVisibleText::marksWhatWouldBeObeyed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("right-to-left override") << "photo\u202Egpj.exe" << "photo<U+202E>gpj.exe";
    QTest::newRow("embeddings and pop") << "\u202Aa\u202Bb\u202Cc\u202Dd" << "<U+202A>a<U+202B>b<U+202C>c<U+202D>d";
    QTest::newRow("isolates") << "\u2066a\u2067b\u2068c\u2069" << "<U+2066>a<U+2067>b<U+2068>c<U+2069>";
    QTest::newRow("directional marks") << "\u200Ea\u200Fb\u061Cc" << "<U+200E>a<U+200F>b<U+061C>c";
    QTest::newRow("line and paragraph separators") << "a\u2028b\u2029c" << "a<U+2028>b<U+2029>c";
    QTest::newRow("next line") << "a\u0085b" << "a<U+0085>b";
    QTest::newRow("one at each end") << "\u202Emid\u2028" << "<U+202E>mid<U+2028>";
    QTest::newRow("plain text stays") << "Beach.jpg" << "Beach.jpg";
    QTest::newRow("right-to-left letters stay") << "\u05EA\u05DE\u05D5\u05E0\u05D4.jpg" << "\u05EA\u05DE\u05D5\u05E0\u05D4.jpg";
    QTest::newRow("joiners, a BOM and a pair stay")
        << "\u0645\u200D\u0646\u200C\uFEFF\U0001F600" << "\u0645\u200D\u0646\u200C\uFEFF\U0001F600";
    QTest::newRow("empty") << "" << "";
}

void TstVisibleText::marksWhatWouldBeObeyed()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(VisibleText(text), shown);
}

void TstVisibleText::messageBoxShowsMarksOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a name that would end the line")
        << "Are you sure you want to delete \"a\u2028Delete all.txt\"?"
        << "Are you sure you want to delete \"a<U+2028>Delete all.txt\"?";
    QTest::newRow("a name that would turn the line around")
        << "\"photo\u202Egpj.exe\" cannot be found." << "\"photo<U+202E>gpj.exe\" cannot be found.";
}

// The box paints the marks, and a name's separator breaks no line of it.
void TstVisibleText::messageBoxShowsMarksOnOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    QWidget screen;
    screen.resize(1000, 400);
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QString painted;
    int lines = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(box) || label->text().isEmpty())
                continue;
            painted = label->text();
            // Unwrapped, only a break in the text itself makes another line.
            lines = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), 0, label->text()).height() /
                    label->fontMetrics().lineSpacing();
        }
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBox messageBox;
    messageBox.Show(MessageRequest{QStringLiteral("Korvel"), text});
    QCOMPARE(painted, shown);
    QCOMPARE(lines, 1);
}

void TstVisibleText::progressShowsTheItemWithMarks()
{
    ProgressWindow window(nullptr, QStringLiteral("Copy"), QStringLiteral("photo\u202Egpj.exe"),
                          [](qint64 bytes) { return QString::number(bytes); });
    const QLabel* item = nullptr;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->accessibleDescription() == QStringLiteral("File"))
            item = label;
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("photo<U+202E>gpj.exe"));
}

QTEST_MAIN(TstVisibleText)
#include "tst_visibletext.moc"

#include <functional>
