// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QList>
#include <QString>

#include <limits>
#include <vector>

class IReadableFile;

// How a line ends in the file. A lone CR, a lone LF and CR LF each end one line.
enum class LineEnd { None, Cr, Lf, CrLf };

struct ShownLine {
    QString text;
    LineEnd end = LineEnd::None;
    // The text is only the start of the line, which goes on beyond it.
    bool cut = false;
};

// No limit on the length of a line read.
inline constexpr qint64 kWholeLines = std::numeric_limits<qint64>::max();

enum class TextUnits {
    Utf8,                // bytes, decoded as UTF-8 line by line
    Utf16LittleEndian,   // 16-bit units
};

// The line starts of a text in a file, found in one pass but kept sparsely: a checkpoint
// every block with the number of the line it falls in, so the index stays small whatever the
// number of lines. A line is found again by reading on from the checkpoint before it.
class LineIndex {
public:
    // Indexes the text from beginUnit (a unit index, not a byte offset) to the file's end, or
    // to its first zero unit.
    static Expected<LineIndex> Build(IReadableFile& file, TextUnits units, qint64 beginUnit);

    qint64 LineCount() const { return m_lineCount; }
    // The text ended at a zero unit.
    bool EndsAtZero() const { return m_endsAtZero; }
    bool IsEmpty() const { return m_endUnit == m_beginUnit; }

    // Lines [first, first + count) as the file holds them now: fewer, or shorter, where it has
    // shrunk since the pass. Each keeps at most maxLineUnits units of its text, so that one
    // enormous line cannot fill the memory; a line cut so keeps a start of its whole text.
    QList<ShownLine> ReadLines(IReadableFile& file, qint64 first, qint64 count,
                               qint64 maxLineUnits = kWholeLines) const;
    // The UTF-16 code units of the line's whole text, counted without holding it.
    qint64 LineLength(IReadableFile& file, qint64 line) const;

    // An upper bound of the UTF-16 code units lines first to last make, their ends included.
    qint64 TextSizeBound(qint64 first, qint64 last) const;

private:
    struct Checkpoint {
        qint64 unit;   // where reading may start again
        qint64 line;   // the line that unit belongs to
        bool afterCr;  // the unit before it is a CR, so an LF here ends the line before
    };

    // Takes the units of lines read from the file, a line at a time.
    class LineSink;
    class ShownLines;
    class LengthCount;

    LineIndex(TextUnits units, qint64 beginUnit) : m_units(units), m_beginUnit(beginUnit) {}
    const Checkpoint& StartFor(qint64 line) const;
    void ReadInto(IReadableFile& file, qint64 first, qint64 last, LineSink& sink) const;

    TextUnits m_units;
    qint64 m_beginUnit;
    qint64 m_endUnit = 0;
    qint64 m_lineCount = 1;
    bool m_endsAtZero = false;
    std::vector<Checkpoint> m_checkpoints;
};
