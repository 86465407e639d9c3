// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/SizeText.h"
#include "platform/desktop/QtProgressDialog.h"
#include "support/ShownText.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <compare>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

QDialog* ShownProgress()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->windowTitle() == u"Copying")
            return dialog;
    }
    return nullptr;
}

// Reports growing figures until cancelled, or for at most `limit`.
void WorkUntilCancelled(const ProgressChannel& channel, std::chrono::milliseconds limit, bool& sawCancel)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    qint64 done = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (channel.cancel->load()) {
            sawCancel = true;
            return;
        }
        done += 1 << 20;
        channel.report(done, qint64(2048) << 20);
        std::this_thread::sleep_for(5ms);
    }
}

}  // namespace

// The real progress dialog: it comes only for work that lasts, inside its owner, with its
// figures and a Cancel that reaches the work; the owner takes no input meanwhile.
class TestQtProgressDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { delete m_owner; }
    void quickWorkShowsNothing();
    void lastingWorkShowsAndCancels();
    void ownerTakesNoInputMeanwhile();
    void longestNameShowsWhole();

private:
    // Sizes spelled as the file list spells them, as the transfers ask.
    ProgressRequest Request() const { return {m_owner, QStringLiteral("Copying"), QStringLiteral("big.bin"), SizeText}; }

    QWidget* m_owner = nullptr;
    QPushButton* m_ownerButton = nullptr;
};

void TestQtProgressDialog::init()
{
    m_owner = new QWidget;
    m_owner->resize(240, 320);
    m_ownerButton = new QPushButton("Owner's button", m_owner);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner));
}

void TestQtProgressDialog::quickWorkShowsNothing()
{
    QtProgressDialog progress(200ms);
    bool sawDialog = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] { sawDialog = sawDialog || ShownProgress(); });
    watch.start(1);
    bool ran = false;
    progress.Run(Request(), [&](const ProgressChannel& channel) {
        channel.report(1, 1);
        ran = true;
    });
    QVERIFY(ran);
    QVERIFY(!sawDialog);
    QVERIFY(!ShownProgress());
}

void TestQtProgressDialog::lastingWorkShowsAndCancels()
{
    QtProgressDialog progress(50ms);
    QString name, bytes;
    QStringList accessibleNames;
    QRect dialogFrame;
    QTimer clicker;
    connect(&clicker, &QTimer::timeout, [&] {
        QDialog* dialog = ShownProgress();
        if (!dialog || !name.isEmpty())
            return;
        const auto labels = dialog->findChildren<QLabel*>();
        name = labels.value(0)->text();
        // The figures come with the dialog's next refresh after the work's first report; if
        // they never do, the check of the text below says what was shown instead.
        (void)QTest::qWaitFor([&] { return labels.value(1)->text().endsWith(" of 2048.0 MB"); });
        bytes = labels.value(1)->text();
        for (QWidget* child : dialog->findChildren<QWidget*>())
            accessibleNames.append(QAccessible::queryAccessibleInterface(child)->text(QAccessible::Name));
        dialogFrame = dialog->frameGeometry();
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    clicker.start(5);
    bool sawCancel = false;
    progress.Run(Request(), [&](const ProgressChannel& channel) { WorkUntilCancelled(channel, 30s, sawCancel); });
    QVERIFY(sawCancel);
    QCOMPARE(name, QString("big.bin"));
    QVERIFY2(bytes.endsWith(" of 2048.0 MB"), qPrintable(bytes));
    QVERIFY(!accessibleNames.contains(QString()));
    QVERIFY(m_owner->frameGeometry().contains(dialogFrame.center()));
    QVERIFY(dialogFrame.width() <= m_owner->width());
    QVERIFY(!ShownProgress());
}

void TestQtProgressDialog::ownerTakesNoInputMeanwhile()
{
    QtProgressDialog progress(10s);
    int clicks = 0;
    connect(m_ownerButton, &QPushButton::clicked, [&] { ++clicks; });
    bool closed = false;
    QTimer::singleShot(20, [&] {
        QTest::mouseClick(m_ownerButton, Qt::LeftButton);
        QTest::keyClick(m_ownerButton, Qt::Key_Space);
        closed = m_owner->close();
    });
    bool sawCancel = false;
    progress.Run(Request(), [&](const ProgressChannel& channel) { WorkUntilCancelled(channel, 300ms, sawCancel); });
    QCOMPARE(clicks, 0);
    QVERIFY(!closed);
    QVERIFY(m_owner->isVisible());
    // Once the work is done the owner answers again.
    QTest::mouseClick(m_ownerButton, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

// The longest name a host folder holds, of the widest letter and without a blank to break at.
void TestQtProgressDialog::longestNameShowsWhole()
{
    const QString name = QString(251, u'W') + QStringLiteral(".bin");
    QtProgressDialog progress(50ms);
    QString shown, outside;
    QRect dialogFrame;
    QTimer clicker;
    connect(&clicker, &QTimer::timeout, [&] {
        QDialog* dialog = ShownProgress();
        if (!dialog || !shown.isEmpty())
            return;
        const QLabel* label = dialog->findChildren<QLabel*>().value(0);
        shown = label->text();
        outside = LinesOutside(*label);
        if (!dialog->rect().contains(QRect(label->mapTo(dialog, QPoint(0, 0)), label->size())))
            outside += QStringLiteral(" the label leaves the dialog");
        dialogFrame = dialog->frameGeometry();
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    clicker.start(5);
    bool sawCancel = false;
    progress.Run({m_owner, QStringLiteral("Copying"), name, SizeText},
                 [&](const ProgressChannel& channel) { WorkUntilCancelled(channel, 30s, sawCancel); });
    QVERIFY(sawCancel);
    QCOMPARE(shown, name);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
    QVERIFY2(m_owner->frameGeometry().contains(dialogFrame),
             qPrintable(QStringLiteral("%1x%2").arg(dialogFrame.width()).arg(dialogFrame.height())));
}

QTEST_MAIN(TestQtProgressDialog)
#include "tst_qtprogressdialog.moc"
