// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/QtThreading.h"

#include <QCoreApplication>
#include <QTest>

#include <future>
#include <memory>

#include <atomic>
#include <stop_token>
#include <thread>

namespace {

// Waits without serving UI requests, so that workers stay blocked in theirs.
void WaitWithoutEvents(const std::atomic<int>& value, int atLeast)
{
    while (value.load() < atLeast)
        std::this_thread::yield();
}

}  // namespace

class TestQtThreading : public QObject {
    Q_OBJECT

private slots:
    void manyRequestsFromManyWorkersAllRunOnTheUiThread();
    void requestFromTheUiThreadRunsAtOnce();
    void shutdownRefusesRequestsThatWorkersAreBlockedIn();
    void shutdownWhileWorkersKeepRequestingEnds();
    void afterShutdownNothingRunsAndNoWorkerStarts();
    void shutdownAsksWorkersToStopAndDoesNotWaitForABlockedOne();
};

void TestQtThreading::manyRequestsFromManyWorkersAllRunOnTheUiThread()
{
    constexpr int kWorkers = 8;
    constexpr int kRequestsEach = 250;
    QtThreading threading;
    const std::thread::id uiThread = std::this_thread::get_id();
    int served = 0;  // touched only on the UI thread
    std::atomic<int> offUiThread{0};
    std::atomic<int> accepted{0};
    std::atomic<int> finished{0};

    for (int w = 0; w < kWorkers; ++w) {
        threading.StartWorker([&] {
            for (int r = 0; r < kRequestsEach; ++r) {
                const bool ran = threading.RunOnUiThread([&] {
                    if (std::this_thread::get_id() != uiThread)
                        ++offUiThread;
                    ++served;
                });
                if (ran)
                    ++accepted;
            }
            ++finished;
        });
    }

    QTRY_COMPARE_WITH_TIMEOUT(finished.load(), kWorkers, 60000);
    QCOMPARE(served, kWorkers * kRequestsEach);
    QCOMPARE(accepted.load(), kWorkers * kRequestsEach);
    QCOMPARE(offUiThread.load(), 0);
}

void TestQtThreading::requestFromTheUiThreadRunsAtOnce()
{
    QtThreading threading;
    bool ran = false;
    QVERIFY(threading.RunOnUiThread([&] { ran = true; }));
    QVERIFY(ran);
}

void TestQtThreading::shutdownRefusesRequestsThatWorkersAreBlockedIn()
{
    constexpr int kWorkers = 6;
    QtThreading threading;
    std::atomic<int> requesting{0};
    std::atomic<int> served{0};
    std::atomic<int> refused{0};
    std::atomic<int> finished{0};

    for (int w = 0; w < kWorkers; ++w) {
        threading.StartWorker([&] {
            ++requesting;
            if (threading.RunOnUiThread([&] { ++served; }))
                return;
            ++refused;
            ++finished;
        });
    }
    WaitWithoutEvents(requesting, kWorkers);

    threading.Shutdown();

    QCOMPARE(finished.load(), kWorkers);
    QCOMPARE(refused.load(), kWorkers);
    QCOMPARE(served.load(), 0);
}

void TestQtThreading::shutdownWhileWorkersKeepRequestingEnds()
{
    constexpr int kWorkers = 6;
    QtThreading threading;
    std::atomic<int> served{0};
    std::atomic<int> finished{0};

    for (int w = 0; w < kWorkers; ++w) {
        threading.StartWorker([&] {
            while (threading.RunOnUiThread([&] { ++served; })) {
            }
            ++finished;
        });
    }
    QTRY_VERIFY(served.load() >= 100 * kWorkers);

    threading.Shutdown();

    QCOMPARE(finished.load(), kWorkers);
    const int servedAtShutdown = served.load();
    QCoreApplication::processEvents();
    QCOMPARE(served.load(), servedAtShutdown);
}

void TestQtThreading::afterShutdownNothingRunsAndNoWorkerStarts()
{
    QtThreading threading;
    threading.Shutdown();

    bool ran = false;
    QVERIFY(!threading.RunOnUiThread([&] { ran = true; }));
    std::atomic<bool> workerRan{false};
    threading.StartWorker([&] { workerRan = true; });
    threading.Shutdown();
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    QVERIFY(!workerRan.load());
}

// One worker stops between its steps as soon as it is asked; another is blocked as in one
// system call on a slow medium and is left to end alone.
void TestQtThreading::shutdownAsksWorkersToStopAndDoesNotWaitForABlockedOne()
{
    auto blocked = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = blocked->get_future().share();
    auto blockedEnded = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> stopSeen{false};
    {
        QtThreading threading;
        const std::stop_token stop = threading.WorkStopToken();
        QVERIFY(!stop.stop_requested());
        threading.StartWorker([&stopSeen, stop] {
            while (!stop.stop_requested())
                std::this_thread::yield();
            stopSeen = true;
        });
        threading.StartWorker([released, blockedEnded] {
            released.wait();
            *blockedEnded = true;
        });
        threading.Shutdown();
        QVERIFY(stop.stop_requested());
        QVERIFY(stopSeen);
        QVERIFY(!*blockedEnded);
    }
    blocked->set_value();
    QTRY_VERIFY(*blockedEnded);
}

QTEST_GUILESS_MAIN(TestQtThreading)
#include "tst_qtthreading.moc"
