#include "viewer/LineIndex.h"

#include "platform/IFileSystem.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr qint64 kBlockBytes = 64 * 1024;
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

int UnitBytes(TextUnits units)
{
    return units == TextUnits::Utf8 ? 1 : 2;
}

// Unit i of data; a last odd byte of UTF-16 data is a unit of its own with a zero high byte.
char16_t UnitAt(const QByteArray& data, qint64 i, int unitBytes)
{
    if (unitBytes == 1)
        return static_cast<unsigned char>(data[i]);
    const auto low = static_cast<unsigned char>(data[2 * i]);
    const auto high = 2 * i + 1 < data.size() ? static_cast<unsigned char>(data[2 * i + 1]) : 0;
    return static_cast<char16_t>(low | (high << 8));
}

qint64 UnitCount(const QByteArray& data, int unitBytes)
{
    return (data.size() + unitBytes - 1) / unitBytes;
}

// How often byte occurs in [p, p + n), eight bytes at a time.
qint64 CountByte(const char* p, qint64 n, unsigned char byte)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFULL;
    const std::uint64_t pattern = kOnes * byte;
    qint64 count = 0;
    qint64 i = 0;
    while (n - i >= 8) {
        // Per-byte counters of up to 255 matches each, summed before they can overflow.
        std::uint64_t lanes = 0;
        for (int word = 0; word < 255 && n - i >= 8; ++word, i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            const std::uint64_t x = w ^ pattern;
            const std::uint64_t matches = ~(((x & kLow7) + kLow7) | x | kLow7);
            lanes += matches >> 7;
        }
        const std::uint64_t pairs = (lanes & kLanes) + ((lanes >> 8) & kLanes);
        count += static_cast<qint64>((pairs * 0x0001000100010001ULL) >> 48);
    }
    for (; i < n; ++i)
        count += static_cast<unsigned char>(p[i]) == byte;
    return count;
}

struct BlockCount {
    qint64 lineEnds = 0;
    qint64 units = 0;  // up to the end of the text within the block
    bool endsWithCr = false;
    bool reachedZero = false;
};

BlockCount CountUtf8Block(const QByteArray& data, bool afterCr)
{
    const char* p = data.constData();
    const qint64 n = data.size();
    BlockCount count{CountByte(p, n, '\n'), n, n > 0 && p[n - 1] == '\r', false};
    if (std::memchr(p, '\r', static_cast<size_t>(n))) {
        qint64 crLf = afterCr && n > 0 && p[0] == '\n';
        for (qint64 i = 0; i + 1 < n; ++i)
            crLf += p[i] == '\r' && p[i + 1] == '\n';
        count.lineEnds += CountByte(p, n, '\r') - crLf;
    } else if (afterCr && n > 0 && p[0] == '\n') {
        --count.lineEnds;
    }
    return count;
}

BlockCount CountUtf16Block(const QByteArray& data, bool afterCr)
{
    BlockCount count;
    const qint64 n = UnitCount(data, 2);
    bool previousCr = afterCr;
    for (qint64 i = 0; i < n; ++i) {
        const char16_t unit = UnitAt(data, i, 2);
        if (unit == 0) {
            count.reachedZero = true;
            break;
        }
        if (unit == kCr || (unit == kLf && !previousCr))
            ++count.lineEnds;
        previousCr = unit == kCr;
        ++count.units;
    }
    count.endsWithCr = previousCr;
    return count;
}

}  // namespace

Expected<LineIndex> LineIndex::Build(IReadableFile& file, TextUnits units, qint64 beginUnit)
{
    LineIndex index(units, beginUnit);
    const int unitBytes = UnitBytes(units);
    qint64 unit = beginUnit;
    qint64 lineEnds = 0;
    bool afterCr = false;
    index.m_checkpoints.push_back({unit, 0, false});
    for (;;) {
        Expected<QByteArray> block = file.ReadAt(unit * unitBytes, kBlockBytes);
        if (!block)
            return block.error();
        const BlockCount count = units == TextUnits::Utf8 ? CountUtf8Block(block.value(), afterCr)
                                                          : CountUtf16Block(block.value(), afterCr);
        lineEnds += count.lineEnds;
        unit += count.units;
        afterCr = count.endsWithCr;
        if (count.reachedZero || block.value().size() < kBlockBytes)
            break;
        index.m_checkpoints.push_back({unit, lineEnds, afterCr});
    }
    index.m_endUnit = unit;
    index.m_lineCount = lineEnds + 1;
    return index;
}

const LineIndex::Checkpoint& LineIndex::StartFor(qint64 line) const
{
    // The last checkpoint inside a line before the wanted one: the wanted line starts after it.
    auto after = std::lower_bound(m_checkpoints.begin() + 1, m_checkpoints.end(), line,
                                  [](const Checkpoint& c, qint64 wanted) { return c.line < wanted; });
    return *(after - 1);
}

QString LineIndex::Decode(const QByteArray& bytes) const
{
    if (m_units == TextUnits::Utf8) {
        // A byte order mark stays in the text, as an invisible first character.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        return decoder.decode(bytes);
    }
    QString text(UnitCount(bytes, 2), Qt::Uninitialized);
    for (qint64 i = 0; i < text.size(); ++i)
        text[i] = QChar(UnitAt(bytes, i, 2));
    return text;
}

QList<ShownLine> LineIndex::ReadLines(IReadableFile& file, qint64 first, qint64 count) const
{
    QList<ShownLine> lines;
    first = std::max<qint64>(first, 0);
    const qint64 last = std::min(first + count, m_lineCount);
    if (first >= last)
        return lines;
    const int unitBytes = UnitBytes(m_units);
    const Checkpoint& start = StartFor(first);
    qint64 line = start.line;
    bool previousCr = start.afterCr;
    QByteArray current;  // the raw units of the wanted line being read
    auto finish = [&](LineEnd end) {
        if (line >= first)
            lines.append({Decode(current), end});
        current.clear();
        ++line;
    };

    qint64 unit = start.unit;
    bool done = false;
    while (unit < m_endUnit && !done) {
        if (line >= last && !previousCr)
            break;
        const qint64 want = std::min(kBlockBytes / unitBytes, m_endUnit - unit);
        const Expected<QByteArray> block = file.ReadAt(unit * unitBytes, want * unitBytes);
        if (!block || block.value().isEmpty())
            break;
        const QByteArray& data = block.value();
        const qint64 n = std::min(UnitCount(data, unitBytes), want);
        qint64 runStart = 0;  // first unit of the current line not yet copied
        for (qint64 i = 0; i < n; ++i) {
            const char16_t u = UnitAt(data, i, unitBytes);
            if (line >= last) {
                // Only the LF of a CR LF that ends the window's last line is still wanted.
                if (previousCr && u == kLf)
                    lines.back().end = LineEnd::CrLf;
                done = true;
                break;
            }
            if (u != kCr && u != kLf) {
                previousCr = false;
                continue;
            }
            if (line >= first)
                current.append(data.constData() + runStart * unitBytes, (i - runStart) * unitBytes);
            runStart = i + 1;
            if (u == kLf && previousCr) {
                // The LF of a CR LF whose CR already ended the line before.
                if (line - 1 >= first)
                    lines.back().end = LineEnd::CrLf;
                previousCr = false;
                continue;
            }
            previousCr = u == kCr;
            finish(u == kCr ? LineEnd::Cr : LineEnd::Lf);
        }
        if (!done && line < last && line >= first)
            current.append(data.constData() + runStart * unitBytes,
                           std::min<qint64>(data.size(), n * unitBytes) - runStart * unitBytes);
        unit += n;
        if (n < want)
            break;
    }
    if (line < last)
        finish(LineEnd::None);
    return lines;
}

qint64 LineIndex::TextSizeBound(qint64 first, qint64 last) const
{
    const qint64 from = StartFor(std::max<qint64>(first, 0)).unit;
    auto after = std::upper_bound(m_checkpoints.begin(), m_checkpoints.end(), last + 1,
                                  [](qint64 wanted, const Checkpoint& c) { return wanted < c.line; });
    const qint64 to = after == m_checkpoints.end() ? m_endUnit : after->unit;
    // A byte of UTF-8 makes at most one UTF-16 code unit.
    return std::max<qint64>(0, to - from);
}
