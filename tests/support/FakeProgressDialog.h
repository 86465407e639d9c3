// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IProgressDialog.h"

#include <QList>

#include <functional>

// Runs the work at once on the calling thread, records what it was asked to show and the
// reports it got, and cancels as the script says: once the work reports cancelAtBytes or
// more, as a person who taps Cancel then.
class FakeProgressDialog : public IProgressDialog {
public:
    void Run(const ProgressRequest& request, const std::function<void(const ProgressChannel&)>& work) override;

    struct Report {
        qint64 done;
        qint64 total;
    };

    qint64 cancelAtBytes = -1;
    QList<ProgressRequest> asked;
    QList<Report> reports;
    // Runs while the dialog would be up, before the work starts.
    std::function<void()> whileOpen;
};
