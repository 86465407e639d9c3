// SPDX-License-Identifier: GPL-3.0-or-later
#include "CutJudge.h"

#include "RunNames.h"
#include "ui/menus/CommandTable.h"

#include <QSet>
#include <QStringList>

using RunNames::IsTemporary;
using RunNames::Shown;

namespace {


// `<length>#<target>`, the length counted in the target's UTF-16 units.
bool IsWholeShortcut(const QByteArray& bytes)
{
    const qsizetype hash = bytes.indexOf('#');
    bool number = false;
    const int length = hash > 0 ? bytes.left(hash).toInt(&number) : -1;
    return number && length == QString::fromUtf8(bytes.mid(hash + 1)).size();
}

QSet<QByteArray> FileContents(const DiskSnapshot& snapshot)
{
    QSet<QByteArray> contents;
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
        if (it->kind == DiskEntry::Kind::File && !IsTemporary(it.key()))
            contents << it->bytes;
    }
    return contents;
}

bool Deletes(Command command)
{
    return command == Command::DeleteItem || command == Command::DeleteFolder;
}

// The steps that make their result durable before they report it.
bool PromisesDurable(const StepTrace& trace)
{
    switch (trace.command) {
    case Command::MoveFileTo:
    case Command::MoveFileFrom:
    case Command::RenameItem:
    case Command::RenameFolder:
    case Command::CreateFolder:
    case Command::CreateShortcut:
    case Command::PasteAsShortcut: return true;
    case Command::PasteFile: return trace.clipIsCut;
    default: return false;
    }
}

bool SameEntry(const DiskEntry& a, const DiskEntry& b)
{
    return a.kind == b.kind && a.bytes == b.bytes;
}

}  // namespace

QString JudgeCut(const StepJudge& named, const StepTrace& trace, const DiskSnapshot& before,
                 const DiskSnapshot* after, const DiskSnapshot& durable)
{
    QStringList faults;
    const QSet<QByteArray> kept = FileContents(durable);
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it->kind != DiskEntry::Kind::File || kept.contains(it->bytes))
            continue;
        const auto now = durable.find(it.key());
        const bool replaced = now != durable.end() && now->kind == DiskEntry::Kind::File;
        if (!named.Allowed(it.key()) || !(Deletes(trace.command) || replaced))
            faults << QStringLiteral("the bytes of %1 are nowhere").arg(Shown(it.key()));
    }
    QSet<QByteArray> whole = FileContents(before);
    if (after)
        whole += FileContents(*after);
    for (auto it = durable.begin(); it != durable.end(); ++it) {
        if (it->kind == DiskEntry::Kind::File && !IsTemporary(it.key()) && !whole.contains(it->bytes) &&
            !IsWholeShortcut(it->bytes))
            faults << QStringLiteral("%1 holds %2 bytes that were never a whole file")
                          .arg(Shown(it.key()))
                          .arg(it->bytes.size());
    }
    if (after) {
        for (const QByteArray& path : ChangedPaths(before, *after)) {
            const auto done = after->find(path);
            if (done == after->end() || IsTemporary(path) || !(PromisesDurable(trace) || before.contains(path)))
                continue;
            const auto now = durable.find(path);
            if (now == durable.end() || !SameEntry(*now, *done))
                faults << QStringLiteral("%1, done before the power went, is %2 after it")
                              .arg(Shown(path), now == durable.end() ? "gone" : "otherwise");
        }
    }
    return faults.join("; ");
}
