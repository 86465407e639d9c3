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
        // With the name itself taken away, the step's look-up, blind to case, finds a twin.
        QSet<QByteArray> reached = Reach(name, edges);
        for (const QByteArray& twin : names) {
            if (touched.contains(name) && ParentOf(twin) == ParentOf(name) && EqualBlindToCase(NameOf(twin), NameOf(name)))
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
        if (!named.Allowed(path) && !byRival && !keepsBytes)
            faults << "changed without being named: " + Shown(path) +
                          (after.contains(path) ? (before.contains(path) ? " (altered)" : " (new)") : " (gone)");
    }
    return faults.join("; ");
}
