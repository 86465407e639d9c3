// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <stop_token>

// Worker threads and the way back from them to the UI thread.
class IThreading {
public:
    virtual ~IThreading() = default;

    // Starts work on a new worker thread at normal priority; returns at once.
    virtual void StartWorker(std::function<void()> work) = 0;

    // Runs a request on the UI thread and waits until it has run. Called on the UI thread it
    // runs the request directly. Returns false, without running it, once the UI is shutting
    // down, so a worker never waits on a UI that no longer answers.
    virtual bool RunOnUiThread(const std::function<void()>& request) = 0;

    // Asked to stop when the main window goes; long work checks it between entries.
    virtual std::stop_token WorkStopToken() const = 0;

    // Called on the UI thread when the main window goes: asks the workers to stop, refuses
    // every request from then on and returns once the workers have ended, except one still
    // blocked inside a system call (a slow medium), which is not waited for. Never called
    // from inside a request.
    virtual void Shutdown() = 0;
};
