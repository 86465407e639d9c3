// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/PickerPaths.h"

#include "platform/DevicePathText.h"
#include "platform/IFileSystem.h"

#include <QCoreApplication>

#include <memory>

namespace PickerPaths {

namespace {

const QString kRoot = QStringLiteral("\\");

QString WithoutTrailingBackslashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

bool IsFolder(IFileSystem& fileSystem, const QString& folder)
{
    if (folder == kRoot)
        return true;
    const Expected<FileAttributes> attributes = fileSystem.GetAttributes(WithoutTrailingBackslashes(folder));
    return attributes && attributes.value().isFolder;
}

// An existing entry's name as the device spells it; the given name when the search finds
// no single entry for it.
QString SpelledName(IFileSystem& fileSystem, const QString& folder, const QString& name, SearchHint hint)
{
    auto search = fileSystem.FindFirst(folder + name, hint);
    if (!search)
        return name;
    const QString found = search.value()->Current().name;
    return search.value()->Next() ? name : found;
}

// An existing folder in the device's own spelling, so that the path shown is the device's.
QString SpelledFolder(IFileSystem& fileSystem, const QString& folder)
{
    QString spelled = kRoot;
    for (const QString& name : folder.split(u'\\', Qt::SkipEmptyParts))
        spelled += SpelledName(fileSystem, spelled, name, SearchHint::FoldersOnly) + u'\\';
    return spelled;
}

TypedTarget Refusal(const QString& message)
{
    return {TypedTarget::Kind::Refuse, {}, false, message};
}

TypedTarget NotValid(const QString& typed)
{
    return Refusal(QCoreApplication::translate("FilePicker", "\"%1\" is not a valid name.").arg(typed));
}

TypedTarget NewFile(IFileSystem& fileSystem, const QString& typed, const QString& folder, const QString& name,
                    PickMode mode, bool pathMustExist)
{
    if (mode == PickMode::Open)
        return Refusal(QCoreApplication::translate("FilePicker", "\"%1\" cannot be found.").arg(typed));
    if (!IsFolder(fileSystem, folder)) {
        if (pathMustExist)
            return Refusal(QCoreApplication::translate("FilePicker", "The folder of \"%1\" cannot be found.").arg(typed));
        return {TypedTarget::Kind::PickFile, folder + name, false, {}};
    }
    return {TypedTarget::Kind::PickFile, SpelledFolder(fileSystem, folder) + name, false, {}};
}

}  // namespace

QString ParentFolder(const QString& folder)
{
    const QString parent = FolderPartOf(WithoutTrailingBackslashes(folder));
    return parent.size() <= 1 ? kRoot : parent;
}

QString LastName(const QString& folder)
{
    return LastNameOf(WithoutTrailingBackslashes(folder));
}

QString StartFolder(IFileSystem& fileSystem, const QString& folder)
{
    if (!folder.startsWith(u'\\'))
        return kRoot;
    QString candidate = folder.endsWith(u'\\') ? folder : folder + u'\\';
    while (candidate != kRoot && !IsFolder(fileSystem, candidate))
        candidate = ParentFolder(candidate);
    return SpelledFolder(fileSystem, candidate);
}

TypedTarget ResolveTyped(IFileSystem& fileSystem, const QString& shownFolder, const QString& typed, PickMode mode,
                         bool pathMustExist)
{
    const QString target = typed.startsWith(u'\\') ? typed : shownFolder + typed;
    if (target == kRoot)
        return {TypedTarget::Kind::EnterFolder, kRoot, false, {}};
    const QString path = WithoutTrailingBackslashes(target);
    const bool folderMeant = target.endsWith(u'\\');
    const QString folder = FolderPartOf(path);
    const QString name = LastNameOf(path);

    const Expected<FileAttributes> attributes = fileSystem.GetAttributes(path);
    if (attributes) {
        if (attributes.value().isFolder)
            return {TypedTarget::Kind::EnterFolder, SpelledFolder(fileSystem, path), false, {}};
        if (folderMeant)
            return Refusal(QCoreApplication::translate("FilePicker", "\"%1\" is not a folder.").arg(typed));
        const QString spelledFolder = SpelledFolder(fileSystem, folder);
        return {TypedTarget::Kind::PickFile, spelledFolder + SpelledName(fileSystem, spelledFolder, name, SearchHint::Any),
                true, {}};
    }
    switch (attributes.error().kind) {
    case ErrorKind::BadName:
        return NotValid(typed);
    case ErrorKind::NotFound:
    case ErrorKind::NotAFolder:
        if (folderMeant)
            return Refusal(QCoreApplication::translate("FilePicker", "\"%1\" cannot be found.").arg(typed));
        return NewFile(fileSystem, typed, folder, name, mode, pathMustExist);
    default:
        return Refusal(attributes.error().message);
    }
}

}  // namespace PickerPaths
