#pragma once

#include "platform/Expected.h"

#include <QList>
#include <QString>

#include <vector>

class IReadableFile;

// How a line ends in the file. A lone CR, a lone LF and CR LF each end one line.
enum class LineEnd { None, Cr, Lf, CrLf };

struct ShownLine {
    QString text;
    LineEnd end = LineEnd::None;
};

enum class TextUnits {
    Utf8,                // bytes, decoded as UTF-8 line by line
    Utf16LittleEndian,   // 16-bit units; the text ends at the first zero unit
};

// The line starts of a text in a file, found in one pass but kept sparsely: a checkpoint
// every block with the number of the line it falls in, so the index stays small whatever the
// number of lines. A line is found again by reading on from the checkpoint before it.
class LineIndex {
public:
    // Indexes the text from beginUnit (a unit index, not a byte offset) to the file's end.
    static Expected<LineIndex> Build(IReadableFile& file, TextUnits units, qint64 beginUnit);

    qint64 LineCount() const { return m_lineCount; }
    bool IsEmpty() const { return m_endUnit == m_beginUnit; }

    // Lines [first, first + count) as the file holds them now: fewer, or shorter, where it has
    // shrunk since the pass.
    QList<ShownLine> ReadLines(IReadableFile& file, qint64 first, qint64 count) const;

    // An upper bound of the UTF-16 code units lines first to last make, their ends included.
    qint64 TextSizeBound(qint64 first, qint64 last) const;

private:
    struct Checkpoint {
        qint64 unit;   // where reading may start again
        qint64 line;   // the line that unit belongs to
        bool afterCr;  // the unit before it is a CR, so an LF here ends the line before
    };

    LineIndex(TextUnits units, qint64 beginUnit) : m_units(units), m_beginUnit(beginUnit) {}
    const Checkpoint& StartFor(qint64 line) const;
    QString Decode(const QByteArray& bytes) const;

    TextUnits m_units;
    qint64 m_beginUnit;
    qint64 m_endUnit = 0;
    qint64 m_lineCount = 1;
    std::vector<Checkpoint> m_checkpoints;
};
