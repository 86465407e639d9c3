// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/HandOvers.h"

#include "platform/shell/PinnedEntry.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives held entries a path that other programs can open, and keeps the descriptors behind the
// most recent paths. Add makes the private base folder on first need, places a link in a numbered
// slot below it and retires the oldest hand-over when there are too many. Paths carry this
// process's number, since "self" would mean whichever program opens them.
QByteArray OwnDescriptorPath(int fd)
{
    return "/proc/" + QByteArray::number(::getpid()) + "/fd/" + QByteArray::number(fd);
}

}  // namespace

// The links go while their descriptors are still held, and the slots before the base, because
// rmdir takes only an empty folder.
HandOvers::~HandOvers()
{
    for (Kept& kept : m_kept)
        Forget(kept);
    if (!m_base.isEmpty())
        ::rmdir(m_base.constData());
}

bool HandOvers::MakeBase()
{
    // A failed attempt is remembered as well, so later calls go straight to the fallback.
    if (m_baseTried)
        return !m_base.isEmpty();
    m_baseTried = true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString parent = !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QDir::tempPath();
    QByteArray templ = QFile::encodeName(parent) + "/korvel-hand-over-" + QByteArray::number(::getpid()) + "-XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr)
        return false;
    m_base = templ;
    return true;
}

QByteArray HandOvers::Add(PinnedEntry pinned)
{
    Kept kept{std::move(pinned.self), std::move(pinned.folder), {}, pinned.name};
    QByteArray path;
    if (kept.name.isEmpty()) {
        // The root has no name to keep: its descriptor alone names it.
        path = OwnDescriptorPath(kept.self.Get());
    } else if (MakeBase()) {
        // The number is never reused, so two entries of the same name get separate slots.
        const QByteArray slot = m_base + '/' + QByteArray::number(m_next++);
        const QByteArray link = slot + '/' + kept.name;
        if (::mkdir(slot.constData(), 0700) == 0 &&
            ::symlink(OwnDescriptorPath(kept.self.Get()).constData(), link.constData()) == 0) {
            kept.slot = slot;
            path = link;
        } else {
            ::rmdir(slot.constData());
        }
    }
    if (path.isEmpty())
        path = OwnDescriptorPath(kept.folder.Get()) + '/' + kept.name;

    m_kept.push_back(std::move(kept));
    // The 33rd hand-over pushes out the first. Its link is removed before its descriptors are let
    // go, as a freed number could soon stand for another file.
    if (m_kept.size() > kKept) {
        Forget(m_kept.front());
        m_kept.pop_front();
    }
    return path;
}

void HandOvers::Forget(Kept& kept)
{
    // Without a slot, the path built below would be "/name" at the host's root.
    if (kept.slot.isEmpty())
        return;
    ::unlink((kept.slot + '/' + kept.name).constData());
    ::rmdir(kept.slot.constData());
}
