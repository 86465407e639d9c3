// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

// One entry of a picker's filter box: what the person reads and the device name pattern it
// stands for ("Executable Files (*.exe)", "*.exe").
struct FileFilter {
    QString label;
    QString pattern;

    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// What a picker is asked to show. Paths are device paths.
struct FilePickRequest {
    QPointer<QWidget> owner;
    QString title;
    QList<FileFilter> filters;
    int filterIndex = 0;
    QString startFolder;
    // The name box's first text; empty for an open picker.
    QString suggestedName;
    // Ask before an existing file is chosen.
    bool overwritePrompt = false;
    bool hideReadOnlyBox = false;
    // Refuse a path whose folder does not exist.
    bool pathMustExist = false;
    // The longest path, in characters, the caller can take; 0 for no limit. A longer path is
    // refused, never cut.
    int maxPathLength = 0;
};

enum class PickMode { Open, Save };

// The device's file picker: shows a modal picker over the device and answers the full
// device path the person confirmed, or nothing when they cancelled.
class IFilePicker {
public:
    virtual ~IFilePicker() = default;
    virtual std::optional<QString> Pick(PickMode mode, const FilePickRequest& request) = 0;
};
