#pragma once

#include "platform/IThreading.h"
#include "platform/desktop/UiThreadWaker.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Workers on std::threads, and requests carried to the thread that created this object (the
// UI thread), which serves them from its event loop.
class QtThreading : public IThreading {
public:
    QtThreading();
    // Shuts down, if that has not happened yet.
    ~QtThreading() override;

    QtThreading(const QtThreading&) = delete;
    QtThreading& operator=(const QtThreading&) = delete;

    // After Shutdown the work is dropped: there is no UI left for it to report to.
    void StartWorker(std::function<void()> work) override;
    bool RunOnUiThread(const std::function<void()>& request) override;

    // Requests still waiting are refused, so that their workers see false and can end.
    void Shutdown() override;

private:
    enum class RequestState { Waiting, Done, Refused };
    struct PendingRequest {
        const std::function<void()>* request = nullptr;
        RequestState state = RequestState::Waiting;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void ServeRequests();
    void JoinFinishedWorkers();

    UiThreadWaker m_waker;
    std::mutex m_mutex;
    std::condition_variable m_requestAnswered;
    std::deque<std::shared_ptr<PendingRequest>> m_queue;
    std::vector<Worker> m_workers;
    bool m_shuttingDown = false;
};
