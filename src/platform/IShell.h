// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QString>

// Whether the shell may tell the person itself that a request failed.
enum class ShellFlags { None, NoErrorMessage };

// The only show command the program asks for: show the started program normally.
enum class ShowCommand { Normal = 5 };

// A request to the shell's execute service. `file` is a device path: a program to start with
// `parameters` as its one argument, or a document (or folder) to open with the program the
// host associates with it. Parameters are taken as they are, never split or unquoted.
struct ShellRequest {
    QString file;
    QString parameters;
    ShellFlags flags = ShellFlags::None;
    ShowCommand show = ShowCommand::Normal;

    friend bool operator==(const ShellRequest&, const ShellRequest&) = default;
};

// The device's shell: starts programs and opens items by association. A request returns as
// soon as the program has been started; nothing waits for it.
class IShell {
public:
    virtual ~IShell() = default;
    virtual Status Execute(const ShellRequest& request) = 0;
};

// The device's own programs, started by path.
namespace DevicePrograms {
inline const QString kFileExplorer = QStringLiteral("\\Windows\\fexplore.exe");
inline const QString kBrowser = QStringLiteral("\\Windows\\iexplore.exe");
inline const QString kMediaPlayer = QStringLiteral("\\Windows\\wmplayer.exe");
inline const QString kWordProcessor = QStringLiteral("\\Windows\\pword.exe");
}  // namespace DevicePrograms
