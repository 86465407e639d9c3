#include "platform/desktop/QtThreading.h"

QtThreading::QtThreading() : m_waker([this] { ServeRequests(); }) {}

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
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([work = std::move(work), finished] {
        work();
        finished->store(true, std::memory_order_release);
    });
    m_workers.push_back(Worker{std::move(thread), std::move(finished)});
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
    for (Worker& worker : workers)
        worker.thread.join();
}

void QtThreading::JoinFinishedWorkers()
{
    std::erase_if(m_workers, [](Worker& worker) {
        if (!worker.finished->load(std::memory_order_acquire))
            return false;
        worker.thread.join();
        return true;
    });
}
