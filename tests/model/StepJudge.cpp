// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepJudge.h"

#include "RunNames.h"
#include "platform/NoCase.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

using namespace RunNames;

namespace {

using Action = RunStep::Command;

bool CopiesBytes(Action command)
{
    return command == Action::CopyFileTo || command == Action::MoveFileTo || command == Action::AddFileFrom ||
           command == Action::MoveFileFrom || command == Action::PasteFile;
}

bool Moves(Action command, bool clipIsCut)
{
    return command == Action::MoveFileTo || command == Action::MoveFileFrom ||
           (command == Action::PasteFile && clipIsCut);
}

bool MakesShortcut(Action command)
{
    return command == Action::PasteAsShortcut || command == Action::CreateShortcut;
}

// As the device compares names; bytes that are not UTF-8 equal only themselves, since a
// person's spelling of them is another name.
bool EqualBlindToCase(const QByteArray& a, const QByteArray& b)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString first = decoder.decode(a);
    const QString second = decoder.decode(b);
    return a == b || (!decoder.hasError() && NoCase::Equal(first, second));
}

}  // namespace


QByteArray StepJudge::Resolved(const QByteArray& path) const
{
    const QString canonical = QFileInfo(QFile::decodeName(m_root + '/' + path)).canonicalFilePath();
    const QString root = QFileInfo(QFile::decodeName(m_root)).canonicalFilePath() + '/';
    if (canonical.startsWith(root))
        return QFile::encodeName(canonical.mid(root.size()));
    return path;
}

void StepJudge::Allow(const QString& devicePath)
{
    if (devicePath.isEmpty())
        return;
    const QByteArray path = HostRelative(devicePath);
    m_allowed << path << Resolved(path);
    const qsizetype cut = path.lastIndexOf('/');
    if (cut > 0) {
        const QByteArray folder = Resolved(path.left(cut));
        m_allowed << folder + path.mid(cut);
    }
}

void StepJudge::AllowNamed()
{
    const QString work = kWork + '\\';
    const QString extension = m_trace.selected.contains(u'.') ? m_trace.selected.mid(m_trace.selected.lastIndexOf(u'.'))
                                                              : QString();
    QStringList named{m_trace.selected};
    if (m_trace.command == Action::PasteFile || m_trace.command == Action::PasteAsShortcut)
        named << m_trace.clipPath << work + m_trace.clipName;
    for (const QString& pick : m_trace.picks)
        named << pick << pick + extension << work + BaseName(pick);
    for (const QString& name : m_trace.names)
        named << work + name;
    if (MakesShortcut(m_trace.command)) {
        const QStringList plain = named;
        for (const QString& path : plain)
            named << path + ".lnk" << Stem(path) + ".lnk" << work + Stem(BaseName(path)) + ".lnk";
    }
    for (const QString& path : named)
        Allow(path);
}

bool StepJudge::Allowed(const QByteArray& path) const
{
    for (const QByteArray& allowed : m_allowed) {
        if (path == allowed || path.startsWith(allowed + '/'))
            return true;
        // A name given in another case reaches the entry the device finds case-blind.
        if (!m_before.contains(allowed) && EqualBlindToCase(path, allowed))
            return true;
    }
    return false;
}

QByteArray StepJudge::SourcePath() const
{
    switch (m_trace.command) {
    case Action::CopyFileTo:
    case Action::MoveFileTo: return Resolved(HostRelative(m_trace.selected));
    case Action::AddFileFrom:
    case Action::MoveFileFrom: return m_trace.picks.isEmpty() ? QByteArray() : Resolved(HostRelative(m_trace.picks.first()));
    case Action::PasteFile: return Resolved(HostRelative(m_trace.clipPath));
    default: return {};
    }
}

QString StepJudge::Judge(const DiskSnapshot& after) const
{
    QStringList faults;
    const QList<QByteArray> changed = ChangedPaths(m_before, after);
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (it.key().mid(it.key().lastIndexOf('/') + 1).startsWith(".korvel-"))
            faults << "temporary file left: " + Shown(it.key());
    }
    for (const QByteArray& path : changed) {
        if (!Allowed(path))
            faults << "changed without being named: " + Shown(path) +
                          (after.contains(path) ? (m_before.contains(path) ? " (altered)" : " (new)") : " (gone)");
    }
    const QByteArray source = SourcePath();
    const bool copies = CopiesBytes(m_trace.command) && !source.isEmpty() && m_before.contains(source) &&
                        m_before.value(source).kind == DiskEntry::Kind::File;
    if (copies) {
        const QByteArray bytes = m_before.value(source).bytes;
        bool copied = false;
        for (const QByteArray& path : changed) {
            const auto now = after.find(path);
            if (path == source || now == after.end() || now->kind != DiskEntry::Kind::File)
                continue;
            if (now->bytes == bytes)
                copied = true;
            else
                faults << QStringLiteral("%1 holds %2 bytes that are not the source's %3 (%4)")
                              .arg(Shown(path)).arg(now->bytes.size()).arg(bytes.size())
                              .arg(Shown(source));
        }
        // A copy onto a file that held the same bytes changes nothing a snapshot sees.
        for (auto it = after.begin(); it != after.end() && !copied; ++it)
            copied = it.key() != source && it->kind == DiskEntry::Kind::File && it->bytes == bytes && Allowed(it.key());
        if (Moves(m_trace.command, m_trace.clipIsCut) && !after.contains(source) && !copied)
            faults << "the source went with no copy of its bytes left: " + Shown(source);
    }
    const bool confirmedOnly = !m_trace.answers.isEmpty() &&
                               std::all_of(m_trace.answers.begin(), m_trace.answers.end(),
                                           [](MessageAnswer answer) { return answer == MessageAnswer::Yes; }) &&
                               std::all_of(m_trace.boxes.begin(), m_trace.boxes.end(), [](const MessageRequest& box) {
                                   return box.buttons == MessageButtons::YesNo;
                               });
    if (m_trace.command == Action::DeleteItem && !m_trace.selectedIsFolder && confirmedOnly &&
        after.contains(HostRelative(m_trace.selected)))
        faults << "a confirmed delete left " + m_trace.selected;
    return faults.join("; ");
}
