// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/AnswerThreads.h"

#include <algorithm>
#include <system_error>

AnswerThreads::~AnswerThreads()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void AnswerThreads::Begin(LengthBatch& batch, int threads)
{
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        m_handed.push_back(&batch);
        wake = m_sleeping > 0 && (m_sleeping == static_cast<int>(m_threads.size()) || BehindHand());
    }
    if (wake)
        m_work.notify_one();
    try {
        while (static_cast<int>(m_threads.size()) < threads)
            m_threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Where no more threads can be had, those there are and the caller answer it all.
    }
}

void AnswerThreads::Finish(LengthBatch& batch)
{
    bool wake = false;
    {
        // The caller waits for this one: every thread is worth waking now.
        const std::lock_guard lock(m_mutex);
        m_awaited = &batch;
        wake = m_sleeping > 0 && batch.next.load() < batch.lengths.size();
    }
    if (wake)
        m_work.notify_all();
    Answer(batch);
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [&batch] { return batch.threads == 0; });
    m_awaited = nullptr;
    m_handed.pop_front();
}

void AnswerThreads::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Once stopped, the questions left stay unanswered: the caller drops their rows.
        ++m_sleeping;
        // The batch found open is the one taken: the caller and the other threads answer
        // without the lock, so a second look may find none open any more.
        LengthBatch* open = nullptr;
        m_work.wait(lock, [this, &open] { return m_ending || (open = FirstOpen()) != nullptr; });
        --m_sleeping;
        if (m_ending)
            return;
        LengthBatch& batch = *open;
        ++batch.threads;
        const bool wake = m_sleeping > 0 && BehindHand();
        lock.unlock();
        if (wake)
            m_work.notify_one();
        Answer(batch);
        lock.lock();
        if (--batch.threads == 0 && m_awaited == &batch)
            m_idle.notify_one();
    }
}

bool AnswerThreads::BehindHand() const
{
    if (m_waking == Waking::AllAtOnce || (m_awaited && m_awaited->next.load() < m_awaited->lengths.size()))
        return true;
    const auto open = std::count_if(m_handed.begin(), m_handed.end(), [](const LengthBatch* batch) {
        return batch->next.load() < batch->lengths.size();
    });
    return open > 1;
}

LengthBatch* AnswerThreads::FirstOpen() const
{
    if (m_stop.stop_requested())
        return nullptr;
    for (LengthBatch* batch : m_handed) {
        if (batch->next.load() < batch->lengths.size())
            return batch;
    }
    return nullptr;
}

void AnswerThreads::Answer(LengthBatch& batch) const
{
    for (size_t i = batch.next++; i < batch.lengths.size() && !m_stop.stop_requested(); i = batch.next++)
        batch.lengths[i] = batch.questions->Answer(i);
}
