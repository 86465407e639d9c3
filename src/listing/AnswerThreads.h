// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ILengthQuestions.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

// Questions about files' lengths, asked together, and their answers (-1 until answered).
struct LengthBatch {
    std::unique_ptr<ILengthQuestions> questions;
    std::vector<qint64> lengths;
    std::atomic<size_t> next{0};  // the first question no thread has taken yet
    int threads = 0;              // of AnswerThreads answering it, under its lock
};

// A few threads of a listing's own that answer batches of questions while the listing
// gathers the next ones, so that neither the folder's read nor the files' look-ups wait for
// the other. The threads end with the object.
class AnswerThreads {
public:
    // Questions that mostly wait (round trips) are best all in flight at once. Those that
    // keep a processor busy are best on as few threads as keep up with the caller: each more
    // thread woken took time from the caller, whose reading holds the listing up.
    enum class Waking { AllAtOnce, AsTheyFallBehind };

    AnswerThreads(std::stop_token stop, Waking waking) : m_stop(std::move(stop)), m_waking(waking) {}
    ~AnswerThreads();
    AnswerThreads(const AnswerThreads&) = delete;
    AnswerThreads& operator=(const AnswerThreads&) = delete;

    // Hands the batch over, after those handed before, to at most `threads` threads besides
    // the caller. It stays untouched until Finish.
    void Begin(LengthBatch& batch, int threads);
    // For the batch handed over first and not finished yet: answers what is left of it on
    // the calling thread too, and returns once every question is answered, or once stop is
    // asked and no question of it is being answered.
    void Finish(LengthBatch& batch);

private:
    void Work();
    LengthBatch* FirstOpen() const;
    // More than the threads awake can answer as soon as they are asked: another is woken.
    bool BehindHand() const;
    void Answer(LengthBatch& batch) const;

    const std::stop_token m_stop;
    const Waking m_waking;
    std::mutex m_mutex;
    std::condition_variable m_work;  // a batch handed over, or the end
    std::condition_variable m_idle;  // a batch no thread answers any more
    std::deque<LengthBatch*> m_handed;
    // A woken thread wakes the next where more are needed, so that the caller wakes one at
    // most: waking them all from the caller cost it more than reading its rows.
    int m_sleeping = 0;
    const LengthBatch* m_awaited = nullptr;  // the batch Finish waits for
    bool m_ending = false;
    std::vector<std::thread> m_threads;
};
