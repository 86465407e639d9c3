// SPDX-License-Identifier: GPL-3.0-or-later
#include "RivalJudge.h"

#include "RunNames.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>

using namespace RunNames;

namespace {

// The names that bytes under a name may have stood at during the step, through the rival's
// renames and swaps in any order.
QSet<QByteArray> Reach(const QByteArray& from, const QMultiMap<QByteArray, QByteArray>& edges)
{
    QSet<QByteArray> reached{from};
    QList<QByteArray> next{from};
    while (!next.isEmpty()) {
        const QByteArray name = next.takeLast();
        for (auto it = edges.constFind(name); it != edges.cend() && it.key() == name; ++it) {
            if (!reached.contains(it.value())) {
                reached.insert(it.value());
                next.append(it.value());
            }
        }
    }
    return reached;
}

QString Change(const QByteArray& path, const DiskSnapshot& before, const DiskSnapshot& after)
{
    if (!after.contains(path))
        return QStringLiteral("(gone)");
    if (before.contains(path))
        return QStringLiteral("(altered)");
    switch (after.value(path).kind) {
    case DiskEntry::Kind::File: return QStringLiteral("(new file of %1 bytes)").arg(after.value(path).bytes.size());
    case DiskEntry::Kind::Folder: return QStringLiteral("(new folder)");
    case DiskEntry::Kind::Link: return QStringLiteral("(new link)");
    case DiskEntry::Kind::Other: break;
    }
    return QStringLiteral("(new)");
}

QString Where(const QByteArray& bytes, const DiskSnapshot& before, const RivalReport& rival)
{
    QStringList places;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it->kind == DiskEntry::Kind::File && it->bytes == bytes)
            places << Shown(it.key());
    }
    for (const auto& [path, written] : rival.wrote) {
        if (written == bytes)
            places << "written by the rival at " + Shown(path);
    }
    return places.join(", ");
}

// "stem (kept).ext" or "stem (kept N).ext": the visible name beside its own under which the
// program keeps an entry it took out of a name and could not put back.
bool IsKeptName(const QByteArray& name)
{
    const qsizetype mark = name.lastIndexOf(" (kept");
    if (mark <= 0)
        return false;
    qsizetype at = mark + 6;
    if (at < name.size() && name[at] == ' ') {
        const qsizetype digits = ++at;
        while (at < name.size() && name[at] >= '0' && name[at] <= '9')
            ++at;
        if (at == digits)
            return false;
    }
    if (at >= name.size() || name[at] != ')')
        return false;
    const QByteArray extension = name.mid(at + 1);
    return extension.isEmpty() || (extension.startsWith('.') && extension.count('.') == 1);
}

QByteArray Beneath(const QByteArray& path, const QByteArray& top)
{
    return path.size() == top.size() ? QByteArray() : path.mid(top.size());
}

// Whether a new entry is a link or a folder, or is inside a folder, that the rival moved into
// a name the step then took out and kept beside it: the kept entry stands beside the place the
// rival moved it from, and holds what stood there before the step.
bool KeptFromRival(const QByteArray& path, const DiskSnapshot& before, const DiskSnapshot& after,
                   const QSet<QByteArray>& touched)
{
    for (QByteArray kept = path; !kept.isEmpty(); kept = ParentOf(kept)) {
        if (before.contains(kept) || !IsKeptName(NameOf(kept)))
            continue;
        const DiskEntry::Kind kind = after.value(kept).kind;
        if (kind != DiskEntry::Kind::Link && kind != DiskEntry::Kind::Folder)
            continue;
        for (const QByteArray& from : touched) {
            if (ParentOf(from) != ParentOf(kept) || !before.contains(from) || before.value(from).kind != kind)
                continue;
            const QByteArray at = from + Beneath(path, kept);
            if (kind == DiskEntry::Kind::Folder ? before.contains(at) && before.value(at) == after.value(path)
                                                : path == kept && before.value(from).bytes == after.value(path).bytes)
                return true;
        }
    }
    return false;
}

}  // namespace

QString JudgeWithRival(const StepJudge& named, const DiskSnapshot& before, const DiskSnapshot& after,
                       const RivalReport& rival)
{
    QStringList faults = named.TemporariesLeft(after);
    for (const QString& problem : rival.problems)
        faults << "the rival: " + problem;
    QMultiMap<QByteArray, QByteArray> edges;
    QSet<QByteArray> touched;
    for (const auto& [a, b] : rival.moved) {
        edges.insert(a, b);
        edges.insert(b, a);
        touched << a << b;
    }
    QMap<QByteArray, int> needed;  // bytes, and how many names held them less what the rival took
    QMultiMap<QByteArray, QByteArray> writtenAt;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it->kind == DiskEntry::Kind::File && !IsTemporary(it.key()))
            ++needed[it->bytes];
    }
    for (const auto& [path, bytes] : rival.wrote) {
        ++needed[bytes];
        writtenAt.insert(path, bytes);
        touched << path;
    }
    for (const auto& [path, bytes] : rival.removed) {
        --needed[bytes];
        touched << path;
    }
    QSet<QByteArray> kept;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (it->kind == DiskEntry::Kind::File)
            kept << it->bytes;
    }
    QSet<QByteArray> names = touched;
    for (auto it = before.begin(); it != before.end(); ++it)
        names << it.key();
    QSet<QByteArray> deletable;
    for (const QByteArray& name : names) {
        if (!named.MayDelete(name))
            continue;
        // With the name itself taken away, the step's look-up, blind to case, finds a twin,
        // unless the step deletes by its row's spelling.
        QSet<QByteArray> reached = Reach(name, edges);
        for (const QByteArray& twin : names) {
            if (touched.contains(name) && !named.DeletesBySpelling() && ParentOf(twin) == ParentOf(name) &&
                EqualBlindToCase(NameOf(twin), NameOf(name)))
                reached.unite(Reach(twin, edges));
        }
        for (const QByteArray& at : reached) {
            if (before.value(at).kind == DiskEntry::Kind::File)
                deletable << before.value(at).bytes;
            for (auto it = writtenAt.constFind(at); it != writtenAt.cend() && it.key() == at; ++it)
                deletable << it.value();
        }
    }
    for (auto it = needed.begin(); it != needed.end(); ++it) {
        if (it.value() > 0 && !kept.contains(it.key()) && !deletable.contains(it.key()))
            faults << QStringLiteral("%1 bytes are gone that were at %2").arg(it.key().size()).arg(Where(it.key(), before, rival));
    }
    QList<QByteArray> changed = ChangedPaths(before, after);
    changed.removeIf(IsTemporary);
    for (const QByteArray& path : changed) {
        // A name the rival took away may lead the step's look-up, blind to case, to its twin.
        const bool byRival = std::any_of(touched.begin(), touched.end(), [&](const QByteArray& top) {
            return Under(path, top) || (ParentOf(path) == ParentOf(top) && EqualBlindToCase(NameOf(path), NameOf(top)));
        });
        // A file kept under a new name beside its own, with bytes that must be kept, is no damage.
        const bool keepsBytes = !before.contains(path) && after.value(path).kind == DiskEntry::Kind::File &&
                                needed.contains(after.value(path).bytes);
        if (!named.Allowed(path) && !byRival && !keepsBytes && !KeptFromRival(path, before, after, touched))
            faults << "changed without being named: " + Shown(path) + ' ' + Change(path, before, after);
    }
    return faults.join("; ");
}
