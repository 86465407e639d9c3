// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/SoftKeyboardGuard.h"
#include "support/FakeSoftKeyboard.h"

#include <QTest>

// The keyboard is told to lower its panel only after it was told to raise it, once for each
// raising, however often the program asks.
class TestSoftKeyboardGuard : public QObject {
    Q_OBJECT

private slots:
    void lowersOnlyWhatWasRaised_data();
    void lowersOnlyWhatWasRaised();
};

void TestSoftKeyboardGuard::lowersOnlyWhatWasRaised_data()
{
    QTest::addColumn<QString>("asked");  // R: raise, L: lower
    QTest::addColumn<int>("raised");
    QTest::addColumn<int>("lowered");

    QTest::newRow("lowered with nothing raised") << "LL" << 0 << 0;
    QTest::newRow("raised, then lowered") << "RL" << 1 << 1;
    QTest::newRow("lowered again after that") << "RLLL" << 1 << 1;
    QTest::newRow("raised twice, lowered once") << "RRLL" << 2 << 1;
    QTest::newRow("each raising its lowering") << "LRLRL" << 2 << 2;
}

void TestSoftKeyboardGuard::lowersOnlyWhatWasRaised()
{
    QFETCH(QString, asked);
    FakeSoftKeyboard keyboard;
    SoftKeyboardGuard guard(keyboard);
    for (const QChar step : asked) {
        if (step == u'R')
            guard.Raise();
        else
            guard.Lower();
    }
    QTEST(keyboard.raised.load(), "raised");
    QTEST(keyboard.lowered.load(), "lowered");
}

QTEST_APPLESS_MAIN(TestSoftKeyboardGuard)
#include "tst_softkeyboardguard.moc"

#include <atomic>
