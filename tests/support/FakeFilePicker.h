// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFilePicker.h"

#include <QList>

#include <functional>
#include <optional>

// Answers pickers from a script, in order, and records every request with its mode. With the
// script used up it answers as a person who cancels.
class FakeFilePicker : public IFilePicker {
public:
    std::optional<QString> Pick(PickMode mode, const FilePickRequest& request) override;

    struct Asked {
        PickMode mode;
        FilePickRequest request;
    };

    QList<std::optional<QString>> script;
    QList<Asked> asked;
    // Runs while the picker is "open", so a test can look at the world the person sees.
    std::function<void()> whileOpen;
};
