// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/OpenWith.h"

#include "launch/FilePickers.h"
#include "platform/IShell.h"

bool LaunchProgram(IShell& shell, const QString& program, const QString& parameters)
{
    return shell.Execute(ShellRequest{program, parameters, ShellFlags::NoErrorMessage, ShowCommand::Normal}).ok();
}

bool OpenSelectedWith(IShell& shell, const QString& itemPath, const QString& program, const QString& prefix)
{
    return LaunchProgram(shell, program, prefix + itemPath);
}

bool OpenWithChosenProgram(IShell& shell, IFilePicker& picker, const QString& itemPath)
{
    // Started as picked: a name may end in a blank of its own. Blanks alone name no program.
    const QString program = PickProgramFile(picker);
    if (program.trimmed().isEmpty() || itemPath.isEmpty())
        return false;
    return LaunchProgram(shell, program, itemPath);
}

void ExplorePath(IShell& shell, const QString& folder)
{
    if (folder.isEmpty())
        return;
    static_cast<void>(
        shell.Execute(ShellRequest{DevicePrograms::kFileExplorer, folder, ShellFlags::None, ShowCommand::Normal}));
}
