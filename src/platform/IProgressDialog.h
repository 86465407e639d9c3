// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>

struct ProgressRequest {
    // The window whose input is held off, and inside which the dialog shows.
    QPointer<QWidget> owner;
    QString title;
    // What the work is about, such as the name of the file being copied.
    QString itemName;
    // How a number of bytes is shown: as the file list shows a file's size, so that one file
    // has one size text wherever it appears.
    std::function<QString(qint64 bytes)> sizeText;
};

// How long work tells the dialog how far it is, and learns that the person cancelled. Both
// are used on the worker.
struct ProgressChannel {
    std::function<void(qint64 done, qint64 total)> report;
    const std::atomic<bool>* cancel = nullptr;
};

// Long work with its progress shown: the work runs on a worker while the owner keeps painting
// but takes no input; once it has taken about a second, a modal dialog shows the item, the
// bytes done of the total and Cancel.
class IProgressDialog {
public:
    virtual ~IProgressDialog() = default;
    // Returns once the work has ended, cancelled or not. Called on the UI thread.
    virtual void Run(const ProgressRequest& request, const std::function<void(const ProgressChannel&)>& work) = 0;
};
