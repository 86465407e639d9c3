// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeProgressDialog.h"

#include <atomic>

void FakeProgressDialog::Run(const ProgressRequest& request, const std::function<void(const ProgressChannel&)>& work)
{
    asked.append(request);
    if (whileOpen)
        whileOpen();
    std::atomic<bool> cancel{cancelAtBytes == 0};
    ProgressChannel channel;
    channel.cancel = &cancel;
    channel.report = [this, &cancel](qint64 done, qint64 total) {
        reports.append({done, total});
        if (cancelAtBytes >= 0 && done >= cancelAtBytes)
            cancel = true;
    };
    work(channel);
}
