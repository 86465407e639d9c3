// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/devicefs/UniqueFd.h"

#include <QByteArray>

#include <deque>

struct PinnedEntry;

// The host paths by which checked device entries are handed to other programs. Each is a link
// named as the entry, alone in a folder of its own inside a private folder of this run (mode
// 0700, in $XDG_RUNTIME_DIR or else the temporary folder), pointing at the entry's held
// descriptor (/proc/<pid>/fd/<n>). The program sees the entry's own name, so it goes by the
// right extension, and every name it looks up on the way is Korvel's own: no other writer can
// swap what it reaches, neither a folder on the way nor the last name. The last hand-overs
// (kKept) stay reachable, long enough for an opener that passes the path on to a program that
// is already running; the private folder goes with this object.
class HandOvers {
public:
    static constexpr std::size_t kKept = 32;

    HandOvers() = default;
    ~HandOvers();
    HandOvers(const HandOvers&) = delete;
    HandOvers& operator=(const HandOvers&) = delete;

    // Keeps pinned's descriptors and returns the path that reaches it. Where no private
    // folder can be made, the path goes through the held folder instead
    // (/proc/<pid>/fd/<folder>/<name>), where only the last name is looked up again.
    QByteArray Add(PinnedEntry pinned);

private:
    struct Kept {
        UniqueFd self;
        UniqueFd folder;
        QByteArray slot;  // the hand-over's own folder, empty when there is none
        QByteArray name;
    };

    bool MakeBase();
    void Forget(Kept& kept);

    QByteArray m_base;
    bool m_baseTried = false;
    std::deque<Kept> m_kept;
    quint64 m_next = 0;
};
