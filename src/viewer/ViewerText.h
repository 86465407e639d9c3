// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"
#include "viewer/LineIndex.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class IFileSystem;
class IReadableFile;

// The text the viewer shows, produced from the open file only for the lines asked for. Its
// lines, each followed by its line end, make exactly the text the whole file would become.
class ViewerText {
public:
    enum class Kind { HexDump, Utf8, Utf16 };

    ViewerText(ViewerText&&) noexcept;
    ViewerText& operator=(ViewerText&&) noexcept;
    ~ViewerText();

    Kind GetKind() const { return m_kind; }
    qint64 LineCount() const;
    bool IsEmpty() const;
    // Lines [first, first + count), each with at most maxLineUnits code units of text.
    QList<ShownLine> Lines(qint64 first, qint64 count, qint64 maxLineUnits = kWholeLines) const;
    // The code units of the line's whole text, however long, without building it.
    qint64 LineLength(qint64 line) const;
    // An upper bound of the code units lines first to last make, ends included, so that a
    // copy too large to hold is refused before it is built.
    qint64 SizeBound(qint64 first, qint64 last) const;

    // The loaders open the file by path and keep it open while it is shown.
    // The UTF-16 text starts after the byte order mark and ends at the first zero unit.
    static Expected<ViewerText> LoadUtf16Text(IFileSystem& fs, const QString& path);
    // How the viewer loads a file without the UTF-16 mark: one pass both looks for a zero
    // byte and indexes the lines, giving the UTF-8 text, or the hex dump once a zero turns up:
    // eight bytes a line, line i being the bytes at offset 8i.
    static Expected<ViewerText> LoadUtf8TextOrHexDump(IFileSystem& fs, const QString& path);

private:
    enum class Pass { TextOnly, DumpAtZero };

    ViewerText(Kind kind, std::unique_ptr<IReadableFile> file, qint64 length,
               std::optional<LineIndex> index);
    static Expected<ViewerText> LoadText(IFileSystem& fs, const QString& path, Kind kind, Pass pass);

    Kind m_kind;
    std::unique_ptr<IReadableFile> m_file;
    qint64 m_length;
    std::optional<LineIndex> m_index;
};

// The text a line end stands for.
QString LineEndText(LineEnd end);
