// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/WorkProtocol.h"

#include <QTest>

using Next = WorkProtocol::Next;

namespace QTest {
template <>
char* toString(const Next& next)
{
    switch (next) {
    case Next::Nothing: return qstrdup("Nothing");
    case Next::Listing: return qstrdup("Listing");
    case Next::RefreshAll: return qstrdup("RefreshAll");
    }
    return qstrdup("?");
}
}  // namespace QTest

// The main window's work protocol without a window: one claim, what waits for it, and what
// starts when it is given back.
class TestWorkProtocol : public QObject {
    Q_OBJECT

private slots:
    void oneClaimAtATime()
    {
        WorkProtocol work;
        QVERIFY(work.TryClaim());
        QVERIFY(work.IsHeld());
        QVERIFY(!work.TryClaim());
        QCOMPARE(work.Release(), Next::Nothing);
        QVERIFY(!work.IsHeld());
        QVERIFY(work.TryClaim());
    }

    void waitingWorkStartsListingFirstThenRefreshAll()
    {
        WorkProtocol work;
        QVERIFY(work.TryClaim());
        work.RefreshAllAsked();
        work.ListingAsked();
        QCOMPARE(work.Release(), Next::Listing);
        // The listing takes the claim; the Refresh All waits on for it.
        QVERIFY(work.TryClaim());
        QCOMPARE(work.NextWaiting(), Next::Nothing);
        QCOMPARE(work.Release(), Next::RefreshAll);
        QCOMPARE(work.NextWaiting(), Next::Nothing);
    }

    void aRunListingTheSelectionServesTheWaitingListing()
    {
        WorkProtocol work;
        QVERIFY(work.TryClaim());
        work.ListingAsked();
        work.WaitingListingServed();
        QCOMPARE(work.Release(), Next::Nothing);
    }

    void theRebuildsEndLeavesOnlyRefreshAllWaiting()
    {
        WorkProtocol work;
        QVERIFY(work.TryClaim());
        work.RebuildStarted();
        QVERIFY(work.IsRebuilding());
        work.RefreshAllAsked();
        work.RebuildFinished();
        QVERIFY(!work.IsRebuilding());
        QVERIFY(!work.IsHeld());
        // The entry chosen again takes the claim first.
        QVERIFY(work.TryClaim());
        QCOMPARE(work.NextWaiting(), Next::Nothing);
        QCOMPARE(work.Release(), Next::RefreshAll);
    }

    void nothingStartsOnceTheWindowHasGone()
    {
        WorkProtocol work;
        QVERIFY(work.TryClaim());
        work.RebuildStarted();
        work.ListingAsked();
        work.RefreshAllAsked();
        work.Abandon();
        QVERIFY(!work.IsHeld());
        QVERIFY(!work.IsRebuilding());
        QCOMPARE(work.NextWaiting(), Next::Nothing);
        QVERIFY(!work.TryClaim());
        work.ListingAsked();
        QCOMPARE(work.Release(), Next::Nothing);
    }
};

QTEST_APPLESS_MAIN(TestWorkProtocol)
#include "tst_workprotocol.moc"
