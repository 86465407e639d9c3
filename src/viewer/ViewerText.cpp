// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer/ViewerText.h"

#include "platform/IFileSystem.h"
#include "viewer/HexDump.h"

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 kHexLineChars = 37;

}  // namespace

ViewerText::ViewerText(Kind kind, std::unique_ptr<IReadableFile> file, qint64 length,
                       std::optional<LineIndex> index)
    : m_kind(kind), m_file(std::move(file)), m_length(length), m_index(std::move(index))
{
}

ViewerText::ViewerText(ViewerText&&) noexcept = default;
ViewerText& ViewerText::operator=(ViewerText&&) noexcept = default;
ViewerText::~ViewerText() = default;

Expected<ViewerText> ViewerText::LoadText(IFileSystem& fs, const QString& path, Kind kind, Pass pass)
{
    auto file = fs.OpenForReading(path);
    if (!file)
        return file.error();
    const Expected<FileStatus> status = file.value()->Status();
    if (!status)
        return status.error();
    const TextUnits units = kind == Kind::Utf16 ? TextUnits::Utf16LittleEndian : TextUnits::Utf8;
    // The UTF-16 text begins after its byte order mark.
    Expected<LineIndex> index = LineIndex::Build(*file.value(), units, kind == Kind::Utf16 ? 1 : 0);
    if (!index)
        return index.error();
    // A zero byte makes a file a dump; the pass that found it has read it up to there.
    if (pass == Pass::DumpAtZero && index.value().EndsAtZero())
        return ViewerText(Kind::HexDump, std::move(file.value()), status.value().length, std::nullopt);
    return ViewerText(kind, std::move(file.value()), status.value().length, std::move(index.value()));
}

Expected<ViewerText> ViewerText::LoadUtf16Text(IFileSystem& fs, const QString& path)
{
    return LoadText(fs, path, Kind::Utf16, Pass::TextOnly);
}

Expected<ViewerText> ViewerText::LoadUtf8TextOrHexDump(IFileSystem& fs, const QString& path)
{
    return LoadText(fs, path, Kind::Utf8, Pass::DumpAtZero);
}

qint64 ViewerText::LineCount() const
{
    if (m_index)
        return m_index->LineCount();
    // A length that is a multiple of eight ends with a line end, so an empty line follows.
    return m_length / kHexDumpBytesPerLine + 1;
}

bool ViewerText::IsEmpty() const
{
    return m_index ? m_index->IsEmpty() : m_length == 0;
}

QList<ShownLine> ViewerText::Lines(qint64 first, qint64 count, qint64 maxLineUnits) const
{
    if (m_index)
        return m_index->ReadLines(*m_file, first, count, maxLineUnits);
    QList<ShownLine> lines;
    first = std::max<qint64>(first, 0);
    const qint64 last = std::min(first + count, LineCount());
    if (first >= last)
        return lines;
    const qint64 offset = first * kHexDumpBytesPerLine;
    // Bytes beyond the length the dump was opened with are never shown: its lines stay as
    // counted, and a file that has shrunk just shows fewer bytes.
    const qint64 want = std::min(m_length, last * kHexDumpBytesPerLine) - offset;
    const Expected<QByteArray> bytes = m_file->ReadAt(offset, want);
    const QByteArray data = bytes ? bytes.value() : QByteArray();
    for (qint64 line = first; line < last; ++line) {
        const qint64 at = (line - first) * kHexDumpBytesPerLine;
        const QByteArrayView chunk = QByteArrayView(data).sliced(
            std::min<qint64>(at, data.size()),
            std::clamp<qint64>(data.size() - at, 0, kHexDumpBytesPerLine));
        // The line after a last full one is empty: the text ends with that line's CR LF.
        if (line * kHexDumpBytesPerLine >= m_length) {
            lines.append({QString(), LineEnd::None});
            continue;
        }
        const bool full = (line + 1) * kHexDumpBytesPerLine <= m_length;
        lines.append({HexDumpLine(line * kHexDumpBytesPerLine, chunk), full ? LineEnd::CrLf : LineEnd::None});
    }
    return lines;
}

qint64 ViewerText::LineLength(qint64 line) const
{
    if (m_index)
        return m_index->LineLength(*m_file, line);
    const QList<ShownLine> lines = Lines(line, 1);
    return lines.isEmpty() ? 0 : lines[0].text.size();
}

qint64 ViewerText::SizeBound(qint64 first, qint64 last) const
{
    if (m_index)
        return m_index->TextSizeBound(first, last);
    return std::max<qint64>(0, last - first + 1) * kHexLineChars;
}

QString LineEndText(LineEnd end)
{
    switch (end) {
    case LineEnd::Cr:
        return QStringLiteral("\r");
    case LineEnd::Lf:
        return QStringLiteral("\n");
    case LineEnd::CrLf:
        return QStringLiteral("\r\n");
    case LineEnd::None:
        break;
    }
    return QString();
}
