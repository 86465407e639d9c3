// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IProgressDialog.h"

#include <chrono>

// The progress of long work in a small modal Qt dialog inside the owner, shown once the
// work has run for showAfter; the work runs on a thread of its own.
class QtProgressDialog : public IProgressDialog {
public:
    explicit QtProgressDialog(std::chrono::milliseconds showAfter = std::chrono::milliseconds(1000));

    void Run(const ProgressRequest& request, const std::function<void(const ProgressChannel&)>& work) override;

private:
    std::chrono::milliseconds m_showAfter;
};
