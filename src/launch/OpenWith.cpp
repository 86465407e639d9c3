// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/OpenWith.h"

#include "base/OperationContext.h"
#include "launch/FilePickers.h"
#include "platform/IShell.h"

bool LaunchProgram(const OperationContext& context, const QString& program, const QString& parameters)
{
    return context.shell.Execute(ShellRequest{program, parameters, ShellFlags::NoErrorMessage, ShowCommand::Normal}).ok();
}

bool OpenSelectedWith(const OperationContext& context, const QString& itemPath, const QString& program,
                      const QString& prefix)
{
    return LaunchProgram(context, program, prefix + itemPath);
}

bool OpenWithChosenProgram(const OperationContext& context, const QString& itemPath)
{
    // Started as picked: a name may end in a blank of its own. Blanks alone name no program.
    const QString program = PickProgramFile(context);
    if (program.trimmed().isEmpty() || itemPath.isEmpty())
        return false;
    return LaunchProgram(context, program, itemPath);
}

void ExplorePath(const OperationContext& context, const QString& folder)
{
    if (folder.isEmpty())
        return;
    static_cast<void>(
        context.shell.Execute(ShellRequest{DevicePrograms::kFileExplorer, folder, ShellFlags::None, ShowCommand::Normal}));
}
