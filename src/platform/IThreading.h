#pragma once

#include <functional>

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

    // Called on the UI thread when the main window goes: refuses every request from then on
    // and returns once every worker has ended. Never called from inside a request.
    virtual void Shutdown() = 0;
};
