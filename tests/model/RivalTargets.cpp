// SPDX-License-Identifier: GPL-3.0-or-later
#include "RivalTargets.h"

#include "RunNames.h"
#include "ui/menus/CommandTable.h"

#include <QMap>
#include <QStringList>

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <optional>

using namespace RunNames;

namespace {

QByteArray RealPath(const QByteArray& path)
{
    // realpath resolves every link and needs each part of the path to exist; for a missing entry
    // the result is empty, which RealFolder turns into nullopt.
    char real[PATH_MAX];
    return ::realpath(path.constData(), real) ? QByteArray(real) : QByteArray();
}

// The folder the path names, root-relative through links, if it is one inside the root.
std::optional<QByteArray> RealFolder(const QByteArray& root, const QByteArray& path)
{
    // The root is resolved too, since it may itself lie behind a link and the prefix test would
    // then match nothing.
    const QByteArray top = RealPath(root);
    const QByteArray real = RealPath(root + '/' + path);
    struct stat status {};
    // The slash after the root keeps out a neighbour: with the root /tmp/dev, /tmp/dev2/x does not
    // pass. The root itself does not pass either.
    if (top.isEmpty() || !real.startsWith(top + '/') || ::stat(real.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return real.mid(top.size() + 1);
}

void AddOnce(QList<QByteArray>& names, const QByteArray& name)
{
    // Compares exact bytes, so a.txt and A.TXT both stay, each at the place where it was first
    // added.
    if (!name.isEmpty() && !names.contains(name))
        names.append(name);
}

}  // namespace

QList<RivalFolderNames> RivalTargets(const QByteArray& root, const RunStep& step, const QString& selected,
                                     const QString& clipPath, const DiskSnapshot& before)
{
    QStringList named{selected};
    if (step.command == Command::PasteFile || step.command == Command::PasteAsShortcut)
        named << clipPath;
    for (const std::optional<QString>& pick : step.picks) {
        if (pick)
            named << *pick;
    }
    for (const std::optional<QString>& name : step.names) {
        if (name && !name->isEmpty())
            named << kWork + '\\' + *name;
    }
    // Keyed by the real folder, so a folder reached directly and through a link gets one entry
    // that gathers the names of both. The order of the keys also makes the order of the result
    // repeatable.
    QMap<QByteArray, RivalFolderNames> folders;
    const auto folderAt = [&](const QByteArray& path) -> RivalFolderNames* {
        const std::optional<QByteArray> real = RealFolder(root, path);
        if (!real)
            return nullptr;
        RivalFolderNames& folder = folders[*real];
        folder.folder = *real;
        return &folder;
    };
    // Called for its side effect: the work folder gets an entry even when no path of the step
    // leads there.
    folderAt(kWorkHost);
    // Empty when nothing is selected; AddOnce then ignores it.
    const QByteArray selectedName = NameOf(HostRelative(selected));
    for (const QString& devicePath : named) {
        if (devicePath.isEmpty())
            continue;
        const QByteArray path = HostRelative(devicePath);
        // A folder picked as the destination receives the file under its own name; the rival
        // moves files, not the folders the window stands in.
        if (RivalFolderNames* into = folderAt(path))
            AddOnce(into->stepNames, selectedName);
        else if (RivalFolderNames* folder = folderAt(ParentOf(path)); folder && before.value(path).kind != DiskEntry::Kind::Folder)
            AddOnce(folder->stepNames, NameOf(path));
    }
    // The file a person's editor would hold: the one the step copies, moves, renames or deletes.
    QString main;
    // A missing or empty first pick leaves main empty, as do the commands on folders, and then no
    // folder gets a mainName.
    switch (step.command) {
    case Command::AddFileFrom:
    case Command::MoveFileFrom:
    case Command::CreateShortcut: main = step.picks.value(0).value_or(QString()); break;
    case Command::PasteFile:
    case Command::PasteAsShortcut: main = clipPath; break;
    case Command::DeleteFolder:
    case Command::RenameFolder:
    case Command::CreateFolder: break;
    default: main = selected;
    }
    const QByteArray mainPath = HostRelative(main);
    if (!main.isEmpty() && before.value(mainPath).kind != DiskEntry::Kind::Folder) {
        if (RivalFolderNames* folder = folderAt(ParentOf(mainPath))) {
            folder->mainName = NameOf(mainPath);
            // Begin marks only names it finds in the folder's list, so the main name must get
            // there through stepNames even if the snapshot has no such entry.
            AddOnce(folder->stepNames, folder->mainName);
        }
    }
    // Names on the disk come first, in the snapshot's order, and then those of the step that are
    // not there yet, such as the name a copy is about to take. Only direct children count, and the
    // program's temporary files are not offered to the rival.
    for (RivalFolderNames& folder : folders) {
        for (auto it = before.begin(); it != before.end(); ++it) {
            const bool fileOrLink = it->kind == DiskEntry::Kind::File || it->kind == DiskEntry::Kind::Link;
            if (fileOrLink && ParentOf(it.key()) == folder.folder && !IsTemporary(it.key()))
                AddOnce(folder.names, NameOf(it.key()));
        }
        for (const QByteArray& name : folder.stepNames)
            AddOnce(folder.names, name);
    }
    return folders.values();
}
