// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the benchmarks time Korvel beside a peer: both sides in turns, medians, one line each.

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

inline double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Milliseconds, Korvel's and the peer's.
struct Pair {
    double ours;
    double theirs;
};

// Runs both sides `runs` times, taking turns, each after its own untimed set-up.
inline Pair TimeInTurns(int runs, const std::function<bool()>& prepare, const std::function<bool()>& ours,
                        const std::function<bool()>& theirs, bool& ok)
{
    std::vector<double> a, b;
    for (int i = 0; i < runs && ok; ++i) {
        for (int side = 0; side < 2 && ok; ++side) {
            ok = prepare();
            QElapsedTimer timer;
            timer.start();
            ok = ok && (side == 0 ? ours() : theirs());
            (side == 0 ? a : b).push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    return ok ? Pair{Median(a), Median(b)} : Pair{0, 1};
}

inline void PrintPair(const QByteArray& what, const char* peer, const Pair& pair)
{
    std::printf("%-32s korvel %9.1f ms   %-14s %9.1f ms   ratio %.2f\n", what.constData(), pair.ours, peer,
                pair.theirs, pair.ours / pair.theirs);
}
