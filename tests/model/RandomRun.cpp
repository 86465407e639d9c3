// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomRun.h"

#include "DiskSnapshot.h"
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <random>

namespace {

using Action = RunStep::Command;

const QString kWork = QStringLiteral("\\My Documents\\My Music");
const QString kOther = QStringLiteral("\\My Documents\\My Pictures");
const QByteArray kWorkHost = "My Documents/My Music";

// Names chosen to be hard: case twins, blanks at either end, dots at either end, the longest
// name a folder takes, a name that is another's shortcut name, a read-only file, links.
QStringList HardNames()
{
    return {QStringLiteral("a.txt"),      QStringLiteral("A.TXT"),     QStringLiteral(" lead.txt"),
            QStringLiteral("trail.txt "), QStringLiteral(".dot"),      QStringLiteral("end."),
            QString(251, u'n') + ".txt",  QStringLiteral("note.txt"),  QStringLiteral("note.lnk"),
            QStringLiteral("ro.txt"),     QStringLiteral("tofile.txt"), QStringLiteral("outfile.txt"),
            QStringLiteral("todir"),      QStringLiteral("outdir"),    QStringLiteral("sub")};
}

QString Stem(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

QString BaseName(const QString& devicePath)
{
    return devicePath.mid(devicePath.lastIndexOf(u'\\') + 1);
}

QByteArray HostRelative(QString devicePath)
{
    while (devicePath.endsWith(u'\\'))
        devicePath.chop(1);
    devicePath.replace(u'\\', u'/');
    return devicePath.mid(1).toUtf8();
}

template <typename T>
const T& Any(std::mt19937& random, const QList<T>& from)
{
    return from.at(std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random));
}

bool Chance(std::mt19937& random, int percent)
{
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
}

QList<std::optional<QString>> Picks()
{
    QList<std::optional<QString>> picks{std::nullopt, kWork, kWork + "\\sub", kOther};
    for (const QString& name : HardNames()) {
        picks += {kWork + '\\' + name, kWork + "\\sub\\" + name, kOther + '\\' + name,
                  kWork + '\\' + name.toUpper(), kWork + '\\' + Stem(name) + ".lnk",
                  kWork + "\\todir\\" + name};
    }
    for (int n = 0; n < 3; ++n)
        picks += {kWork + QStringLiteral("\\new%1.txt").arg(n), kOther + QStringLiteral("\\new%1").arg(n)};
    return picks;
}

QList<std::optional<QString>> Names()
{
    QList<std::optional<QString>> names{std::nullopt, QString(), QStringLiteral("new.txt"),
                                        QStringLiteral("NEW.TXT")};
    for (const QString& name : HardNames())
        names += {name, name.toUpper(), name + ' ', Stem(name) + ".lnk", Stem(name)};
    return names;
}

QByteArray RandomBytes(std::mt19937& random)
{
    QByteArray bytes(std::uniform_int_distribution<int>(0, 300)(random), '\0');
    for (char& byte : bytes)
        byte = char(std::uniform_int_distribution<int>(0, 255)(random));
    return bytes;
}

bool WriteHost(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The device: the hard names in the work folder, each there or not as the seed says.
bool BuildDevice(unsigned seed, const QString& root, const QString& outside)
{
    std::mt19937 random(seed ^ 0x5eedu);
    const QString work = root + '/' + QString::fromUtf8(kWorkHost);
    bool made = QDir().mkpath(work + "/sub") && QDir().mkpath(outside + "/d") &&
                WriteHost(outside + "/o.txt", RandomBytes(random)) &&
                WriteHost(outside + "/d/x.txt", RandomBytes(random)) &&
                WriteHost(work + "/sub/a.txt", RandomBytes(random)) &&
                WriteHost(work + "/sub/inner.txt", RandomBytes(random));
    for (const QString& name : HardNames()) {
        if (name == "sub" || !Chance(random, 80))
            continue;
        const QByteArray host = QFile::encodeName(work + '/' + name);
        if (name == "tofile.txt")
            made = made && ::symlink("a.txt", host.constData()) == 0;
        else if (name == "todir")
            made = made && ::symlink("sub", host.constData()) == 0;
        else if (name == "outfile.txt")
            made = made && ::symlink(QFile::encodeName(outside + "/o.txt").constData(), host.constData()) == 0;
        else if (name == "outdir")
            made = made && ::symlink(QFile::encodeName(outside + "/d").constData(), host.constData()) == 0;
        else if (name == "note.lnk")
            made = made && WriteHost(work + '/' + name, "41#\"\\My Documents\\My Music\\note.txt\"");
        else
            made = made && WriteHost(work + '/' + name, RandomBytes(random));
        if (name == "ro.txt")
            made = made && ::chmod(host.constData(), 0444) == 0;
    }
    return made;
}

bool Settled(const MainWindowRig& rig, const CMainDlg& window)
{
    return rig.threading.workersRunning == 0 && g_listingBusy == 0 && window.FileList().m_folderListed == 1;
}

bool WaitSettled(MainWindowRig& rig, const CMainDlg& window)
{
    for (int round = 0; round < 3; ++round) {
        if (!QTest::qWaitFor([&] { return Settled(rig, window); }, 10000))
            return false;
        QCoreApplication::processEvents();
    }
    return Settled(rig, window);
}

void Issue(CMainDlg& window, Action command)
{
    switch (command) {
    case Action::CopyFileTo: return window.OnCopyFileTo();
    case Action::MoveFileTo: return window.OnMoveFileTo();
    case Action::AddFileFrom: return window.OnAddFileFrom();
    case Action::MoveFileFrom: return window.OnMoveFileFrom();
    case Action::CutFile: return window.OnCutFile();
    case Action::CopyFile: return window.OnCopyFile();
    case Action::PasteFile: return window.OnPasteFile();
    case Action::PasteAsShortcut: return window.OnPasteAsShortcut();
    case Action::CreateShortcut: return window.OnCreateShortcut();
    case Action::DeleteItem: return window.OnDeleteItem();
    case Action::RenameItem: return window.OnRenameItem();
    }
}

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

// What one step did, read from the fakes once it settled.
struct StepTrace {
    Action command = Action::CopyFile;
    QString selected;  // the selected row's full path, or empty
    bool selectedIsFolder = false;
    QString clipName, clipPath;
    bool clipIsCut = false;
    QList<QString> picks;  // the answers the pickers gave, in order
    QList<QString> names;  // the answers the name dialogs gave
    QList<MessageRequest> boxes;
    QList<MessageAnswer> answers;  // the answers those boxes got
};

class StepJudge {
public:
    StepJudge(const QString& hostRoot, const StepTrace& trace, const DiskSnapshot& before)
        : m_root(QFile::encodeName(hostRoot)), m_trace(trace), m_before(before)
    {
        AllowNamed();
    }

    QString Judge(const DiskSnapshot& after) const;

private:
    void Allow(const QString& devicePath);
    void AllowNamed();
    bool Allowed(const QByteArray& path) const;
    // The source of a copy or move, host-relative and through links inside the root.
    QByteArray SourcePath() const;
    QByteArray Resolved(const QByteArray& path) const;

    QByteArray m_root;
    const StepTrace& m_trace;
    const DiskSnapshot& m_before;
    QSet<QByteArray> m_allowed;
};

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
        if (!m_before.contains(allowed) && path.toLower() == allowed.toLower())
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
            faults << "temporary file left: " + QString::fromUtf8(it.key());
    }
    for (const QByteArray& path : changed) {
        if (!Allowed(path))
            faults << "changed without being named: " + QString::fromUtf8(path) +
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
                              .arg(QString::fromUtf8(path)).arg(now->bytes.size()).arg(bytes.size())
                              .arg(QString::fromUtf8(source));
        }
        // A copy onto a file that held the same bytes changes nothing a snapshot sees.
        for (auto it = after.begin(); it != after.end() && !copied; ++it)
            copied = it.key() != source && it->kind == DiskEntry::Kind::File && it->bytes == bytes && Allowed(it.key());
        if (Moves(m_trace.command, m_trace.clipIsCut) && !after.contains(source) && !copied)
            faults << "the source went with no copy of its bytes left: " + QString::fromUtf8(source);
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

QString CommandName(Action command)
{
    static const char* const names[] = {"Copy File To", "Move File To",     "Add File From", "Move File From",
                                        "Cut File",     "Copy File",        "Paste File",    "Paste As Shortcut",
                                        "Create Shortcut", "Delete Item",   "Rename Item"};
    return QString::fromLatin1(names[int(command)]);
}

QString Quoted(const std::optional<QString>& answer)
{
    return answer ? '"' + *answer + '"' : QStringLiteral("cancel");
}

}  // namespace

QString Describe(const RunStep& step)
{
    QStringList parts{CommandName(step.command), step.rowName.isEmpty() ? QStringLiteral("row %1").arg(step.row)
                                                                        : QStringLiteral("on \"%1\" or row %2").arg(step.rowName).arg(step.row)};
    QStringList picks, names, answers;
    for (const auto& pick : step.picks)
        picks << Quoted(pick);
    for (const auto& name : step.names)
        names << Quoted(name);
    for (MessageAnswer answer : step.answers)
        answers << (answer == MessageAnswer::Yes ? "Yes" : answer == MessageAnswer::No ? "No" : "Ok");
    parts << "picks [" + picks.join(", ") + "]" << "names [" + names.join(", ") + "]"
          << "answers [" + answers.join(", ") + "]";
    return parts.join(", ");
}

QString Describe(const std::vector<RunStep>& steps)
{
    QStringList lines;
    for (size_t i = 0; i < steps.size(); ++i)
        lines << QStringLiteral("  %1. %2").arg(i + 1).arg(Describe(steps[i]));
    return lines.join('\n');
}

namespace RandomRun {

std::vector<RunStep> MakeSteps(unsigned seed, int count)
{
    std::mt19937 random(seed);
    const QList<std::optional<QString>> picks = Picks();
    const QList<std::optional<QString>> names = Names();
    const QStringList rowNames = HardNames() + QStringList{"new0.txt", "new.txt", "a.lnk", "tofile.lnk"};
    std::vector<RunStep> steps;
    for (int i = 0; i < count; ++i) {
        RunStep step;
        step.command = Action(std::uniform_int_distribution<int>(0, int(Action::RenameItem))(random));
        step.row = Chance(random, 5) ? -1 : std::uniform_int_distribution<int>(0, 99)(random);
        if (Chance(random, 80))
            step.rowName = Any(random, rowNames);
        for (int n = 0; n < 3; ++n) {
            step.picks.append(Any(random, picks));
            step.names.append(Any(random, names));
        }
        for (int n = 0; n < 4; ++n)
            step.answers.append(Chance(random, 70) ? MessageAnswer::Yes : MessageAnswer::No);
        steps.push_back(step);
    }
    return steps;
}

RunOutcome Run(unsigned seed, const std::vector<RunStep>& steps)
{
    RunOutcome outcome;
    MainWindowRig rig;
    QTemporaryDir outsideDir;
    const bool stocked = rig.IsReady() && rig.MakeStockFolders();
    const Expected<QString> work = stocked ? rig.Root()->HostPath(kWork) : Expected<QString>(QString());
    const QString root = work ? work.value().chopped(qMin(work.value().size(), kWorkHost.size() + 1)) : QString();
    if (root.isEmpty() || !outsideDir.isValid() || !BuildDevice(seed, root, outsideDir.path())) {
        outcome.failure = QStringLiteral("the device could not be built");
        return outcome;
    }
    const QByteArray outside = QFile::encodeName(outsideDir.path());
    const DiskSnapshot outsideBefore = TakeSnapshot(outside);
    auto window = WindowSteps::Open(rig);
    window->OnHideFolders();
    if (!WindowSteps::Choose(*window, QStringLiteral("My Music")) || !WaitSettled(rig, *window)) {
        QStringList entries;
        for (int i = 0; i < window->FolderBox().count(); ++i)
            entries << window->FolderBox().itemText(i);
        outcome.failure = "the work folder was never listed; the folder box holds " + entries.join(", ");
        return outcome;
    }
    CFileListCtrl& list = window->FileList();
    for (const RunStep& step : steps) {
        const DiskSnapshot before = TakeSnapshot(QFile::encodeName(root));
        const int rows = list.GetItemCount();
        const int named = int(WindowSteps::Column(list, 0).indexOf(step.rowName));
        if (!step.rowName.isEmpty() && named >= 0)
            list.setCurrentIndex(list.model()->index(named, 0));
        else if (step.row >= 0 && rows > 0)
            list.setCurrentIndex(list.model()->index(step.row % rows, 0));
        else
            list.clearSelection();
        StepTrace trace;
        trace.command = step.command;
        if (const std::optional<SelectedRow> row = window->SelectedItem()) {
            trace.selected = row->fullPath;
            trace.selectedIsFolder = row->isFolder;
        }
        rig.filePicker.script = step.picks;
        rig.filePicker.asked.clear();
        rig.namePrompt.script = step.names;
        rig.namePrompt.asked.clear();
        rig.messageBox.script = step.answers;
        rig.messageBox.shown.clear();
        Issue(*window, step.command);
        const bool settled = WaitSettled(rig, *window);
        trace.clipName = list.m_clipName;
        trace.clipPath = list.m_clipPath;
        trace.clipIsCut = list.m_clipIsCut != 0;
        for (qsizetype n = 0; n < rig.filePicker.asked.size() && n < step.picks.size(); ++n) {
            if (step.picks.at(n))
                trace.picks << *step.picks.at(n);
        }
        for (qsizetype n = 0; n < rig.namePrompt.asked.size() && n < step.names.size(); ++n) {
            if (step.names.at(n))
                trace.names << *step.names.at(n);
        }
        trace.boxes = rig.messageBox.shown;
        for (qsizetype n = 0; n < trace.boxes.size(); ++n)
            trace.answers << (n < step.answers.size() ? step.answers.at(n) : MessageAnswer::No);
        ++outcome.stepsRun;
        const DiskSnapshot after = TakeSnapshot(QFile::encodeName(root));
        if (qEnvironmentVariableIsSet("KORVEL_RUN_VERBOSE")) {
            QStringList changed;
            for (const QByteArray& path : ChangedPaths(before, after))
                changed << QStringLiteral("%1 (%2 -> %3 bytes)")
                               .arg(QString::fromUtf8(path))
                               .arg(before.contains(path) ? QString::number(before.value(path).bytes.size()) : "none")
                               .arg(after.contains(path) ? QString::number(after.value(path).bytes.size()) : "none");
            qInfo().noquote() << "step" << Describe(step) << "| on" << trace.selected << "| boxes"
                              << trace.boxes.size() << "| changed" << changed.join(", ");
        }
        QString fault = settled ? StepJudge(root, trace, before).Judge(after) : QStringLiteral("the window never settled");
        if (!ChangedPaths(outsideBefore, TakeSnapshot(outside)).isEmpty())
            fault += QStringLiteral("; something outside the root changed");
        if (!fault.isEmpty()) {
            outcome.failure = fault;
            outcome.failedStep = outcome.stepsRun - 1;
            break;
        }
    }
    return outcome;
}

std::vector<RunStep> Shrink(unsigned seed, std::vector<RunStep> steps)
{
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (size_t i = 0; i < steps.size() && steps.size() > 1; ++i) {
            std::vector<RunStep> fewer = steps;
            fewer.erase(fewer.begin() + qsizetype(i));
            const RunOutcome outcome = Run(seed, fewer);
            if (!outcome.failure.isEmpty()) {
                fewer.resize(size_t(outcome.failedStep + 1));
                steps = fewer;
                dropped = true;
                --i;
            }
        }
    }
    return steps;
}

}  // namespace RandomRun
