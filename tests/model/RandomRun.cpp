// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomRun.h"

#include "CutJudge.h"
#include "DiskSnapshot.h"
#include "HardDevice.h"
#include "MainWindowRig.h"
#include "RivalJudge.h"
#include "RivalProcess.h"
#include "RivalTargets.h"
#include "RunNames.h"
#include "StepJudge.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/menus/CommandTable.h"
#include "ui/menus/Mnemonic.h"
#include "ui/window/CMainDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>

using namespace RunNames;

namespace {

// The file commands a run draws from. A seed draws a position in this list, so its order
// fixes the steps of every seed: add new commands at the end.
constexpr std::array kDrawnCommands{
    Command::CopyFileTo,     Command::MoveFileTo,  Command::AddFileFrom,     Command::MoveFileFrom,
    Command::CutFile,        Command::CopyFile,    Command::PasteFile,       Command::PasteAsShortcut,
    Command::CreateShortcut, Command::DeleteItem,  Command::RenameItem,      Command::RenameFolder,
    Command::DeleteFolder,   Command::CreateFolder,
};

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

void Issue(CMainDlg& window, Command command)
{
    (window.*kCommandHandlers[static_cast<std::size_t>(command)].run)();
}

// Selects the step's row, scripts the person's answers, issues the command and waits for the
// window to settle; what the step did is read from the fakes. beforeIssue sees the selection
// and the clipboard and may hold the step back.
StepTrace PlayStep(MainWindowRig& rig, CMainDlg& window, const RunStep& step, bool& settled,
                   const std::function<bool(const StepTrace&)>& beforeIssue)
{
    CFileListCtrl& list = window.FileList();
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
    if (const std::optional<SelectedRow> row = window.SelectedItem()) {
        trace.selected = row->fullPath;
        trace.selectedIsFolder = row->isFolder;
    }
    rig.filePicker.script = step.picks;
    rig.filePicker.asked.clear();
    rig.namePrompt.script = step.names;
    rig.namePrompt.asked.clear();
    rig.messageBox.script = step.answers;
    rig.messageBox.shown.clear();
    trace.clipPath = list.m_clipPath;
    if (!beforeIssue(trace)) {
        settled = false;
        return trace;
    }
    Issue(window, step.command);
    settled = WaitSettled(rig, window);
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
    return trace;
}

bool ArmDisk(FaultFsMount& mount, const RunStep& step)
{
    if (step.failedCall && !mount.FailNth(step.failedCall->call, step.failedCall->nth, step.failedCall->error))
        return false;
    return step.cutAtCall <= 0 || mount.CutAtCall(step.cutAtCall);
}

void ReportStep(const RunStep& step, const StepTrace& trace, const DiskSnapshot& before, const DiskSnapshot& after,
                const std::optional<RivalReport>& rival)
{
    QStringList changed;
    for (const QByteArray& path : ChangedPaths(before, after))
        changed << QStringLiteral("%1 (%2 -> %3 bytes)")
                       .arg(Shown(path))
                       .arg(before.contains(path) ? QString::number(before.value(path).bytes.size()) : "none")
                       .arg(after.contains(path) ? QString::number(after.value(path).bytes.size()) : "none");
    QStringList boxes;
    for (const MessageRequest& box : trace.boxes)
        boxes << '"' + box.text + '"';
    qInfo().noquote() << "step" << Describe(step) << "| on" << trace.selected << "| boxes" << boxes.join(", ")
                      << "| changed" << changed.join(", ") << "| rival" << (rival ? Describe(*rival) : QString());
}

// The command's menu text as a person reads it, without the dots of a command that asks more.
QString CommandName(Command command)
{
    const CommandRow& row = RowOf(command);
    QString name = WithoutMnemonic(QString::fromLatin1(row.bar.id != 0 ? row.bar.label : row.context.label));
    name.remove(QStringLiteral(" ..."));
    return name;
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
    if (step.failedCall)
        parts << QStringLiteral("%1 call %2 fails with %3")
                     .arg(QString::fromLatin1(FaultFsMount::CallName(step.failedCall->call)))
                     .arg(step.failedCall->nth)
                     .arg(QString::fromLatin1(strerrorname_np(step.failedCall->error)));
    if (step.cutAtCall > 0)
        parts << QStringLiteral("the power goes at call %1").arg(step.cutAtCall);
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
    const QStringList rowNames = RowNames();
    std::vector<RunStep> steps;
    for (int i = 0; i < count; ++i) {
        RunStep step;
        step.command = kDrawnCommands[std::uniform_int_distribution<int>(0, int(kDrawnCommands.size()) - 1)(random)];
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

RunOutcome Run(unsigned seed, const std::vector<RunStep>& steps, RunDisk disk, RunRival withRival)
{
    RunOutcome outcome;
    std::unique_ptr<FaultFsMount> mount;
    if (disk == RunDisk::Failing) {
        mount = std::make_unique<FaultFsMount>();
        if (!mount->IsMounted()) {
            outcome.failure = "the failing disk could not be mounted: " + mount->Problem();
            return outcome;
        }
    }
    const auto rig = mount ? std::make_unique<MainWindowRig>(mount->MountPoint()) : std::make_unique<MainWindowRig>();
    QTemporaryDir outsideDir;
    const bool stocked = rig->IsReady() && rig->MakeStockFolders();
    const QString root = stocked ? rig->HostRoot() : QString();
    if (root.isEmpty() || !outsideDir.isValid() || !BuildHardDevice(seed, root, outsideDir.path()) ||
        (mount && !mount->SyncAll())) {
        outcome.failure = QStringLiteral("the device could not be built");
        return outcome;
    }
    std::unique_ptr<RivalProcess> rival;
    if (withRival == RunRival::On) {
        rival = std::make_unique<RivalProcess>(root, seed);
        if (!rival->IsRunning()) {
            outcome.failure = rival->Problem();
            return outcome;
        }
    }
    const QByteArray outside = QFile::encodeName(outsideDir.path());
    const DiskSnapshot outsideBefore = TakeSnapshot(outside);
    auto window = WindowSteps::Open(*rig);
    window->OnHideFolders();
    if (!WindowSteps::Choose(*window, QStringLiteral("My Music")) || !WaitSettled(*rig, *window)) {
        QStringList entries;
        for (int i = 0; i < window->FolderBox().count(); ++i)
            entries << window->FolderBox().itemText(i);
        outcome.failure = "the work folder was never listed; the folder box holds " + entries.join(", ");
        return outcome;
    }
    for (const RunStep& step : steps) {
        // A cut is judged against a start that was all on the medium.
        if (mount && step.cutAtCall > 0 && !mount->SyncAll()) {
            outcome.failure = mount->Problem();
            break;
        }
        const DiskSnapshot before = TakeSnapshot(QFile::encodeName(root));
        const int firedBefore = mount ? mount->FaultsFired() : 0;
        if (mount && !ArmDisk(*mount, step)) {
            outcome.failure = mount->Problem();
            break;
        }
        bool settled = false;
        bool rivalStarted = true;
        const auto startRival = [&](const StepTrace& chosen) {
            rivalStarted = !rival || rival->Begin(outcome.stepsRun, RivalTargets(QFile::encodeName(root), step,
                                                                                chosen.selected, chosen.clipPath, before));
            return rivalStarted;
        };
        StepTrace trace = PlayStep(*rig, *window, step, settled, startRival);
        ++outcome.stepsRun;
        std::optional<RivalReport> rivalDid;
        if (rival && (!rivalStarted || !(rivalDid = rival->End()))) {
            outcome.failure = rival->Problem();
            outcome.failedStep = outcome.stepsRun - 1;
            break;
        }
        if (rivalDid) {
            for (auto it = rivalDid->done.begin(); it != rivalDid->done.end(); ++it)
                outcome.rivalActions[it.key()] += it.value();
        }
        const bool powerWent = mount && step.cutAtCall > 0 && mount->PowerWentOut();
        if (mount && !powerWent) {
            if (mount->FaultsFired() > firedBefore && step.failedCall) {
                trace.failedCall = step.failedCall->call;
                ++outcome.callsFailed;
            }
            mount->ClearFaults();
        }
        std::optional<DiskSnapshot> after;
        if (!powerWent)
            after = TakeSnapshot(QFile::encodeName(root));
        if (after && qEnvironmentVariableIsSet("KORVEL_RUN_VERBOSE"))
            ReportStep(step, trace, before, *after, rivalDid);
        // The judge follows links inside the root, so it is made while the disk answers.
        std::optional<StepJudge> judge;
        if (after)
            judge.emplace(root, trace, before);
        // Where the rival changed nothing, the step's own rules hold in full.
        const bool rivalActed = rivalDid && (rivalDid->Actions() > 0 || !rivalDid->problems.isEmpty());
        QString fault = !settled  ? QStringLiteral("the window never settled")
                        : !judge  ? QString()
                        : rivalActed ? JudgeWithRival(*judge, before, *after, *rivalDid)
                                     : judge->Judge(*after);
        // The rival's moments cannot be replayed; what it did can be told.
        if (!fault.isEmpty() && rivalActed)
            fault += QStringLiteral("\n  on %1, %2 boxes (%3 answered Yes), while the rival did: %4")
                         .arg(trace.selected.isEmpty() ? QStringLiteral("no row") : trace.selected)
                         .arg(trace.boxes.size())
                         .arg(trace.answers.count(MessageAnswer::Yes))
                         .arg(Describe(*rivalDid));
        if (step.cutAtCall > 0) {
            if (!mount->MountAfterCut()) {
                outcome.failure = mount->Problem();
                break;
            }
            ++outcome.powerCuts;
            if (!judge)
                judge.emplace(root, trace, before);
            const QString lost = JudgeCut(*judge, trace, before, after ? &*after : nullptr,
                                          TakeSnapshot(QFile::encodeName(root)));
            if (!lost.isEmpty())
                fault += (fault.isEmpty() ? "" : "; ") + lost;
        }
        if (!ChangedPaths(outsideBefore, TakeSnapshot(outside)).isEmpty())
            fault += QStringLiteral("; something outside the root changed");
        if (!fault.isEmpty()) {
            outcome.failure = fault;
            outcome.failedStep = outcome.stepsRun - 1;
            break;
        }
        // The window's disk went with the power.
        if (step.cutAtCall > 0)
            break;
    }
    return outcome;
}

std::vector<RunStep> Shrink(unsigned seed, std::vector<RunStep> steps, RunDisk disk, RunRival rival)
{
    const int tries = rival == RunRival::On ? 2 : 1;
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (size_t i = 0; i < steps.size() && steps.size() > 1; ++i) {
            std::vector<RunStep> fewer = steps;
            fewer.erase(fewer.begin() + qsizetype(i));
            RunOutcome outcome;
            for (int attempt = 0; attempt < tries && outcome.failure.isEmpty(); ++attempt)
                outcome = Run(seed, fewer, disk, rival);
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
