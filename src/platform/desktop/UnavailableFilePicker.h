#pragma once

#include "platform/IFilePicker.h"

// Stands in until the device picker dialog is built: every pick is answered as cancelled.
class UnavailableFilePicker : public IFilePicker {
public:
    std::optional<QString> Pick(PickMode, const FilePickRequest&) override { return std::nullopt; }
};
