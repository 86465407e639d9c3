// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/Shortcuts.h"

#include "base/OperationContext.h"
#include "base/Questions.h"
#include "launch/FilePickers.h"
#include "platform/DevicePathText.h"
#include "platform/IFileSystem.h"
#include "transfer/OverwriteQuestion.h"

#include <QCoreApplication>

std::optional<ShortcutPlan> PlanShortcut(const QString& folder, const QString& targetPath)
{
    if (!targetPath.contains(u'\\'))
        return std::nullopt;
    const QString name = LastNameOf(targetPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString shortcutName = dot >= 0 ? name.left(dot + 1) + QStringLiteral("lnk") : name + QStringLiteral(".lnk");
    return ShortcutPlan{folder + shortcutName, QLatin1Char('"') + targetPath + QLatin1Char('"')};
}

namespace {

// Writes the planned shortcut; the one refusal a person is told of is a shortcut that would
// take the place of its own target.
bool WriteShortcut(const OperationContext& context, const ShortcutPlan& plan, const QString& targetPath,
                   IfExists ifExists)
{
    const Status made = context.fileSystem.CreateShortcut(plan.shortcutPath, plan.targetText, ifExists);
    if (!made && made.error().kind == ErrorKind::SameFile)
        TellFailure(context.messageBox, QCoreApplication::translate("Message", "\"%1\" cannot be replaced by a shortcut to itself.")
                                            .arg(LastNameOf(targetPath)));
    return made.ok();
}

}  // namespace

OperationOutcome CreateShortcutIn(const OperationContext& context, const QString& folder)
{
    const QString target = PickShortcutTarget(context);
    if (target.isEmpty())
        return {};
    const std::optional<ShortcutPlan> plan = PlanShortcut(folder, target);
    if (!plan)
        return {};
    // The new shortcut takes the old file's place in one step, so it is never lost first.
    return ListAgainIf(WriteShortcut(context, *plan, target, IfExists::Replace));
}

OperationOutcome PasteAsShortcut(const OperationContext& context, const QString& folder, const QString& targetPath)
{
    if (targetPath.isEmpty())
        return {};
    const std::optional<ShortcutPlan> plan = PlanShortcut(folder, targetPath);
    if (!plan)
        return {};
    const std::optional<IfExists> ifExists = DecideOverwrite(context, plan->shortcutPath, plan->shortcutPath);
    if (!ifExists)
        return {};
    return ListAgainIf(WriteShortcut(context, *plan, targetPath, *ifExists));
}
