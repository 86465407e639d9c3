// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/QtThreading.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace {

// How long a worker asked to stop may take to end: one entry's work, not a whole scan.
constexpr std::chrono::milliseconds kStopGrace{200};

}  // namespace

QtThreading::QtThreading(LeftBehind leftBehind) : m_waker([this] { ServeRequests(); }), m_leftBehind(leftBehind) {}

QtThreading::~QtThreading()
{
    Shutdown();
}

void QtThreading::StartWorker(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    if (m_shuttingDown)
        return;
    JoinFinishedWorkers();
    auto end = std::make_shared<WorkerEnd>();
    std::thread thread([work = std::move(work), end] {
        work();
        std::lock_guard lock(end->mutex);
        end->finished = true;
        end->ended.notify_all();
    });
    m_workers.push_back(Worker{std::move(thread), std::move(end)});
}

bool QtThreading::RunOnUiThread(const std::function<void()>& request)
{
    if (m_waker.IsOwnThread()) {
        {
            std::lock_guard lock(m_mutex);
            if (m_shuttingDown)
                return false;
        }
        request();
        return true;
    }

    auto pending = std::make_shared<PendingRequest>();
    pending->request = &request;
    std::unique_lock lock(m_mutex);
    if (m_shuttingDown)
        return false;
    m_queue.push_back(pending);
    m_waker.Wake();
    m_requestAnswered.wait(lock, [&] { return pending->state != RequestState::Waiting; });
    return pending->state == RequestState::Done;
}

void QtThreading::ServeRequests()
{
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty() && !m_shuttingDown) {
        std::shared_ptr<PendingRequest> pending = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        (*pending->request)();
        lock.lock();
        pending->state = RequestState::Done;
        m_requestAnswered.notify_all();
    }
}

void QtThreading::Shutdown()
{
    m_stop.request_stop();
    std::vector<Worker> workers;
    {
        std::lock_guard lock(m_mutex);
        m_shuttingDown = true;
        for (const auto& pending : m_queue)
            pending->state = RequestState::Refused;
        m_queue.clear();
        m_requestAnswered.notify_all();
        workers.swap(m_workers);
    }
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    bool leftBehind = false;
    for (Worker& worker : workers) {
        std::unique_lock lock(worker.end->mutex);
        if (worker.end->ended.wait_until(lock, deadline, [&] { return worker.end->finished; })) {
            lock.unlock();
            worker.thread.join();
        } else {
            worker.thread.detach();
            leftBehind = true;
        }
    }
    if (leftBehind && m_leftBehind == LeftBehind::EndProcess) {
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    }
}

void QtThreading::JoinFinishedWorkers()
{
    std::erase_if(m_workers, [](Worker& worker) {
        {
            std::lock_guard lock(worker.end->mutex);
            if (!worker.end->finished)
                return false;
        }
        worker.thread.join();
        return true;
    });
}
