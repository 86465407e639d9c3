// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeMessageBox.h"
#include "support/OperationFakes.h"
#include "FaultFsMount.h"
#include "base/OperationOutcome.h"
#include "fileops/DeleteItem.h"
#include "fileops/RemoveFileConfirmed.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using DeviceStep = std::function<bool(IFileSystem&)>;

// What one name holds: a file's bytes, a link's target, a folder, or a program's temporary
// file under the hidden name of its own that a cut may leave: no real name.
struct Entry {
    char type = 0;  // 'f', 'l', 'd' or 't'; 0 for nothing
    QByteArray bytes;
    friend bool operator==(const Entry&, const Entry&) = default;
};
using Tree = QMap<QString, Entry>;

QString Shown(const Entry& entry)
{
    switch (entry.type) {
    case 'f': return QStringLiteral("a file of %1 bytes \"%2\"").arg(entry.bytes.size()).arg(QString::fromUtf8(entry.bytes.left(12)));
    case 'l': return QStringLiteral("a link to %1").arg(QString::fromUtf8(entry.bytes));
    case 'd': return QStringLiteral("a folder");
    case 't': return QStringLiteral("a temporary file");
    }
    return QStringLiteral("nothing");
}

// A file's bytes, made long with a leading '*' so that a copy takes several calls; each file
// of a shape has bytes of its own, which tell it apart wherever it ends up.
QByteArray ContentOf(const QString& text)
{
    return text.startsWith(u'*') ? text.mid(1).toUtf8().repeated(40000) : text.toUtf8();
}

bool EmptyFolder(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::all_of(entries.begin(), entries.end(), [](const QFileInfo& entry) {
        return entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                   : QFile::remove(entry.filePath());
    });
}

// Lays out a shape ("Dir/; Dir/a.txt=text; Dir/ro.txt=text@444; Dir/ln->a.txt") in a
// folder, in place of what it held; the folder itself stays, the file system has it open.
bool Shape(const QString& folder, const QString& shape)
{
    if (!EmptyFolder(folder))
        return false;
    for (QString item : shape.split(u';', Qt::SkipEmptyParts)) {
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        const QString path = folder + u'/' + item.section(u'=', 0, 0).section(QStringLiteral("->"), 0, 0);
        if (item.endsWith(u'/')) {
            if (!QDir().mkpath(path))
                return false;
        } else if (item.contains(QStringLiteral("->"))) {
            if (::symlink(item.section(QStringLiteral("->"), 1).toUtf8().constData(), QFile::encodeName(path).constData()) != 0)
                return false;
        } else {
            const QString value = item.section(u'=', 1);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(ContentOf(value.section(u'@', 0, 0))) < 0)
                return false;
            file.close();
            if (value.contains(u'@') && ::chmod(QFile::encodeName(path).constData(), value.section(u'@', 1).toUInt(nullptr, 8)) != 0)
                return false;
        }
    }
    return true;
}

// Every name under the folder and what it holds.
void Snapshot(const QString& folder, const QString& relative, Tree& tree)
{
    for (const QFileInfo& info :
         QDir(folder + relative).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString name = relative + info.fileName();
        if (info.fileName().startsWith(QStringLiteral(".korvel-partial-"))) {
            tree[name] = {'t', {}};
        } else if (info.isSymLink()) {
            char target[4096];
            const ssize_t n = ::readlink(QFile::encodeName(info.filePath()).constData(), target, sizeof target);
            tree[name] = {'l', QByteArray(target, int(std::max<ssize_t>(n, 0)))};
        } else if (info.isDir()) {
            tree[name] = {'d', {}};
            Snapshot(folder, name + u'/', tree);
        } else {
            QFile file(info.filePath());
            tree[name] = {'f', file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>")};
        }
    }
}

Tree Snapshot(const QString& folder)
{
    Tree tree;
    Snapshot(folder + u'/', QString(), tree);
    return tree;
}

QMap<QByteArray, int> NamesOfEachFile(const Tree& tree)
{
    QMap<QByteArray, int> names;
    for (const Entry& entry : tree) {
        if (entry.type == 'f' && !entry.bytes.isEmpty())
            ++names[entry.bytes];
    }
    return names;
}

// What a cut in the middle of a step must never leave, the state before the step and the one
// it makes being old and made: a name holding anything but its old or its made state, or a
// name that is in neither; a name the step leaves alone, changed; a file the step keeps,
// lost; a file under more names than in either state (under both its names, for a move
// between folders, when bothNames).
QStringList Broken(const Tree& old, const Tree& made, const Tree& seen, bool bothNames)
{
    QStringList broken;
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        if (it.value().type == 't')
            continue;
        if (!old.contains(it.key()) && !made.contains(it.key()))
            broken << it.key() + QStringLiteral(" is new: ") + Shown(it.value());
        else if (old.value(it.key()) != it.value() && made.value(it.key()) != it.value())
            broken << it.key() + QStringLiteral(" holds neither its old nor its new state but ") + Shown(it.value());
    }
    for (auto it = old.begin(); it != old.end(); ++it) {
        if (made.value(it.key()) == it.value() && seen.value(it.key()) != it.value())
            broken << it.key() + QStringLiteral(", which the step leaves alone, holds ") + Shown(seen.value(it.key()));
    }
    const QMap<QByteArray, int> oldNames = NamesOfEachFile(old), madeNames = NamesOfEachFile(made),
                                seenNames = NamesOfEachFile(seen);
    for (auto it = oldNames.begin(); it != oldNames.end(); ++it) {
        if (madeNames.contains(it.key()) && !seenNames.contains(it.key()))
            broken << QStringLiteral("the file \"%1\" is lost").arg(QString::fromUtf8(it.key().left(12)));
    }
    for (auto it = seenNames.begin(); it != seenNames.end(); ++it) {
        const int before = oldNames.value(it.key()), after = madeNames.value(it.key());
        if (it.value() > (bothNames ? before + after : std::max(before, after)))
            broken << QStringLiteral("the file \"%1\" has %2 names").arg(QString::fromUtf8(it.key().left(12))).arg(it.value());
    }
    return broken;
}

QStringList PromisesBroken(const Tree& made, const Tree& seen, const QStringList& promised)
{
    QStringList broken;
    for (const QString& name : promised) {
        if (seen.value(name) != made.value(name))
            broken << name + QStringLiteral(" was to hold ") + Shown(made.value(name)) + QStringLiteral(" but holds ")
                          + Shown(seen.value(name));
    }
    return broken;
}

CopyRequest Request(IfExists ifExists, Durability durability, CopyPurpose purpose = CopyPurpose::Copy)
{
    CopyRequest request;
    request.ifExists = ifExists;
    request.durability = durability;
    request.purpose = purpose;
    return request;
}

DeviceStep Copy(const QString& from, const QString& to, const CopyRequest& request)
{
    return [=](IFileSystem& fs) { return bool(fs.CopyFile(from, to, request)); };
}

DeviceStep Move(const QString& from, const QString& to, IfExists ifExists = IfExists::Fail)
{
    return Copy(from, to, Request(ifExists, Durability::Cached, CopyPurpose::Move));
}

// A person who answers yes to every question.
FakeMessageBox SayingYes()
{
    FakeMessageBox box;
    box.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    return box;
}

// Runs the step through the device's file system on the mount; whether it said it was done.
bool RunOnMount(FaultFsMount& disk, const DeviceStep& step, bool& done)
{
    auto root = DeviceRoot::Open(disk.MountPoint());
    if (!root)
        return false;
    LinuxFileSystem fs(root.value());
    done = step(fs);
    return true;
}

constexpr int kMostCalls = 400;

}  // namespace

Q_DECLARE_METATYPE(DeviceStep)

// Each device step against a power cut at each of its calls in turn: whatever the cut leaves
// is the old state or the new one, name by name, with nothing lost; and what a step that
// said it was done promised is there after a cut.
class TestPowerCutSteps : public QObject {
    Q_OBJECT

private slots:
    void cutAtEveryCall_data();
    void cutAtEveryCall();
};

void TestPowerCutSteps::cutAtEveryCall_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<DeviceStep>("step");
    QTest::addColumn<QStringList>("promised");  // names whose new state a step that is done keeps
    QTest::addColumn<bool>("bothNames");

    const QString base = "Src/; Src/a.jpg=*alpha; Dst/; Docs/; Docs/a.txt=apple; Docs/Sub/; Docs/Sub/x.txt=xylophone; ";
    const auto row = [&](const char* name, const QString& extra, const DeviceStep& step, const QStringList& promised,
                         bool bothNames = false) {
        QTest::newRow(name) << base + extra << step << promised << bothNames;
    };

    row("copy, new, cached", "", Copy("\\Src\\a.jpg", "\\Dst\\a.jpg", Request(IfExists::Fail, Durability::Cached)), {});
    row("copy, new, on the medium", "", Copy("\\Src\\a.jpg", "\\Dst\\a.jpg", Request(IfExists::Fail, Durability::OnMedium)),
        {"Dst/a.jpg"});
    row("copy, replacing", "Dst/a.jpg=*beta", Copy("\\Src\\a.jpg", "\\Dst\\a.jpg", Request(IfExists::Replace, Durability::Cached)),
        {"Dst/a.jpg"});
    row("move to another folder", "", Move("\\Src\\a.jpg", "\\Dst\\a.jpg"), {"Src/a.jpg", "Dst/a.jpg"}, true);
    row("move, replacing", "Dst/a.jpg=*beta", Move("\\Src\\a.jpg", "\\Dst\\a.jpg", IfExists::Replace),
        {"Src/a.jpg", "Dst/a.jpg"}, true);
    row("move within a folder", "", Move("\\Src\\a.jpg", "\\Src\\b.jpg"), {"Src/a.jpg", "Src/b.jpg"});
    row("move of a read-only file, then its delete", "Src/ro.jpg=*gamma@444",
        [](IFileSystem& fs) {
            const auto copied = fs.CopyFile("\\Src\\ro.jpg", "\\Dst\\ro.jpg", Request(IfExists::Fail, Durability::Cached, CopyPurpose::Move));
            FakeMessageBox yes = SayingYes();
            if (!copied)
                return false;
            const auto removed = RemoveFileConfirmed(fs, yes, "\\Src\\ro.jpg", copied.value());
            return removed && removed.value() == RemoveResult::Deleted;
        },
        {"Dst/ro.jpg"}, true);
    row("move of a symbolic link", "Src/ln.jpg->a.jpg", Move("\\Src\\ln.jpg", "\\Dst\\ln.jpg"), {"Dst/ln.jpg"}, true);
    row("rename of a file", "", [](IFileSystem& fs) { return bool(fs.RenameFile("\\Docs\\a.txt", "\\Docs\\b.txt")); },
        {"Docs/a.txt", "Docs/b.txt"});
    row("rename of a file, letter case only", "",
        [](IFileSystem& fs) { return bool(fs.RenameFile("\\Docs\\a.txt", "\\Docs\\A.txt")); },
        {"Docs/a.txt", "Docs/A.txt"});
    row("rename of a folder", "", [](IFileSystem& fs) { return bool(fs.MoveFolder("\\Docs\\Sub", "\\Docs\\Other")); },
        {"Docs/Sub", "Docs/Other/x.txt"});
    row("rename of a folder, letter case only", "",
        [](IFileSystem& fs) { return bool(fs.MoveFolder("\\Docs\\Sub", "\\Docs\\SUB")); },
        {"Docs/Sub", "Docs/SUB/x.txt"});
    row("delete of a file", "",
        [](IFileSystem& fs) {
            OperationFakes fakes;
            fakes.messageBox = SayingYes();
            return DeleteFileItem(fakes.Context(fs), "\\Docs\\a.txt", "a.txt").next == NextStep::ListAgain;
        },
        {});
    row("delete of a tree", "Docs/Tree/; Docs/Tree/one.txt=one; Docs/Tree/Deep/; Docs/Tree/Deep/two.txt=two; Docs/Tree/ln->one.txt",
        [](IFileSystem& fs) {
            OperationFakes fakes;
            fakes.messageBox = SayingYes();
            return DeleteFolderItem(fakes.Context(fs), "\\Docs\\Tree", "Tree").next == NextStep::ListAgainThenRefreshAll;
        },
        {});
    row("create folder", "", [](IFileSystem& fs) { return bool(fs.CreateFolder("\\Docs\\New")); }, {"Docs/New"});
    row("create folder, then a move into it", "",
        [](IFileSystem& fs) {
            return fs.CreateFolder("\\Docs\\New")
                   && fs.CopyFile("\\Docs\\a.txt", "\\Docs\\New\\a.txt", Request(IfExists::Fail, Durability::Cached, CopyPurpose::Move));
        },
        {"Docs/a.txt", "Docs/New/a.txt"}, true);
    const QString target = QStringLiteral("\"\\Docs\\a.txt\"");
    row("create shortcut", "", [=](IFileSystem& fs) { return bool(fs.CreateShortcut("\\Docs\\a.lnk", target, IfExists::Fail)); },
        {"Docs/a.lnk"});
    row("create shortcut, replacing", "Docs/a.lnk=old shortcut",
        [=](IFileSystem& fs) { return bool(fs.CreateShortcut("\\Docs\\a.lnk", target, IfExists::Replace)); }, {"Docs/a.lnk"});
}

void TestPowerCutSteps::cutAtEveryCall()
{
    QFETCH(QString, shape);
    QFETCH(DeviceStep, step);
    QFETCH(QStringList, promised);
    QFETCH(bool, bothNames);
    FaultFsMount disk;
    if (!disk.IsMounted())
        QSKIP(qPrintable(disk.Problem()));

    // Once whole, with the power cut after it: the state it makes, and what it promised.
    bool done = false;
    QVERIFY2(Shape(disk.BackingFolder(), shape) && disk.SyncAll(), qPrintable(disk.Problem()));
    const Tree old = Snapshot(disk.BackingFolder());
    QVERIFY2(RunOnMount(disk, step, done), qPrintable(disk.Problem()));
    QVERIFY2(done, "the step failed with the power on");
    const Tree made = Snapshot(disk.BackingFolder());
    for (auto it = made.begin(); it != made.end(); ++it)
        QVERIFY2(it.value().type != 't', qPrintable("the step left its temporary file " + it.key()));
    for (const QString& name : promised)
        QVERIFY2(made.value(name) != old.value(name), qPrintable(name + " is not changed by the step"));
    QVERIFY2(disk.CutPower(), qPrintable(disk.Problem()));
    const Tree kept = Snapshot(disk.BackingFolder());
    const QStringList afterDone = Broken(old, made, kept, bothNames);
    QVERIFY2(afterDone.isEmpty(), qPrintable(afterDone.join(QStringLiteral("; "))));
    const QStringList notKept = PromisesBroken(made, kept, promised);
    QVERIFY2(notKept.isEmpty(), qPrintable(notKept.join(QStringLiteral("; "))));

    for (int call = 1;; ++call) {
        QVERIFY2(call <= kMostCalls, "the step makes more calls than are cut here");
        // Each from the same durable tree.
        done = false;
        QVERIFY2(Shape(disk.BackingFolder(), shape) && disk.SyncAll(), qPrintable(disk.Problem()));
        QVERIFY2(RunOnMount(disk, [&](IFileSystem& fs) { return disk.CutAtCall(call) && step(fs); }, done),
                 qPrintable(disk.Problem()));
        const bool cut = disk.PowerWentOut();
        QVERIFY2(disk.MountAfterCut(), qPrintable(disk.Problem()));
        const Tree seen = Snapshot(disk.BackingFolder());
        QStringList broken = Broken(old, made, seen, bothNames);
        // A failure the step passed over may have been the cut: what it said was done is kept.
        if (done && cut)
            broken += PromisesBroken(made, seen, promised);
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QStringLiteral("cut at call %1: ").arg(call) + broken.join(QStringLiteral("; "))));
        if (!cut) {
            QVERIFY2(done, qPrintable(QStringLiteral("with the cut armed at call %1 the step failed").arg(call)));
            break;
        }
    }
}

QTEST_GUILESS_MAIN(TestPowerCutSteps)
#include "tst_powercutsteps.moc"
