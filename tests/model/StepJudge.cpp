// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepJudge.h"

#include "RunNames.h"
#include "ui/menus/CommandTable.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

using namespace RunNames;

namespace {


// Judges one step by comparing the disk before it with the disk after it, and lists each fault as
// text. Building a judge turns the paths of the trace into a set of host-relative entries that may
// change. Judge reports changes outside that set, checks the bytes of copies and moves, and passes
// renames, shortcuts and folder deletes to rules of their own; MayDelete uses the same set to tell
// whether one path may have been removed. The trace and the earlier snapshot are held by reference
// and must outlive the judge. Some paths are resolved on the live disk, so the moment of a call
// matters.
bool CopiesBytes(Command command)
{
    return command == Command::CopyFileTo || command == Command::MoveFileTo || command == Command::AddFileFrom ||
           command == Command::MoveFileFrom || command == Command::PasteFile;
}

// A paste is a move only when the clipboard was cut. Judge uses this to decide whether a vanished
// source must have left a copy behind.
bool Moves(Command command, bool clipIsCut)
{
    return command == Command::MoveFileTo || command == Command::MoveFileFrom ||
           (command == Command::PasteFile && clipIsCut);
}

bool MakesShortcut(Command command)
{
    return command == Command::PasteAsShortcut || command == Command::CreateShortcut;
}

bool Renames(Command command)
{
    return command == Command::RenameItem || command == Command::RenameFolder;
}

// 0222 covers the write bits of owner, group and others, and one of them is enough to make a file
// writable: 0444 & 0222 is 0, so read-only, while 0644 & 0222 is 0200, so not. Folders and links
// do not count, whatever their mode.
bool IsReadOnlyFile(const DiskEntry& entry)
{
    return entry.kind == DiskEntry::Kind::File && (entry.mode & 0222) == 0;
}

// What a folder delete answered Yes throughout may leave: what the device cannot name, a
// read-only file, what a folder that is not writable holds, and a folder that still holds
// any of these.
bool MayStay(const QByteArray& path, const DiskSnapshot& after)
{
    // Each part of the path is tested, since a single folder name that is not UTF-8 also cuts off
    // what lies below it.
    const QList<QByteArray> names = path.split('/');
    if (!std::all_of(names.begin(), names.end(), IsUtf8))
        return true;
    const DiskEntry& entry = after.value(path);
    // Unlinking needs write permission on the folder that holds the entry, so the owner's write
    // bit, 0200, is read from the parent's mode.
    if (IsReadOnlyFile(entry) || (after.value(ParentOf(path)).mode & 0200) == 0)
        return true;
    // Keys are sorted, so the first key past "path/" is a child if the folder has one. Any child
    // excuses the folder here, because JudgeFolderDelete puts that child through this same test
    // and reports it if it had no reason to stay.
    const auto next = after.upperBound(path + '/');
    return entry.kind == DiskEntry::Kind::Folder && next != after.end() && next.key().startsWith(path + '/');
}

}  // namespace

// Asks the live disk, not a snapshot. canonicalFilePath gives an empty string for an entry that
// does not exist, so a path that is missing or leads out of the root comes back unchanged. The
// root is made canonical too, or a root reached through a link would match no result.
QByteArray StepJudge::Resolved(const QByteArray& path) const
{
    const QString canonical = QFileInfo(QFile::decodeName(m_root + '/' + path)).canonicalFilePath();
    const QString root = QFileInfo(QFile::decodeName(m_root)).canonicalFilePath() + '/';
    if (canonical.startsWith(root))
        return QFile::encodeName(canonical.mid(root.size()));
    return path;
}

// Walks the path part by part against the earlier snapshot, putting a link's target in front of
// the parts still to come. With "work/l" a link to "../c", "work/l/f" becomes "work", then "..",
// "c", "f", and ends as "c/f". A ".." at the top stays at the root.
QByteArray StepJudge::ResolvedBefore(const QByteArray& path) const
{
    QList<QByteArray> rest = path.split('/');
    QList<QByteArray> reached;
    // Links that lead to each other would keep refilling the list; counting them ends the walk
    // after 40.
    for (int links = 0; !rest.isEmpty() && links < 40;) {
        const QByteArray name = rest.takeFirst();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            if (!reached.isEmpty())
                reached.removeLast();
            continue;
        }
        reached.append(name);
        const auto entry = m_before.find(reached.join('/'));
        if (entry == m_before.end() || entry->kind != DiskEntry::Kind::Link)
            continue;
        ++links;
        // A relative target starts from the folder holding the link, so the link's own name has to
        // go before the target is walked.
        reached.removeLast();
        QByteArray target = entry->bytes;
        if (target.startsWith('/')) {
            if (!target.startsWith(m_root + '/'))
                return path;  // out of the root
            target = target.mid(m_root.size() + 1);
            reached.clear();
        }
        rest = target.split('/') + rest;
    }
    return reached.join('/');
}

// Adds one named path in each spelling under which a snapshot may show it: as given, through the
// links as they are now, and through the links as they stood before the step.
void StepJudge::Allow(const QString& devicePath)
{
    if (devicePath.isEmpty())
        return;
    const QByteArray path = HostRelative(devicePath);
    m_allowed << path << Resolved(path) << ResolvedBefore(path);
    // A file that is gone or not yet made cannot be resolved whole, so its folder is resolved
    // alone and the name put back. If "work/l" leads to "work/real", "work/l/new.txt" also allows
    // "work/real/new.txt". This also keeps a final link as itself, where Resolved would give its
    // target.
    const qsizetype cut = path.lastIndexOf('/');
    if (cut > 0) {
        const QByteArray folder = Resolved(path.left(cut));
        m_allowed << folder + path.mid(cut);
    }
}

// Gathers device paths generously: a name too many merely loosens the general rule, and the rules
// for single commands are stricter. Repeats do no harm, as m_allowed is a set, and empty paths are
// dropped by Allow.
void StepJudge::AllowNamed()
{
    const QString work = kWork + '\\';
    // The extension keeps its dot. With "a.txt" selected and "b" picked, both "b" and "b.txt" are
    // allowed; with no dot in the selected path the extension is empty and the pick is merely
    // listed twice.
    const QString extension = m_trace.selected.contains(u'.') ? m_trace.selected.mid(m_trace.selected.lastIndexOf(u'.'))
                                                              : QString();
    QStringList named{m_trace.selected};
    if (m_trace.command == Command::PasteFile || m_trace.command == Command::PasteAsShortcut)
        named << m_trace.clipPath << work + m_trace.clipName;
    for (const QString& pick : m_trace.picks)
        named << pick << pick + extension << work + BaseName(pick);
    for (const QString& name : m_trace.names)
        named << work + name;
    if (MakesShortcut(m_trace.command)) {
        // The loop appends to the list it draws from, so it runs over a copy; growing a list while
        // iterating over it would invalidate the iterators.
        const QStringList plain = named;
        for (const QString& path : plain)
            named << path + ".lnk" << Stem(path) + ".lnk" << work + Stem(BaseName(path)) + ".lnk";
    }
    for (const QString& path : named)
        Allow(path);
}

// An allowed entry also covers what lies below it. The slash in the prefix keeps siblings out:
// "work/a" admits "work/a/x" but not "work/ab". The case-blind match holds just for the entry
// itself, and only if the exact spelling was absent before the step.
bool StepJudge::Allowed(const QByteArray& path) const
{
    for (const QByteArray& allowed : m_allowed) {
        if (path == allowed || path.startsWith(allowed + '/'))
            return true;
        // A name given in another case reaches the entry the device finds case-blind.
        if (!m_before.contains(allowed) && EqualBlindToCase(path, allowed))
            return true;
    }
    return false;
}

// Empty when the command copies nothing or no file was picked, and callers must allow for that.
// After a move the source may be gone from the disk, and Resolved then gives back the
// host-relative path as it was named.
QByteArray StepJudge::SourcePath() const
{
    switch (m_trace.command) {
    case Command::CopyFileTo:
    case Command::MoveFileTo: return Resolved(HostRelative(m_trace.selected));
    case Command::AddFileFrom:
    case Command::MoveFileFrom: return m_trace.picks.isEmpty() ? QByteArray() : Resolved(HostRelative(m_trace.picks.first()));
    case Command::PasteFile: return Resolved(HostRelative(m_trace.clipPath));
    default: return {};
    }
}

// Returns the faults joined by "; ", or an empty string if the step kept to the rules.
QString StepJudge::Judge(const DiskSnapshot& after) const
{
    QStringList faults = TemporariesLeft(after);
    QList<QByteArray> changed = ChangedPaths(m_before, after);
    // Temporaries were dealt with by TemporariesLeft; left in the list they would be reported a
    // second time as unnamed changes.
    changed.removeIf(IsTemporary);
    for (const QByteArray& path : changed) {
        if (!Allowed(path))
            faults << "changed without being named: " + Shown(path) +
                          (after.contains(path) ? (m_before.contains(path) ? " (altered)" : " (new)") : " (gone)");
    }
    const QByteArray source = SourcePath();
    // The byte check needs a source that was a regular file before the step. Its bytes are taken
    // from the earlier snapshot, because a move may have removed it by now.
    const bool copies = CopiesBytes(m_trace.command) && !source.isEmpty() && m_before.contains(source) &&
                        m_before.value(source).kind == DiskEntry::Kind::File;
    if (copies) {
        const QByteArray bytes = m_before.value(source).bytes;
        bool copied = false;
        // Each changed file other than the source must hold the source's bytes in full, so a
        // half-written destination is a fault. Paths that are gone, and folders or links, are
        // passed over.
        for (const QByteArray& path : changed) {
            const auto now = after.find(path);
            if (path == source || now == after.end() || now->kind != DiskEntry::Kind::File)
                continue;
            if (now->bytes == bytes)
                copied = true;
            else
                faults << QStringLiteral("%1 holds %2 bytes that are not the source's %3 (%4)")
                              .arg(Shown(path)).arg(now->bytes.size()).arg(bytes.size())
                              .arg(Shown(source));
        }
        // A copy onto a file that held the same bytes changes nothing a snapshot sees.
        for (auto it = after.begin(); it != after.end() && !copied; ++it)
            copied = it.key() != source && it->kind == DiskEntry::Kind::File && it->bytes == bytes && Allowed(it.key());
        // Loss of data is the one thing asked here: a move that left its source in place passes,
        // as does one whose bytes stand under any allowed path.
        if (Moves(m_trace.command, m_trace.clipIsCut) && !after.contains(source) && !copied)
            faults << "the source went with no copy of its bytes left: " + Shown(source);
    }
    // all_of is true for an empty list, so at least one answer is required first. A box with other
    // buttons means the step had more to say than a question, and then a file still standing is no
    // fault.
    const bool confirmedOnly = !m_trace.answers.isEmpty() &&
                               std::all_of(m_trace.answers.begin(), m_trace.answers.end(),
                                           [](MessageAnswer answer) { return answer == MessageAnswer::Yes; }) &&
                               std::all_of(m_trace.boxes.begin(), m_trace.boxes.end(), [](const MessageRequest& box) {
                                   return box.buttons == MessageButtons::YesNo;
                               });
    if (m_trace.command == Command::DeleteItem && !m_trace.selectedIsFolder && confirmedOnly && !m_trace.failedCall &&
        after.contains(HostRelative(m_trace.selected)))
        faults << "a confirmed delete left " + m_trace.selected;
    if (Renames(m_trace.command))
        faults << JudgeRename(after, changed);
    if (MakesShortcut(m_trace.command))
        faults << JudgeShortcut(after, changed);
    if (m_trace.command == Command::DeleteFolder || (m_trace.command == Command::DeleteItem && m_trace.selectedIsFolder))
        faults << JudgeFolderDelete(after, changed);
    return faults.join("; ");
}

// Looks at the whole snapshot, not just the changed paths, so a temporary that was there before
// the step is reported as well.
QStringList StepJudge::TemporariesLeft(const DiskSnapshot& after) const
{
    QStringList faults;
    if (m_trace.failedCall == FaultFsMount::Call::Unlink)
        return faults;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (IsTemporary(it.key()))
            faults << "temporary file left: " + Shown(it.key());
    }
    return faults;
}

// Narrows in stages: there must be a Yes or a picked destination, the path must be allowed, and
// then the command decides. A Yes to any of the yes/no boxes will do. Boxes and answers are
// matched by index, so each box needs its answer.
bool StepJudge::MayDelete(const QByteArray& path) const
{
    // A file picked to save to is replaced as the picker's answer, with no question after it.
    const bool picked = m_trace.command == Command::CopyFileTo || m_trace.command == Command::MoveFileTo ||
                        m_trace.command == Command::CreateShortcut;
    bool yes = false;
    for (qsizetype n = 0; n < m_trace.boxes.size(); ++n)
        yes = yes || (m_trace.boxes.at(n).buttons == MessageButtons::YesNo && m_trace.answers.at(n) == MessageAnswer::Yes);
    if ((!yes && !picked) || !Allowed(path))
        return false;
    if (m_trace.command == Command::DeleteFolder || (m_trace.command == Command::DeleteItem && m_trace.selectedIsFolder))
        return true;
    // Only the row's own file: one the listing still shows after it went is not found, and
    // its case twin is another file.
    if (m_trace.command == Command::DeleteItem)
        return path == HostRelative(m_trace.selected);
    if (!CopiesBytes(m_trace.command) && !MakesShortcut(m_trace.command))
        return false;
    // A replaced file is one of the names the step gave or copied, in a folder it named; a
    // source goes only as the file copied, unless it is its own destination.
    const QByteArray source = SourcePath();
    // A copy reads its source and must not remove it; the exception is a destination that is the
    // source under the same or another case.
    if (path == source && !LandsOnSource())
        return false;
    // Allowed lets through all that lies below a named folder, which is too wide for a replaced
    // file. If "work/dir" was named, "work/dir/x" gets this far but is refused unless "x" is
    // itself one of the names in play.
    const QByteArray name = NameOf(path);
    if (EqualBlindToCase(name, NameOf(source)) || EqualBlindToCase(name, NameOf(HostRelative(m_trace.selected))))
        return true;
    return std::any_of(m_allowed.begin(), m_allowed.end(),
                       [&](const QByteArray& allowed) { return EqualBlindToCase(name, NameOf(allowed)); });
}

bool StepJudge::DeletesBySpelling() const
{
    return m_trace.command == Command::DeleteItem && !m_trace.selectedIsFolder;
}

// Works out where the command would put its file and compares that with the source. Commands that
// copy nothing, and copies with no pick, have no landing place and give false.
bool StepJudge::LandsOnSource() const
{
    QStringList landing;
    if (m_trace.command == Command::CopyFileTo || m_trace.command == Command::MoveFileTo)
        landing = m_trace.picks.mid(0, 1);
    else if ((m_trace.command == Command::AddFileFrom || m_trace.command == Command::MoveFileFrom) && !m_trace.picks.isEmpty())
        landing << kWork + '\\' + BaseName(m_trace.picks.first());
    else if (m_trace.command == Command::PasteFile)
        landing << kWork + '\\' + m_trace.clipName;
    const QByteArray source = SourcePath();
    return std::any_of(landing.begin(), landing.end(), [&](const QString& devicePath) {
        const QByteArray path = HostRelative(devicePath);
        // Folders are compared after following links, names without regard to case: from
        // "work/a.txt", a destination of "work/A.TXT" counts, and so does "a.txt" reached through
        // a link to "work". Resolving the whole destination instead would follow a link that bears
        // the file's name.
        return Resolved(ParentOf(path)) == ParentOf(source) && EqualBlindToCase(NameOf(path), NameOf(source));
    });
}

// Stricter than the test in MayDelete: a Yes to a later box does not count. A first box without an
// answer would break the precondition of answers.first().
bool StepJudge::FirstAnswerIsYes() const
{
    return !m_trace.boxes.isEmpty() && m_trace.boxes.first().buttons == MessageButtons::YesNo &&
           m_trace.answers.first() == MessageAnswer::Yes;
}

// An exact spelling wins over twins. With just "work/a.lnk" on disk, "work/A.lnk" lands on
// "work/a.lnk"; with "work/a.lnk" and "work/A.lnk" both there, "work/A.LNK" gives nullopt; with
// neither, the path itself comes back as a new entry.
std::optional<QByteArray> StepJudge::LandingEntry(const QByteArray& path) const
{
    if (m_before.contains(path))
        return path;
    QList<QByteArray> twins;
    for (auto it = m_before.begin(); it != m_before.end(); ++it) {
        if (ParentOf(it.key()) == ParentOf(path) && EqualBlindToCase(NameOf(it.key()), NameOf(path)))
            twins << it.key();
    }
    if (twins.size() > 1)
        return std::nullopt;  // the name is ambiguous, and names nothing
    return twins.isEmpty() ? path : twins.first();
}

// Either nothing changed, or the whole entry is at its new name and nothing else changed:
// no entry was replaced, nor its case twin.
QStringList StepJudge::JudgeRename(const DiskSnapshot& after, const QList<QByteArray>& changed) const
{
    if (changed.isEmpty())
        return {};
    if (m_trace.selected.isEmpty() || m_trace.names.isEmpty())
        return {QStringLiteral("a rename with no name given changed %1").arg(Shown(changed.first()))};
    const QByteArray from = HostRelative(m_trace.selected);
    // The new name is joined straight to the folder, which therefore has to end in its separator.
    const QByteArray to = HostRelative(FolderOf(m_trace.selected) + m_trace.names.first());
    QStringList faults;
    for (const QByteArray& path : changed) {
        if (!Under(path, from) && !Under(path, to))
            faults << "renaming " + Shown(from) + " changed " + Shown(path);
    }
    // Checks the move from the old side: nothing may have stood at the new name, and each entry of
    // the old tree must be gone from its place and equal at the new one. For "work/a" renamed to
    // "work/b", "work/a/x" keeps its tail "/x" and is looked up as "work/b/x".
    for (auto it = m_before.begin(); it != m_before.end(); ++it) {
        if (Under(it.key(), to))
            faults << "renaming " + Shown(from) + " replaced " + Shown(it.key());
        if (!Under(it.key(), from))
            continue;
        const QByteArray moved = to + it.key().mid(from.size());
        if (after.contains(it.key()))
            faults << "renaming " + Shown(from) + " left " + Shown(it.key());
        if (!after.contains(moved) || !(after.value(moved) == it.value()))
            faults << Shown(it.key()) + " is not as it was at " + Shown(moved);
    }
    // The same mapping backwards finds extra entries: "work/b/y" is a fault if there was no
    // "work/a/y" before.
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (Under(it.key(), to) && !m_before.contains(from + it.key().mid(to.size())))
            faults << "renaming " + Shown(from) + " made " + Shown(it.key());
    }
    return faults;
}

// Only the entry of the shortcut's name changes, to the shortcut; its target stays, and Paste
// As Shortcut replaces a file only after a Yes.
QStringList StepJudge::JudgeShortcut(const DiskSnapshot& after, const QList<QByteArray>& changed) const
{
    if (changed.isEmpty())
        return {};
    const QString target = m_trace.command == Command::PasteAsShortcut ? m_trace.clipPath
                           : m_trace.picks.isEmpty()                  ? QString()
                                                                      : m_trace.picks.first();
    if (BaseName(target).isEmpty())
        return {"a shortcut to nothing changed " + Shown(changed.first())};
    const QString text = '"' + target + '"';
    // The count is of characters with both quotes, taken before the text becomes UTF-8. The target
    // C:\a has 4, so the file must hold 6#"C:\a" and nothing more.
    const QByteArray content = (QString::number(text.size()) + '#' + text).toUtf8();
    // If two case twins make the name ambiguous this is nullopt, which equals no path, so any
    // change at all is then a fault.
    const std::optional<QByteArray> shortcut = LandingEntry(HostRelative(kWork + '\\' + ShortcutName(BaseName(target))));
    const QByteArray targetPath = HostRelative(target);
    // The target is held in three spellings, as named, through links and as its case twin, so that
    // overwriting it is noticed whichever one the snapshot shows.
    const QList<QByteArray> targets{targetPath, Resolved(targetPath), LandingEntry(targetPath).value_or(targetPath)};
    QStringList faults;
    for (const QByteArray& path : changed) {
        if (path != shortcut) {
            faults << "a shortcut to " + target + " changed " + Shown(path);
            continue;
        }
        const auto now = after.find(path);
        if (now == after.end() || now->kind != DiskEntry::Kind::File || now->bytes != content)
            faults << Shown(path) + " holds " + (now == after.end() ? QStringLiteral("nothing") : Shown(now->bytes)) +
                          ", not " + Shown(content);
        if (targets.contains(path) && m_before.contains(path))
            faults << "the shortcut took the place of its target " + Shown(path);
        // What follows concerns a replaced entry; a new shortcut has replaced nothing.
        if (!m_before.contains(path))
            continue;
        if (m_before.value(path).kind == DiskEntry::Kind::Folder || IsReadOnlyFile(m_before.value(path)))
            faults << "a shortcut replaced the folder or read-only file " + Shown(path);
        if (m_trace.command == Command::PasteAsShortcut && !FirstAnswerIsYes())
            faults << "Paste As Shortcut replaced " + Shown(path) + " with no Yes";
    }
    return faults;
}

// Answered Yes throughout, a folder delete changes nothing outside the folder and leaves in
// it only what may stay.
QStringList StepJudge::JudgeFolderDelete(const DiskSnapshot& after, const QList<QByteArray>& changed) const
{
    // Counts yes/no boxes alone. Without such a question, or with one of them not answered Yes,
    // this rule judges nothing and the general ones must do.
    bool asked = false, declined = false;
    for (qsizetype n = 0; n < m_trace.boxes.size(); ++n) {
        if (m_trace.boxes.at(n).buttons != MessageButtons::YesNo)
            continue;
        asked = true;
        declined = declined || m_trace.answers.at(n) != MessageAnswer::Yes;
    }
    if (m_trace.selected.isEmpty() || !asked || declined)
        return {};
    const QByteArray folder = HostRelative(m_trace.selected);
    QStringList faults;
    for (const QByteArray& path : changed) {
        if (!Under(path, folder))
            faults << "deleting " + Shown(folder) + " changed " + Shown(path) + " outside it";
        // A walk the disk stopped may leave anything, unaltered but for a read-only bit cleared.
        else if (m_trace.failedCall && after.contains(path) &&
                 (after.value(path).kind != m_before.value(path).kind || after.value(path).bytes != m_before.value(path).bytes))
            faults << "deleting " + Shown(folder) + " altered " + Shown(path);
    }
    // After a failed call leftovers are expected, so the checks for what remained are skipped.
    if (m_trace.failedCall)
        return faults;
    if (after.contains(folder) && !MayStay(folder, after))
        faults << "deleting " + Shown(folder) + " left it";
    // Sorted keys put all descendants in one run starting at "folder/", so the loop can stop at
    // the first key without that prefix.
    for (auto it = after.lowerBound(folder + '/'); it != after.end() && it.key().startsWith(folder + '/'); ++it) {
        if (!MayStay(it.key(), after))
            faults << "deleting " + Shown(folder) + " left " + Shown(it.key());
    }
    return faults;
}
