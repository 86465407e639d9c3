// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/LineIndex.h"

#include "platform/IFileSystem.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// A checkpoint every block; the pass reads several blocks at a time.
constexpr qint64 kBlockBytes = 64 * 1024;
constexpr qint64 kReadBytes = 4 * kBlockBytes;
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

int UnitBytes(TextUnits units)
{
    return units == TextUnits::Utf8 ? 1 : 2;
}

// Unit i of data; a last odd byte of UTF-16 data is a unit of its own with a zero high byte.
char16_t UnitAt(const char* data, qint64 size, qint64 i, int unitBytes)
{
    if (unitBytes == 1)
        return static_cast<unsigned char>(data[i]);
    const auto low = static_cast<unsigned char>(data[2 * i]);
    const auto high = 2 * i + 1 < size ? static_cast<unsigned char>(data[2 * i + 1]) : 0;
    return static_cast<char16_t>(low | (high << 8));
}

char16_t UnitAt(const QByteArray& data, qint64 i, int unitBytes)
{
    return UnitAt(data.constData(), data.size(), i, unitBytes);
}

qint64 UnitCount(qint64 bytes, int unitBytes)
{
    return (bytes + unitBytes - 1) / unitBytes;
}

qint64 UnitCount(const QByteArray& data, int unitBytes)
{
    return UnitCount(data.size(), unitBytes);
}

struct LineFeedScan {
    qint64 lineFeeds = 0;
    bool crOrZero = false;  // a CR or a zero byte occurs too
};

#if defined(__SSE2__)
// Sixteen bytes at a time: the one pass over a large text must keep up with reading it.
LineFeedScan ScanLineFeeds(const char* p, qint64 n)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    __m128i special = zero;
    LineFeedScan scan;
    qint64 i = 0;
    while (n - i >= 16) {
        // Per-byte counters of up to 255 matches each, summed before they can overflow.
        __m128i counters = zero;
        for (int round = 0; round < 255 && n - i >= 16; ++round, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(v, lf));
            special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, zero)));
        }
        const __m128i sums = _mm_sad_epu8(counters, zero);
        scan.lineFeeds += _mm_cvtsi128_si64(sums) + _mm_extract_epi16(sums, 4);
    }
    scan.crOrZero = _mm_movemask_epi8(special) != 0;
    for (; i < n; ++i) {
        scan.lineFeeds += p[i] == '\n';
        scan.crOrZero = scan.crOrZero || p[i] == '\r' || p[i] == '\0';
    }
    return scan;
}
#else
LineFeedScan ScanLineFeeds(const char* p, qint64 n)
{
    LineFeedScan scan;
    for (qint64 i = 0; i < n; ++i) {
        scan.lineFeeds += p[i] == '\n';
        scan.crOrZero = scan.crOrZero || p[i] == '\r' || p[i] == '\0';
    }
    return scan;
}
#endif

#if defined(__SSE2__)
struct LineEndScan {
    qint64 lineEnds = 0;
    bool endsWithCr = false;
    bool zero = false;  // a zero unit occurs
};

// The units from i on, one at a time, after a vector pass.
void ScanRest(const char* p, qint64 units, int unitBytes, qint64 i, bool previousCr, LineEndScan& scan)
{
    for (; i < units; ++i) {
        const char16_t unit = UnitAt(p, units * unitBytes, i, unitBytes);
        scan.lineEnds += unit == kCr || (unit == kLf && !previousCr);
        scan.zero = scan.zero || unit == 0;
        previousCr = unit == kCr;
    }
    scan.endsWithCr = previousCr;
}

// The lane operations of the scan below, on bytes (UTF-8) or on 16-bit units (UTF-16).
template <int kUnitBytes>
__attribute__((target("avx2"))) inline __m256i EveryLane(char16_t unit)
{
    if constexpr (kUnitBytes == 1)
        return _mm256_set1_epi8(static_cast<char>(unit));
    else
        return _mm256_set1_epi16(static_cast<short>(unit));
}

template <int kUnitBytes>
__attribute__((target("avx2"))) inline __m256i EqualLanes(__m256i a, __m256i b)
{
    if constexpr (kUnitBytes == 1)
        return _mm256_cmpeq_epi8(a, b);
    else
        return _mm256_cmpeq_epi16(a, b);
}

template <int kUnitBytes>
__attribute__((target("avx2"))) inline __m256i SubtractLanes(__m256i a, __m256i b)
{
    if constexpr (kUnitBytes == 1)
        return _mm256_sub_epi8(a, b);
    else
        return _mm256_sub_epi16(a, b);
}

// Thirty-two bytes at a time, of UTF-8 or UTF-16 units: a CR ends a line, and so does an LF
// with no CR just before it; units * kUnitBytes bytes are read. One CR in a block used to drop
// UTF-8 to a count a byte at a time (4.9 times wc -l), and eight UTF-16 units at a time took
// up to 1.6 times wc -l.
template <int kUnitBytes>
__attribute__((target("avx2"))) LineEndScan ScanLineEnds(const char* p, qint64 units, bool afterCr)
{
    constexpr qint64 kLanes = 32 / kUnitBytes;
    const __m256i lf = EveryLane<kUnitBytes>(kLf);
    const __m256i cr = EveryLane<kUnitBytes>(kCr);
    const __m256i zero = _mm256_setzero_si256();
    // The CR lanes of the vector before; only its last unit is read.
    __m256i previousCr = afterCr ? _mm256_set_epi16(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) : zero;
    __m256i zeros = zero;
    LineEndScan scan;
    qint64 i = 0;
    while (units - i >= kLanes) {
        // Per-lane counters of up to 255 line ends each, summed before they can overflow.
        __m256i counters = zero;
        for (int round = 0; round < 255 && units - i >= kLanes; ++round, i += kLanes) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + kUnitBytes * i));
            const __m256i isCr = EqualLanes<kUnitBytes>(v, cr);
            // Each lane's unit before it: the halves shift on their own, so the unit that
            // crosses into each half comes from the half below it.
            const __m256i below = _mm256_permute2x128_si256(previousCr, isCr, 0x21);
            const __m256i crBefore = _mm256_alignr_epi8(isCr, below, 16 - kUnitBytes);
            previousCr = isCr;
            const __m256i ends = _mm256_or_si256(isCr, _mm256_andnot_si256(crBefore, EqualLanes<kUnitBytes>(v, lf)));
            counters = SubtractLanes<kUnitBytes>(counters, ends);
            zeros = _mm256_or_si256(zeros, EqualLanes<kUnitBytes>(v, zero));
        }
        const __m256i sums = _mm256_sad_epu8(counters, zero);
        scan.lineEnds += _mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) + _mm256_extract_epi64(sums, 2)
                         + _mm256_extract_epi64(sums, 3);
    }
    scan.zero = _mm256_movemask_epi8(zeros) != 0;
    ScanRest(p, units, kUnitBytes, i, _mm256_extract_epi8(previousCr, 31) != 0, scan);
    return scan;
}

bool HaveWideVectors()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

struct BlockCount {
    qint64 lineEnds = 0;
    qint64 units = 0;  // up to the end of the text within the block
    bool endsWithCr = false;
    bool reachedZero = false;
};

// A lone CR, a lone LF and CR LF each end a line; a zero unit ends the text.
BlockCount CountUnits(const char* p, qint64 bytes, int unitBytes, bool afterCr)
{
    BlockCount count;
    const qint64 n = UnitCount(bytes, unitBytes);
    bool previousCr = afterCr;
    for (qint64 i = 0; i < n; ++i) {
        const char16_t unit = UnitAt(p, bytes, i, unitBytes);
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

BlockCount CountBlock(const char* p, qint64 bytes, TextUnits units, bool afterCr)
{
    if (bytes == 0)
        return CountUnits(p, bytes, UnitBytes(units), afterCr);
#if defined(__SSE2__)
    // A block with a zero unit is left to the plain count, which stops there; so is an odd last
    // byte of UTF-16, a unit of its own.
    if (HaveWideVectors()) {
        if (units == TextUnits::Utf8 || bytes % 2 == 0) {
            const LineEndScan scan = units == TextUnits::Utf8 ? ScanLineEnds<1>(p, bytes, afterCr)
                                                              : ScanLineEnds<2>(p, bytes / 2, afterCr);
            if (!scan.zero)
                return {scan.lineEnds, UnitCount(bytes, UnitBytes(units)), scan.endsWithCr, false};
        }
        return CountUnits(p, bytes, UnitBytes(units), afterCr);
    }
#endif
    if (units == TextUnits::Utf8) {
        const LineFeedScan scan = ScanLineFeeds(p, bytes);
        if (!scan.crOrZero) {
            const bool lfCompletesCr = afterCr && p[0] == '\n';
            return {scan.lineFeeds - (lfCompletesCr ? 1 : 0), bytes, false, false};
        }
    }
    return CountUnits(p, bytes, UnitBytes(units), afterCr);
}

QString Decode(TextUnits units, QByteArrayView bytes)
{
    if (units == TextUnits::Utf8) {
        // A byte order mark stays in the text, as an invisible first character.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        return decoder.decode(bytes);
    }
    QString text(UnitCount(bytes.size(), 2), Qt::Uninitialized);
    for (qint64 i = 0; i < text.size(); ++i)
        text[i] = QChar(UnitAt(bytes.data(), bytes.size(), i, 2));
    return text;
}

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where UTF-8 bytes may be split so that the two parts decode, each on its own, to the whole
// text: before a byte that starts a character, or after four continuation bytes, by which any
// sequence has ended. The nearest such place at or before `at`, at most four bytes back.
qint64 Utf8SplitAtOrBefore(QByteArrayView bytes, qint64 at)
{
    for (qint64 split = at; split > 0; --split) {
        if (split < bytes.size() && !IsContinuationByte(bytes[split]))
            return split;
        if (split >= 4 && std::all_of(bytes.begin() + split - 4, bytes.begin() + split, IsContinuationByte))
            return split;
    }
    return 0;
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
    for (bool more = true; more;) {
        const Expected<QByteArray> chunk = file.ReadAt(unit * unitBytes, kReadBytes);
        if (!chunk)
            return chunk.error();
        const QByteArray& data = chunk.value();
        more = data.size() == kReadBytes;
        for (qint64 at = 0; at < data.size(); at += kBlockBytes) {
            const BlockCount count = CountBlock(data.constData() + at, std::min(kBlockBytes, data.size() - at),
                                                units, afterCr);
            lineEnds += count.lineEnds;
            unit += count.units;
            afterCr = count.endsWithCr;
            if (count.reachedZero) {
                index.m_endsAtZero = true;
                more = false;
                break;
            }
            index.m_checkpoints.push_back({unit, lineEnds, afterCr});
        }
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

class LineIndex::LineSink {
public:
    virtual ~LineSink() = default;
    // More units of the current line.
    virtual void Take(const char* data, qint64 bytes) = 0;
    // The current line ends; the next units belong to the line after it.
    virtual void Finish(LineEnd end) = 0;
    // The line finished last ends with CR LF after all.
    virtual void EndsWithCrLf() = 0;
};

// The lines as shown, each cut after a number of units.
class LineIndex::ShownLines final : public LineIndex::LineSink {
public:
    ShownLines(TextUnits units, qint64 maxLineUnits)
        : m_units(units), m_maxBytes(maxLineUnits > kWholeLines / 2 ? kWholeLines : maxLineUnits * UnitBytes(units))
    {
    }

    void Take(const char* data, qint64 bytes) override
    {
        // One byte beyond the limit tells a line that goes on, and where UTF-8 may be split.
        const qint64 keep = m_maxBytes == kWholeLines ? kWholeLines : m_maxBytes + 1;
        m_current.append(data, std::clamp<qint64>(keep - m_current.size(), 0, bytes));
    }
    void Finish(LineEnd end) override
    {
        const bool cut = m_current.size() > m_maxBytes;
        if (cut) {
            const qint64 split = m_units == TextUnits::Utf8 ? Utf8SplitAtOrBefore(m_current, m_maxBytes) : m_maxBytes;
            m_current.truncate(split);
        }
        m_lines.append({Decode(m_units, m_current), end, cut});
        m_current.clear();
    }
    void EndsWithCrLf() override { m_lines.back().end = LineEnd::CrLf; }

    QList<ShownLine> Lines() { return std::move(m_lines); }

private:
    TextUnits m_units;
    qint64 m_maxBytes;
    QByteArray m_current;
    QList<ShownLine> m_lines;
};

// The code units of one line's text, decoded a piece at a time.
class LineIndex::LengthCount final : public LineIndex::LineSink {
public:
    explicit LengthCount(TextUnits units) : m_units(units) {}

    void Take(const char* data, qint64 bytes) override
    {
        if (m_units == TextUnits::Utf16LittleEndian) {
            m_bytes += bytes;
            return;
        }
        m_pending.append(data, bytes);
        if (m_pending.size() < kBlockBytes)
            return;
        const qint64 split = Utf8SplitAtOrBefore(m_pending, m_pending.size());
        m_length += Decode(m_units, QByteArrayView(m_pending).first(split)).size();
        m_pending.remove(0, split);
    }
    void Finish(LineEnd) override
    {
        m_length += m_units == TextUnits::Utf8 ? Decode(m_units, m_pending).size() : UnitCount(m_bytes, 2);
        m_pending.clear();
        m_bytes = 0;
    }
    void EndsWithCrLf() override {}

    qint64 Length() const { return m_length; }

private:
    TextUnits m_units;
    QByteArray m_pending;
    qint64 m_bytes = 0;
    qint64 m_length = 0;
};

QList<ShownLine> LineIndex::ReadLines(IReadableFile& file, qint64 first, qint64 count,
                                     qint64 maxLineUnits) const
{
    first = std::max<qint64>(first, 0);
    const qint64 last = std::min(first + count, m_lineCount);
    if (first >= last)
        return {};
    ShownLines lines(m_units, maxLineUnits);
    ReadInto(file, first, last, lines);
    return lines.Lines();
}

qint64 LineIndex::LineLength(IReadableFile& file, qint64 line) const
{
    if (line < 0 || line >= m_lineCount)
        return 0;
    LengthCount count(m_units);
    ReadInto(file, line, line + 1, count);
    return count.Length();
}

void LineIndex::ReadInto(IReadableFile& file, qint64 first, qint64 last, LineSink& sink) const
{
    const int unitBytes = UnitBytes(m_units);
    const Checkpoint& start = StartFor(first);
    qint64 line = start.line;
    bool previousCr = start.afterCr;
    auto take = [&](const char* data, qint64 bytes) {
        if (line >= first)
            sink.Take(data, bytes);
    };
    auto finish = [&](LineEnd end) {
        if (line >= first)
            sink.Finish(end);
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
        qint64 runStart = 0;  // first unit of the current line not yet taken
        for (qint64 i = 0; i < n; ++i) {
            const char16_t u = UnitAt(data, i, unitBytes);
            if (line >= last) {
                // Only the LF of a CR LF that ends the window's last line is still wanted.
                if (previousCr && u == kLf)
                    sink.EndsWithCrLf();
                done = true;
                break;
            }
            if (u != kCr && u != kLf) {
                previousCr = false;
                continue;
            }
            take(data.constData() + runStart * unitBytes, (i - runStart) * unitBytes);
            runStart = i + 1;
            if (u == kLf && previousCr) {
                // The LF of a CR LF whose CR already ended the line before.
                if (line - 1 >= first)
                    sink.EndsWithCrLf();
                previousCr = false;
                continue;
            }
            previousCr = u == kCr;
            finish(u == kCr ? LineEnd::Cr : LineEnd::Lf);
        }
        if (!done && line < last)
            take(data.constData() + runStart * unitBytes, std::min<qint64>(data.size(), n * unitBytes) - runStart * unitBytes);
        unit += n;
        if (n < want)
            break;
    }
    if (line < last)
        finish(LineEnd::None);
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
