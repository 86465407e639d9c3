// SPDX-License-Identifier: GPL-3.0-or-later
#include "FsOpRunner.h"
#include "support/ErrorKindNames.h"
#include "support/TempDevice.h"

#include <QTest>

#include <sys/stat.h>

namespace {

struct timespec ModificationTime(const QString& hostPath)
{
    struct stat st {};
    ::lstat(QFile::encodeName(hostPath).constData(), &st);
    return st.st_mtim;
}

}  // namespace

// Delete, attributes, rename and folder move, folder creation and removal, shortcuts.
class TestDeviceChanges : public QObject {
    Q_OBJECT

private slots:
    void init();
    void deletes_data();
    void deletes();
    void deleteRemovesALinkNotItsTarget();
    void writesToCaseTwinsOnlyByExactName();
    void setsAttributesKeepingTimes();
    void renames_data();
    void renames();
    void renamesWithoutKernelNoReplace_data();
    void renamesWithoutKernelNoReplace();
    void hostRenameNeverReplaces_data();
    void hostRenameNeverReplaces();
    void createsFolders_data();
    void createsFolders();
    void removesFolders_data();
    void removesFolders();
    void writesAndReadsShortcuts();
    void shortcutRefusals_data();
    void shortcutRefusals();

private:
    std::unique_ptr<TempDevice> m_device;
};

void TestDeviceChanges::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Docs/Sub"));
    QVERIFY(d.MakeFolder("Docs/Empty"));
    QVERIFY(d.MakeFolder("Docs/Full/Inner"));
    QVERIFY(d.MakeFile("Docs/Full/f.txt", "f"));
    QVERIFY(d.MakeFile("Docs/a.txt", "a"));
    QVERIFY(d.MakeFile("Docs/b.txt", "b"));
    QVERIFY(d.MakeFile("Docs/locked.txt", "locked"));
    QVERIFY(d.SetMode("Docs/locked.txt", 0444));
    QVERIFY(d.MakeHardLink("Docs/a.txt", "Docs/twin.txt"));
    QVERIFY(d.MakeLink("Docs/SubLink", "Sub"));
    QVERIFY(d.MakeLink("Docs/outside", "/etc/hostname"));
    QVERIFY(d.MakeFifo("Docs/pipe"));
}

void TestDeviceChanges::deletes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("hostName");

    QTest::newRow("file") << "\\Docs\\a.txt" << true << ErrorKind::Io << "a.txt";
    QTest::newRow("file, its folder in other case") << "\\DOCS\\a.txt" << true << ErrorKind::Io << "a.txt";
    // Spelled otherwise, on a host that keeps case, it could be its case twin: a row's file
    // that went meanwhile is not found.
    QTest::newRow("file, in other case") << "\\Docs\\A.TXT" << false << ErrorKind::NotFound << "a.txt";
    QTest::newRow("FIFO, never opened") << "\\Docs\\pipe" << true << ErrorKind::Io << "pipe";
    QTest::newRow("read-only file, as root") << "\\Docs\\locked.txt" << false << ErrorKind::ReadOnly << "locked.txt";
    QTest::newRow("folder") << "\\Docs\\Empty" << false << ErrorKind::NotAFile << "Empty";
    QTest::newRow("missing") << "\\Docs\\none.txt" << false << ErrorKind::NotFound << "";
    QTest::newRow("root") << "\\" << false << ErrorKind::BadName << "";
    QTest::newRow("dot-dot") << "\\Docs\\..\\Docs\\a.txt" << false << ErrorKind::BadName << "a.txt";
}

void TestDeviceChanges::deletes()
{
    QFETCH(QString, path);
    QFETCH(bool, deleted);
    QFETCH(QString, hostName);
    const Status status = m_device->Fs().DeleteFile(path, std::nullopt);
    QCOMPARE(status.ok(), deleted);
    if (!deleted)
        QTEST(status.error().kind, "kind");
    if (!hostName.isEmpty())
        QCOMPARE(m_device->Exists("Docs/" + hostName), !deleted);
}

void TestDeviceChanges::deleteRemovesALinkNotItsTarget()
{
    TempDevice& d = *m_device;
    QVERIFY(d.Fs().DeleteFile("\\Docs\\outside", std::nullopt));
    QVERIFY(!d.Exists("Docs/outside"));
    QVERIFY(QFileInfo::exists("/etc/hostname"));
    // A link listed as a folder goes as a link too, its target and content kept.
    QVERIFY(d.MakeFile("Docs/Sub/kept.txt", "k"));
    QVERIFY(d.Fs().RemoveFolder("\\Docs\\sublink\\"));
    QVERIFY(!d.Exists("Docs/SubLink"));
    QCOMPARE(d.Content("Docs/Sub/kept.txt"), QByteArray("k"));
}

void TestDeviceChanges::writesToCaseTwinsOnlyByExactName()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("Docs/x.txt", "lower"));
    QVERIFY(d.MakeFile("Docs/X.TXT", "upper"));
    QCOMPARE(d.Fs().DeleteFile("\\Docs\\X.txt", std::nullopt).error().kind, ErrorKind::Ambiguous);
    QCOMPARE(d.Fs().CopyFile("\\Docs\\a.txt", "\\Docs\\x.TXT", IfExists::Replace).error().kind, ErrorKind::Ambiguous);
    QCOMPARE(d.Fs().RenameFile("\\Docs\\X.txt", "\\Docs\\y.txt").error().kind, ErrorKind::Ambiguous);
    QCOMPARE(d.Fs().SetAttributes("\\Docs\\X.txt", AttributeBits::ReadOnly, std::nullopt).error().kind, ErrorKind::Ambiguous);
    QCOMPARE(d.Content("Docs/x.txt"), QByteArray("lower"));
    QCOMPARE(d.Content("Docs/X.TXT"), QByteArray("upper"));

    QVERIFY(d.Fs().CopyFile("\\Docs\\a.txt", "\\Docs\\X.TXT", IfExists::Replace));
    QCOMPARE(d.Content("Docs/X.TXT"), QByteArray("a"));
    QVERIFY(d.Fs().DeleteFile("\\Docs\\x.txt", std::nullopt));
    QVERIFY(!d.Exists("Docs/x.txt"));
    QCOMPARE(d.Content("Docs/X.TXT"), QByteArray("a"));
}

void TestDeviceChanges::setsAttributesKeepingTimes()
{
    TempDevice& d = *m_device;
    QVERIFY(d.Fs().SetAttributes("\\docs\\LOCKED.txt", AttributeBits::None, std::nullopt));
    QVERIFY(!d.Fs().GetAttributes("\\Docs\\locked.txt").value().readOnly);
    QVERIFY(d.Fs().DeleteFile("\\Docs\\locked.txt", std::nullopt));

    QVERIFY(d.Fs().SetAttributes("\\Docs\\b.txt", AttributeBits::ReadOnly, std::nullopt));
    QCOMPARE(d.Mode("Docs/b.txt") & 0222, mode_t(0));
    QVERIFY(d.Fs().GetAttributes("\\Docs\\b.txt").value().readOnly);
    QCOMPARE(d.Fs().DeleteFile("\\Docs\\b.txt", std::nullopt).error().kind, ErrorKind::ReadOnly);
    QCOMPARE(d.Fs().CopyFile("\\Docs\\a.txt", "\\Docs\\b.txt", IfExists::Replace).error().kind, ErrorKind::ReadOnly);
    QCOMPARE(d.Content("Docs/b.txt"), QByteArray("b"));

    const struct timespec after = ModificationTime(d.HostPath("Docs/b.txt"));
    QVERIFY(d.Fs().SetAttributes("\\Docs\\b.txt", AttributeBits::None, std::nullopt));
    QCOMPARE(ModificationTime(d.HostPath("Docs/b.txt")).tv_nsec, after.tv_nsec);
    QCOMPARE(ModificationTime(d.HostPath("Docs/b.txt")).tv_sec, after.tv_sec);
    QCOMPARE(d.Fs().SetAttributes("\\Docs\\none.txt", AttributeBits::None, std::nullopt).error().kind, ErrorKind::NotFound);
}

void TestDeviceChanges::renames_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("hostFrom");
    QTest::addColumn<QString>("hostTo");

    QTest::newRow("file to a new name") << false << "\\Docs\\a.txt" << "\\Docs\\c.txt" << true << "a.txt" << "c.txt";
    QTest::newRow("file, paths in another case") << false << "\\DOCS\\A.txt" << "\\docs\\New.TXT" << true << "a.txt"
                                                << "New.TXT";
    QTest::newRow("file, only the case changes") << false << "\\Docs\\a.txt" << "\\Docs\\A.TXT" << true << "a.txt"
                                                << "A.TXT";
    QTest::newRow("file onto a file") << false << "\\Docs\\a.txt" << "\\Docs\\b.txt" << false << "a.txt" << "b.txt";
    QTest::newRow("file onto a file's case variant") << false << "\\Docs\\a.txt" << "\\Docs\\B.TXT" << false
                                                     << "a.txt" << "b.txt";
    QTest::newRow("file onto an empty folder") << false << "\\Docs\\a.txt" << "\\Docs\\empty" << false << "a.txt"
                                               << "Empty";
    QTest::newRow("file onto its hard-linked twin") << false << "\\Docs\\a.txt" << "\\Docs\\twin.txt" << false
                                                    << "a.txt" << "twin.txt";
    QTest::newRow("file into a subfolder") << false << "\\Docs\\a.txt" << "\\Docs\\Sub\\a.txt" << true << "a.txt"
                                           << "Sub/a.txt";
    QTest::newRow("read-only file renames") << false << "\\Docs\\locked.txt" << "\\Docs\\l2.txt" << true
                                            << "locked.txt" << "l2.txt";
    QTest::newRow("file to a bad name") << false << "\\Docs\\a.txt" << "\\Docs\\a?.txt" << false << "a.txt" << "";
    QTest::newRow("file out of the root") << false << "\\Docs\\a.txt" << "\\Docs\\..\\..\\a.txt" << false << "a.txt"
                                          << "";
    QTest::newRow("folder as a file") << false << "\\Docs\\Empty" << "\\Docs\\E2" << false << "Empty" << "E2";
    QTest::newRow("folder to a new name") << true << "\\Docs\\Full" << "\\Docs\\Moved" << true << "Full" << "Moved";
    QTest::newRow("folder, only the case changes") << true << "\\Docs\\full\\" << "\\Docs\\FULL\\" << true << "Full"
                                                  << "FULL";
    QTest::newRow("folder onto an empty folder") << true << "\\Docs\\Full" << "\\Docs\\Empty" << false << "Full"
                                                 << "Empty";
    QTest::newRow("folder onto an empty folder's case variant") << true << "\\Docs\\Full" << "\\Docs\\EMPTY"
                                                                << false << "Full" << "Empty";
    QTest::newRow("folder onto a file") << true << "\\Docs\\Full" << "\\Docs\\a.txt" << false << "Full" << "a.txt";
    QTest::newRow("folder into itself") << true << "\\Docs\\Full" << "\\Docs\\Full\\Inner\\X" << false << "Full"
                                        << "Full/Inner/X";
    QTest::newRow("folder into another") << true << "\\Docs\\Full" << "\\Docs\\Sub\\Full" << true << "Full"
                                         << "Sub/Full";
    QTest::newRow("file as a folder") << true << "\\Docs\\a.txt" << "\\Docs\\c.txt" << false << "a.txt" << "c.txt";
    QTest::newRow("link to a folder moves itself") << true << "\\Docs\\SubLink" << "\\Docs\\L2" << true << "SubLink"
                                                   << "L2";
    QTest::newRow("missing source") << false << "\\Docs\\none" << "\\Docs\\x" << false << "" << "x";
}

void TestDeviceChanges::renames()
{
    QFETCH(bool, folder);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, renamed);
    QFETCH(QString, hostFrom);
    QFETCH(QString, hostTo);
    TempDevice& d = *m_device;
    const bool targetExisted = !hostTo.isEmpty() && d.Exists("Docs/" + hostTo);
    const Status status = folder ? d.Fs().MoveFolder(from, to) : d.Fs().RenameFile(from, to);
    QCOMPARE(status.ok(), renamed);
    if (!hostFrom.isEmpty() && QString::compare(hostFrom, hostTo, Qt::CaseInsensitive) != 0)
        QCOMPARE(d.Exists("Docs/" + hostFrom), !renamed);
    if (!hostTo.isEmpty())
        QCOMPARE(d.Exists("Docs/" + hostTo), renamed || targetExisted);
    // Nothing was replaced: what stood at the destination is still there.
    QCOMPARE(d.Content("Docs/b.txt"), QByteArray("b"));
    QVERIFY(d.Exists("Docs/Empty") || (renamed && hostFrom == "Empty"));
    if (renamed && hostTo == "A.TXT")
        QCOMPARE(d.HostEntries("Docs").filter("txt", Qt::CaseInsensitive).first(), QString("A.TXT"));
}

void TestDeviceChanges::renamesWithoutKernelNoReplace_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("entries");

    const QStringList untouched{"Empty", "Full", "Sub", "SubLink", "a.txt", "b.txt", "locked.txt", "outside", "pipe",
                                "twin.txt"};
    auto with = [&](const QString& gone, const QString& added) {
        QStringList names = untouched;
        names.removeOne(gone);
        names.append(added);
        names.sort();
        return names;
    };
    QTest::newRow("file to a new name") << "rename" << "\\Docs\\a.txt" << "\\Docs\\c.txt" << "ok"
                                        << with("a.txt", "c.txt");
    QTest::newRow("file, only the case changes") << "rename" << "\\Docs\\a.txt" << "\\Docs\\A.txt" << "ok"
                                                << with("a.txt", "A.txt");
    QTest::newRow("file onto a file") << "rename" << "\\Docs\\a.txt" << "\\Docs\\b.txt" << "AlreadyExists"
                                      << untouched;
    QTest::newRow("file onto an empty folder") << "rename" << "\\Docs\\a.txt" << "\\Docs\\Empty" << "AlreadyExists"
                                               << untouched;
    QTest::newRow("folder to a new name") << "move" << "\\Docs\\Full" << "\\Docs\\Moved" << "ok"
                                          << with("Full", "Moved");
    QTest::newRow("folder, only the case changes") << "move" << "\\Docs\\Full" << "\\Docs\\FULL" << "ok"
                                                  << with("Full", "FULL");
    QTest::newRow("folder onto an empty folder") << "move" << "\\Docs\\Full" << "\\Docs\\empty" << "AlreadyExists"
                                                 << untouched;
    QTest::newRow("folder onto a file") << "move" << "\\Docs\\Full" << "\\Docs\\a.txt" << "AlreadyExists"
                                        << untouched;
    QTest::newRow("folder into itself") << "move" << "\\Docs\\Full" << "\\Docs\\Full\\X" << "Unsupported"
                                        << untouched;
}

void TestDeviceChanges::renamesWithoutKernelNoReplace()
{
    QFETCH(QString, operation);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, result);
    TempDevice& d = *m_device;
    const QString outcome = RunFsOpWithFault("renameat2:error=EINVAL", {d.HostRoot(), operation, from, to});
    if (outcome.isEmpty())
        QSKIP("strace is not available to take the no-replace rename away");
    QCOMPARE(outcome.section(u':', 0, 0), result);
    QTEST(d.HostEntries("Docs"), "entries");
    QCOMPARE(d.HostEntries("Docs/Full").isEmpty(), !d.Exists("Docs/Full"));
    QCOMPARE(d.Content("Docs/b.txt"), QByteArray("b"));
}

void TestDeviceChanges::hostRenameNeverReplaces_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("kind");

    QTest::newRow("kernel no-replace rename") << "" << "file";
    QTest::newRow("without it, file") << "renameat2:error=EINVAL" << "file";
    QTest::newRow("without it, folder") << "renameat2:error=EINVAL" << "folder";
    QTest::newRow("not supported, file") << "renameat2:error=EOPNOTSUPP" << "file";
    QTest::newRow("no such call, folder") << "renameat2:error=ENOSYS" << "folder";
}

// Even when the checks before it are raced, the rename itself replaces nothing.
void TestDeviceChanges::hostRenameNeverReplaces()
{
    QFETCH(QString, fault);
    QFETCH(QString, kind);
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Target"));
    QVERIFY(d.MakeFile("target.txt", "target"));
    QVERIFY(d.MakeFolder("Folder"));
    QVERIFY(d.MakeFile("file.txt", "file"));
    const QString source = kind == u"folder" ? "Folder" : "file.txt";
    const auto run = [&](const QString& to) {
        const QStringList arguments{d.HostRoot(), "host-rename", source, to, kind};
        return fault.isEmpty() ? RunFsOp({}, arguments) : RunFsOpWithFault(fault, arguments);
    };
    const QString ontoFile = run("target.txt");
    if (ontoFile.isEmpty())
        QSKIP("strace is not available to take the no-replace rename away");
    QVERIFY2(ontoFile.startsWith(u"AlreadyExists:"), qPrintable(ontoFile));
    QVERIFY2(run("Target").startsWith(u"AlreadyExists:"), qPrintable(run("Target")));
    QCOMPARE(d.Content("target.txt"), QByteArray("target"));
    QVERIFY(QFileInfo(d.HostPath("Target")).isDir());
    QVERIFY(d.Exists(source));
    QCOMPARE(run("renamed"), QString("ok"));
    QVERIFY(!d.Exists(source));
    QVERIFY(d.Exists("renamed"));
}

void TestDeviceChanges::createsFolders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("created");
    QTest::addColumn<ErrorKind>("kind");

    QTest::newRow("new folder") << "\\Docs\\New" << true << ErrorKind::Io;
    QTest::newRow("trailing backslash, parent in another case") << "\\docs\\New\\" << true << ErrorKind::Io;
    QTest::newRow("name of a folder") << "\\Docs\\Sub" << false << ErrorKind::AlreadyExists;
    QTest::newRow("name of a folder, other case") << "\\Docs\\SUB\\" << false << ErrorKind::AlreadyExists;
    QTest::newRow("name of a file, other case") << "\\Docs\\A.TXT" << false << ErrorKind::AlreadyExists;
    QTest::newRow("name of a dangling link") << "\\Docs\\outside" << false << ErrorKind::AlreadyExists;
    QTest::newRow("missing parent") << "\\Docs\\None\\New" << false << ErrorKind::NotFound;
    QTest::newRow("bad name") << "\\Docs\\a<b" << false << ErrorKind::BadName;
    QTest::newRow("root") << "\\" << false << ErrorKind::BadName;
}

void TestDeviceChanges::createsFolders()
{
    QFETCH(QString, path);
    QFETCH(bool, created);
    const QStringList before = m_device->HostEntries("Docs");
    const Status status = m_device->Fs().CreateFolder(path);
    QCOMPARE(status.ok(), created);
    if (created) {
        QVERIFY(QFileInfo(m_device->HostPath("Docs/New")).isDir());
    } else {
        QTEST(status.error().kind, "kind");
        QCOMPARE(m_device->HostEntries("Docs"), before);
    }
}

void TestDeviceChanges::removesFolders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("hostName");

    QTest::newRow("empty folder") << "\\Docs\\Empty" << true << ErrorKind::Io << "Empty";
    QTest::newRow("empty folder, other case, backslash") << "\\DOCS\\empty\\" << true << ErrorKind::Io << "Empty";
    QTest::newRow("folder with entries") << "\\Docs\\Full" << false << ErrorKind::NotEmpty << "Full";
    QTest::newRow("file") << "\\Docs\\a.txt" << false << ErrorKind::NotAFolder << "a.txt";
    QTest::newRow("link to a file") << "\\Docs\\outside" << false << ErrorKind::NotAFolder << "outside";
    QTest::newRow("missing") << "\\Docs\\None" << false << ErrorKind::NotFound << "";
    QTest::newRow("root") << "\\" << false << ErrorKind::BadName << "";
}

void TestDeviceChanges::removesFolders()
{
    QFETCH(QString, path);
    QFETCH(bool, removed);
    QFETCH(QString, hostName);
    const Status status = m_device->Fs().RemoveFolder(path);
    QCOMPARE(status.ok(), removed);
    if (!removed)
        QTEST(status.error().kind, "kind");
    if (!hostName.isEmpty())
        QCOMPARE(m_device->Exists("Docs/" + hostName), !removed);
}

void TestDeviceChanges::writesAndReadsShortcuts()
{
    TempDevice& d = *m_device;
    const QString target = QString::fromUtf8("\"\\Storage Card\\Müsik.exe\"");
    QVERIFY(d.Fs().CreateShortcut("\\docs\\Music.lnk", target, IfExists::Fail));
    QCOMPARE(d.Content("Docs/Music.lnk"), QString("%1#%2").arg(target.size()).arg(target).toUtf8());
    QCOMPARE(d.Fs().ReadShortcutTarget("\\Docs\\MUSIC.LNK").value(), target);
    QVERIFY(!d.HostEntries("Docs").join(' ').contains(".korvel"));

    QVERIFY(d.MakeFile("Docs/trailing.lnk", "4#\"ab\"\r\n"));
    QCOMPARE(d.Fs().ReadShortcutTarget("\\Docs\\trailing.lnk").value(), QString("\"ab\""));
    for (const char* broken : {"", "#x", "abc", "9#short", "-1#x"}) {
        QVERIFY(d.MakeFile("Docs/broken.lnk", broken));
        QVERIFY2(!d.Fs().ReadShortcutTarget("\\Docs\\broken.lnk"), broken);
    }
    QCOMPARE(d.Fs().ReadShortcutTarget("\\Docs\\none.lnk").error().kind, ErrorKind::NotFound);
}

void TestDeviceChanges::shortcutRefusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<ErrorKind>("kind");

    QTest::newRow("existing file") << "\\Docs\\a.txt" << ErrorKind::AlreadyExists;
    QTest::newRow("existing file, other case") << "\\Docs\\B.TXT" << ErrorKind::AlreadyExists;
    QTest::newRow("existing folder") << "\\Docs\\Sub" << ErrorKind::AlreadyExists;
    QTest::newRow("missing folder") << "\\None\\a.lnk" << ErrorKind::NotFound;
    QTest::newRow("bad name") << "\\Docs\\a|b.lnk" << ErrorKind::BadName;
}

void TestDeviceChanges::shortcutRefusals()
{
    QFETCH(QString, path);
    const QStringList before = m_device->HostEntries("Docs");
    const Status status = m_device->Fs().CreateShortcut(path, "\"\\Windows\\calc.exe\"", IfExists::Fail);
    QVERIFY(!status);
    QTEST(status.error().kind, "kind");
    QCOMPARE(m_device->HostEntries("Docs"), before);
    QCOMPARE(m_device->Content("Docs/a.txt"), QByteArray("a"));
}

QTEST_GUILESS_MAIN(TestDeviceChanges)
#include "tst_devicechanges.moc"

#include <initializer_list>
#include <memory>
#include <optional>
