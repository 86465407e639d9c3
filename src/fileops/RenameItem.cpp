// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/RenameItem.h"

#include "base/ExtensionDot.h"
#include "base/FailureReason.h"
#include "base/Questions.h"
#include "platform/Expected.h"
#include "platform/IFileSystem.h"
#include "platform/IMessageBox.h"
#include "platform/INamePrompt.h"
#include "platform/NoCase.h"

#include <QCoreApplication>

#include <optional>

namespace {

// The name the person chose, or nothing when nothing is to be renamed: Cancel, an empty name
// or one that differs from the old name only in letter case.
std::optional<QString> AskNewName(const OperationContext& context, NameDialog dialog, const QString& name)
{
    const std::optional<QString> answer = context.namePrompt.AskName({context.owner, dialog, name});
    if (!answer || answer->isEmpty() || NoCase::Equal(*answer, name))
        return std::nullopt;
    return answer;
}

bool ConfirmExtensionChange(IMessageBox& messageBox)
{
    return AskYesNo(messageBox, QCoreApplication::translate("Message", "Are you sure you want to change the file extension?"));
}

// Renames without ever replacing an entry; a refusal of the device is told by the old name and
// the device's reason.
OperationOutcome Rename(const OperationContext& context, EntryKind kind, const QString& folder, const QString& name,
                        const QString& newName)
{
    const QString from = folder + name;
    const QString to = folder + newName;
    const Status renamed = kind == EntryKind::File ? context.fileSystem.RenameFile(from, to)
                                                   : context.fileSystem.MoveFolder(from, to);
    if (renamed)
        return {NextStep::Nothing, RenamedItem{name, newName}};
    TellFailure(context.messageBox, QCoreApplication::translate("Message", "Failed to rename \"%1\".").arg(name),
                NameFailureReason(newName, renamed.error()));
    return ListAgainIf(renamed.error().kind == ErrorKind::NotOnMedium);
}

}  // namespace

QString NameExtension(const QString& name)
{
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? QString() : name.mid(dot + 1);
}

OperationOutcome AskAndRenameFile(const OperationContext& context, const QString& folder, const QString& name)
{
    const std::optional<QString> newName = AskNewName(context, NameDialog::RenameFile, name);
    if (!newName)
        return {};
    if (!NoCase::Equal(NameExtension(*newName), NameExtension(name)) &&
        !ConfirmExtensionChange(context.messageBox))
        return {};
    return Rename(context, EntryKind::File, folder, name, *newName);
}

OperationOutcome AskAndRenameFolder(const OperationContext& context, const QString& folder, const QString& name)
{
    const std::optional<QString> newName = AskNewName(context, NameDialog::RenameFolder, name);
    if (!newName)
        return {NextStep::RefreshAll};
    return {NextStep::RefreshAll, Rename(context, EntryKind::Folder, folder, name, *newName).renamed};
}
