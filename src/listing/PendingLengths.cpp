// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/PendingLengths.h"

#include "listing/SizeText.h"
#include "platform/IFileSystem.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace {

// Large enough that handing a batch over costs little beside its look-ups, small enough
// that the first look-ups start soon.
constexpr size_t kBatchFiles = 4096;
// A round trip mostly waits: many in flight at once.
constexpr int kRoundTripThreads = 15;
// A local look-up keeps a processor busy, or on a cold disk a request in its queue; more
// threads than these gained nothing measured.
constexpr int kMostLocalThreads = 8;
// Fewer local look-ups than this a thread are quicker done than a thread started.
constexpr size_t kLocalAsksAThread = 256;

}  // namespace

PendingLengths::PendingLengths(const IDirectorySearch& entries, RowBuffers& rows, LookUps lookUps,
                               std::stop_token stop)
    : m_entries(entries),
      m_rows(rows),
      m_lookUps(lookUps),
      m_stop(stop),
      m_threads(std::move(stop), lookUps == LookUps::RoundTrips ? AnswerThreads::Waking::AllAtOnce
                                                                : AnswerThreads::Waking::AsTheyFallBehind)
{
    for (Batch& batch : m_batches)
        batch.questions = entries.LengthQuestions();
}

void PendingLengths::Add()
{
    Batch& batch = At(m_gathered);
    batch.rows.push_back(m_rows.sizes.size());
    batch.questions->AddCurrent();
    m_rows.names.append(m_entries.Current().name);
    m_rows.sizes.append(QString());
    if (batch.rows.size() == kBatchFiles)
        Hand();
}

void PendingLengths::Finish()
{
    if (!At(m_gathered).rows.empty())
        Hand();
    while (m_settled < m_gathered)
        SettleOldest();
    // All in one go: between the batches, the rows read meanwhile pushed the few texts that
    // the rows share out of the processor's caches, and a text found there cost a miss.
    SizeTextCache sizeTexts;
    for (size_t i = 0; i < m_answeredRows.size(); ++i)
        m_rows.sizes[m_answeredRows[i]] = sizeTexts.Text(m_answeredLengths[i]);
}

void PendingLengths::Hand()
{
    Batch& batch = At(m_gathered);
    if (m_stop.stop_requested()) {
        DropRowsFrom(m_settled < m_gathered ? At(m_settled).rows.front() : batch.rows.front());
        return;
    }
    batch.lengths.assign(batch.rows.size(), -1);
    batch.next = 0;
    m_threads.Begin(batch, ThreadsFor(batch.rows.size()));
    ++m_gathered;
    if (m_gathered - m_settled == kBatches)
        SettleOldest();
}

void PendingLengths::SettleOldest()
{
    Batch& batch = At(m_settled);
    m_threads.Finish(batch);
    ++m_settled;
    if (m_stop.stop_requested()) {
        DropRowsFrom(batch.rows.front());
        return;
    }
    m_answeredRows.insert(m_answeredRows.end(), batch.rows.begin(), batch.rows.end());
    m_answeredLengths.insert(m_answeredLengths.end(), batch.lengths.begin(), batch.lengths.end());
    batch.questions->Clear();
    batch.rows.clear();
}

// Every batch still handed over is finished first: no thread may answer into rows that go.
void PendingLengths::DropRowsFrom(qsizetype row)
{
    while (m_settled < m_gathered)
        m_threads.Finish(At(m_settled++));
    m_rows.names.resize(std::min(row, m_rows.names.size()));
    m_rows.sizes.resize(std::min(row, m_rows.sizes.size()));
    for (Batch& batch : m_batches) {
        batch.questions->Clear();
        batch.rows.clear();
    }
}

int PendingLengths::ThreadsFor(size_t asks) const
{
    if (m_lookUps == LookUps::RoundTrips)
        return static_cast<int>(std::min<size_t>(kRoundTripThreads, asks - 1));
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(std::min<size_t>(std::min(kMostLocalThreads, processors), asks / kLocalAsksAThread));
}
