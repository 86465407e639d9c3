// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

// The length questions of many entries of one directory search, gathered an entry at a time
// and answered later, each on any thread, while the search lives: a listing asks many at
// once where look-ups are round trips or a folder is large. Gathering and clearing happen on
// the search's own thread, never while a question is being answered.
class ILengthQuestions {
public:
    virtual ~ILengthQuestions() = default;
    // Adds the question about the search's current entry; questions count from 0.
    virtual void AddCurrent() = 0;
    virtual size_t Count() const = 0;
    // What IDirectorySearch::CurrentFileLength would have told of that entry.
    virtual qint64 Answer(size_t question) const = 0;
    virtual void Clear() = 0;
};

// Questions answered as they are added, for a search whose look-ups are no cheaper together.
template <typename Search>
class LengthsAnsweredAtOnce final : public ILengthQuestions {
public:
    explicit LengthsAnsweredAtOnce(const Search& search) : m_search(search) {}
    void AddCurrent() override { m_lengths.push_back(m_search.CurrentFileLength()); }
    size_t Count() const override { return m_lengths.size(); }
    qint64 Answer(size_t question) const override { return m_lengths[question]; }
    void Clear() override { m_lengths.clear(); }

private:
    const Search& m_search;
    std::vector<qint64> m_lengths;
};
