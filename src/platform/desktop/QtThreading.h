// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IThreading.h"
#include "platform/desktop/UiThreadWaker.h"

#include <stop_token>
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
    // What becomes of a worker that has not ended shortly after it was asked to stop.
    enum class LeftBehind {
        Detach,      // it goes on alone; whatever it uses must outlive it
        EndProcess,  // the program ends at once: nothing it uses is destroyed under it
    };

    explicit QtThreading(LeftBehind leftBehind = LeftBehind::Detach);
    // Shuts down, if that has not happened yet.
    ~QtThreading() override;

    QtThreading(const QtThreading&) = delete;
    QtThreading& operator=(const QtThreading&) = delete;

    // After Shutdown the work is dropped: there is no UI left for it to report to.
    void StartWorker(std::function<void()> work) override;
    bool RunOnUiThread(const std::function<void()>& request) override;
    std::stop_token WorkStopToken() const override { return m_stop.get_token(); }

    // Requests still waiting are refused, so that their workers see false and can end.
    void Shutdown() override;

private:
    enum class RequestState { Waiting, Done, Refused };
    struct PendingRequest {
        const std::function<void()>* request = nullptr;
        RequestState state = RequestState::Waiting;
    };
    // Shared with the worker's thread, which may outlive this object when left behind.
    struct WorkerEnd {
        std::mutex mutex;
        std::condition_variable ended;
        bool finished = false;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<WorkerEnd> end;
    };

    void ServeRequests();
    void JoinFinishedWorkers();

    UiThreadWaker m_waker;
    std::mutex m_mutex;
    std::condition_variable m_requestAnswered;
    std::deque<std::shared_ptr<PendingRequest>> m_queue;
    std::vector<Worker> m_workers;
    bool m_shuttingDown = false;
    std::stop_source m_stop;
    const LeftBehind m_leftBehind;
};
