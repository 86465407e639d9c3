// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/AnswerThreads.h"
#include "listing/RowBuffers.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <stop_token>
#include <vector>

class IDirectorySearch;

// The file rows of one scan whose lengths are still being looked up: many at once, on threads
// of the scan's own, while the scan reads on. One look-up after another, a listing waits on
// every file in turn, on a share for a round trip each.
class PendingLengths {
public:
    enum class LookUps { Local, RoundTrips };

    // The entries are the search the rows come from, which outlives this.
    PendingLengths(const IDirectorySearch& entries, RowBuffers& rows, LookUps lookUps, std::stop_token stop);

    // Appends the current entry's row, its size text to come.
    void Add();
    // Fills in every size text still to come. Where stopped, the rows from the first
    // unanswered one on go again, as a stopped listing keeps no row unfinished.
    void Finish();

private:
    struct Batch : LengthBatch {
        std::vector<qsizetype> rows;  // where each question's answer goes
    };
    // Handed over while the next are gathered, so that a thread held up on one question
    // holds up no reading.
    static constexpr size_t kBatches = 4;

    Batch& At(size_t sequence) { return m_batches[sequence % kBatches]; }
    void Hand();
    void SettleOldest();
    void DropRowsFrom(qsizetype row);
    int ThreadsFor(size_t asks) const;

    const IDirectorySearch& m_entries;
    RowBuffers& m_rows;
    const LookUps m_lookUps;
    const std::stop_token m_stop;
    std::array<Batch, kBatches> m_batches;
    size_t m_settled = 0;   // batches settled so far; the oldest handed one is At(m_settled)
    size_t m_gathered = 0;  // batches handed so far; the one gathering is At(m_gathered)
    std::vector<qsizetype> m_answeredRows;
    std::vector<qint64> m_answeredLengths;
    AnswerThreads m_threads;
};
