// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/DeleteItem.h"
#include "fileops/EmptyFolderTree.h"
#include "fileops/RemoveFileConfirmed.h"
#include "support/DelayedCalls.h"
#include "support/FakeMessageBox.h"
#include "support/FakeWaitCursor.h"
#include "support/OperationFakes.h"
#include "support/OutcomeNames.h"
#include "support/ErrorKindNames.h"
#include "support/ForwardingFileSystem.h"
#include "support/ReadOnlyMount.h"
#include "support/TempDevice.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace {

// Runs korvel_delete, optionally under a wrapper; its first output line, empty when it failed.
QString RunDelete(const QStringList& wrapper, const QStringList& arguments)
{
    QStringList command = wrapper;
    command << QStringLiteral(KORVEL_DELETE) << arguments;
    QProcess process;
    process.start(command.takeFirst(), command);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).section(u'\n', 0, 0);
}

QStringList Questions(const FakeMessageBox& box)
{
    QStringList texts;
    for (const MessageRequest& shown : box.shown)
        texts.append(shown.text);
    return texts;
}

// The real file system, telling the test by device path (a folder's with a trailing
// backslash) what a walk is about to open or change, however the walk names it. Entries come
// sorted by name, so that the order of a walk is known.
class WatchedFileSystem : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    Expected<std::unique_ptr<IOpenFolder>> OpenFolder(const QString& folderPath) override
    {
        if (beforeOpen)
            beforeOpen(folderPath);
        return Watched(ForwardingFileSystem::OpenFolder(folderPath), folderPath);
    }

    std::function<void(const QString& folderPath)> beforeOpen;
    std::function<void(const QString& path)> beforeChange;

private:
    class WatchedFolder : public IOpenFolder {
    public:
        WatchedFolder(WatchedFileSystem& owner, std::unique_ptr<IOpenFolder> real, QString folder)
            : m_owner(owner), m_real(std::move(real)), m_folder(std::move(folder))
        {
        }
        Expected<FolderIdentity> Identity() const override { return m_real->Identity(); }
        Expected<QList<FindEntry>> ReadEntries() override
        {
            Expected<QList<FindEntry>> entries = m_real->ReadEntries();
            if (entries)
                std::sort(entries.value().begin(), entries.value().end(),
                          [](const FindEntry& a, const FindEntry& b) { return a.name < b.name; });
            return entries;
        }
        Expected<std::unique_ptr<IOpenFolder>> OpenSubfolder(const QString& name) override
        {
            const QString subfolder = m_folder + name + QLatin1Char('\\');
            if (m_owner.beforeOpen)
                m_owner.beforeOpen(subfolder);
            return m_owner.Watched(m_real->OpenSubfolder(name), subfolder);
        }
        Status DeleteFile(const QString& name) override
        {
            if (m_owner.beforeChange)
                m_owner.beforeChange(m_folder + name);
            return m_real->DeleteFile(name);
        }
        Status RemoveFolder(const QString& name) override
        {
            if (m_owner.beforeChange)
                m_owner.beforeChange(m_folder + name + QLatin1Char('\\'));
            return m_real->RemoveFolder(name);
        }

    private:
        WatchedFileSystem& m_owner;
        std::unique_ptr<IOpenFolder> m_real;
        QString m_folder;
    };

    Expected<std::unique_ptr<IOpenFolder>> Watched(Expected<std::unique_ptr<IOpenFolder>> open, const QString& folder)
    {
        if (!open)
            return open;
        return std::unique_ptr<IOpenFolder>(new WatchedFolder(*this, std::move(open.value()), folder));
    }
};

// Every host file and folder beneath a host folder with its content, as relative paths.
QMap<QString, QByteArray> Snapshot(const QString& hostFolder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(hostFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const bool isFile = it.fileInfo().isFile() && file.open(QIODevice::ReadOnly);
        entries.insert(path.mid(hostFolder.size()), isFile ? file.readAll() : QByteArray("(folder)"));
    }
    return entries;
}

// What another program does in the middle of a walk: mv Tree TreeAway; mv Keep Tree.
bool MoveKeepIntoTheTreesPlace(const TempDevice& device)
{
    QDir root(device.HostRoot());
    return root.rename("Tree", "TreeAway") && root.rename("Keep", "Tree");
}

// A file and the folders above it.
bool Put(TempDevice& device, const QString& relative, const QByteArray& content = {})
{
    const qsizetype slash = relative.lastIndexOf(u'/');
    return (slash < 0 || device.MakeFolder(relative.left(slash))) && device.MakeFile(relative, content);
}

}  // namespace

Q_DECLARE_METATYPE(RemoveResult)

// Deleting files and folders on a real device: the read-only question, the walk that empties a
// folder tree without ever following a link, and the two commands' questions.
class TestDelete : public QObject {
    Q_OBJECT

private slots:
    void init();
    void removeFileConfirmed_data();
    void removeFileConfirmed();
    void readOnlyThatCannotBeClearedIsNotDeleted();
    void emptyFolderTreeDeletesOnlyWhatIsInside();
    void foldersOfAnyNameGo_data();
    void foldersOfAnyNameGo();
    void protectedFoldersInAnyCase_data();
    void protectedFoldersInAnyCase();
    void subfolderEmptiedBeforeParentsNextEntry();
    void folderSwappedForLinkMidWalk();
    void folderMovedIntoTheTreesPlaceMidWalk_data();
    void folderMovedIntoTheTreesPlaceMidWalk();
    void emptyFolderMovedInStays();
    void treeDeeperThanTheOpenFileLimit();
    void deleteFileAnswers_data();
    void deleteFileAnswers();
    void readOnlyMediumSaysWhy();
    void deleteFolderQuestions_data();
    void deleteFolderQuestions();
    void linkRowToFolderGoesAsLink();
    void windowsFolderInRootStays();
    void busyCursorShowsWhileTheTreeGoes();
    void rowSavedOverTwiceIsKeptAndTold();

private:
    std::unique_ptr<TempDevice> m_device;
    OperationFakes m_fakes;
    FakeMessageBox& m_box = m_fakes.messageBox;
    FakeWaitCursor& m_cursor = m_fakes.waitCursor;
};

void TestDelete::init()
{
    m_device = std::make_unique<TempDevice>();
    m_box = FakeMessageBox();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Docs"));
    QVERIFY(d.MakeFile("Docs/plain.txt", "plain"));
    QVERIFY(d.MakeFile("Docs/locked.txt", "locked"));
    QVERIFY(d.SetMode("Docs/locked.txt", 0444));
    QVERIFY(d.MakeLink("Docs/toLocked.txt", "locked.txt"));
}

void TestDelete::removeFileConfirmed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<std::optional<RemoveResult>>("result");  // none: the delete failed, with its reason
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("gone");

    using A = MessageAnswer;
    QTest::newRow("plain file: no question") << "\\Docs\\plain.txt" << QList<A>{}
                                             << std::optional(RemoveResult::Deleted) << 0
                                             << "Docs/plain.txt";
    QTest::newRow("read-only, Yes") << "\\Docs\\locked.txt" << QList<A>{A::Yes}
                                    << std::optional(RemoveResult::Deleted) << 1
                                    << "Docs/locked.txt";
    QTest::newRow("read-only, No") << "\\Docs\\LOCKED.TXT" << QList<A>{A::No}
                                   << std::optional(RemoveResult::Declined) << 1 << "";
    QTest::newRow("vanished: not read-only, fails") << "\\Docs\\gone.txt" << QList<A>{} << std::optional<RemoveResult>()
                                                    << 0 << "";
    QTest::newRow("link to a read-only file: the link, no question")
        << "\\Docs\\toLocked.txt" << QList<A>{} << std::optional(RemoveResult::Deleted) << 0 << "Docs/toLocked.txt";
}

void TestDelete::removeFileConfirmed()
{
    QFETCH(QString, path);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(QString, gone);
    TempDevice& d = *m_device;
    m_box.script = answers;
    QFETCH(std::optional<RemoveResult>, result);
    const Expected<RemoveResult> removed = RemoveFileConfirmed(d.Fs(), m_box, path);
    QCOMPARE(removed.ok(), result.has_value());
    if (result)
        QCOMPARE(removed.value(), *result);
    else
        QCOMPARE(removed.error().kind, ErrorKind::NotFound);
    QTEST(int(m_box.shown.size()), "questions");
    for (const MessageRequest& shown : m_box.shown) {
        QCOMPARE(shown.text, QString("Confirm delete read-only file?"));
        QCOMPARE(shown.buttons, MessageButtons::YesNo);
        QCOMPARE(shown.icon, MessageIcon::Question);
        QCOMPARE(shown.caption, QString("Korvel"));
    }
    for (const char* entry : {"Docs/plain.txt", "Docs/locked.txt", "Docs/toLocked.txt"})
        QCOMPARE(d.Exists(entry), gone != QLatin1String(entry));
    // What a link points to keeps its read-only attribute.
    if (d.Exists("Docs/locked.txt"))
        QCOMPARE(d.Mode("Docs/locked.txt"), mode_t(0444));
}

void TestDelete::readOnlyThatCannotBeClearedIsNotDeleted()
{
    TempDevice& d = *m_device;
    if (QStandardPaths::findExecutable("setpriv").isEmpty() || ::geteuid() != 0)
        QSKIP("needs root and setpriv to run the delete as nobody");
    // nobody may delete in the folder but may not change root's file: clearing the read-only
    // attribute fails, and the file must then stay although its delete would succeed.
    QVERIFY(::chmod(QFile::encodeName(d.HostRoot()).constData(), 0755) == 0);
    QVERIFY(d.SetMode("Docs", 0777));
    const QString result = RunDelete({"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"},
                                     {d.HostRoot(), "remove", "\\Docs\\locked.txt"});
    if (result.isEmpty())
        QSKIP("cannot run the delete as nobody here");
    QCOMPARE(result, QString("error"));
    QCOMPARE(d.Content("Docs/locked.txt"), QByteArray("locked"));
    QCOMPARE(d.Mode("Docs/locked.txt"), mode_t(0444));
}

void TestDelete::emptyFolderTreeDeletesOnlyWhatIsInside()
{
    TempDevice& d = *m_device;
    QTemporaryDir host;
    QVERIFY(host.isValid());
    QVERIFY(QFile(host.filePath("keep.txt")).open(QIODevice::WriteOnly));
    QVERIFY(Put(d, "Tree/a.txt"));
    QVERIFY(Put(d, "Tree/Sub/b.txt"));
    QVERIFY(Put(d, "Tree/Sub/Deeper/c.txt"));
    QVERIFY(Put(d, "Tree/Locked/ro.txt"));
    QVERIFY(d.SetMode("Tree/Locked/ro.txt", 0444));
    QVERIFY(Put(d, "Tree/Locked/x.txt"));
    QVERIFY(Put(d, "Outside/keep.txt", "keep"));
    QVERIFY(d.MakeLink("Tree/ToOutside", "../Outside"));
    QVERIFY(d.MakeLink("Tree/ToOutsideFile", "../Outside/keep.txt"));
    QVERIFY(d.MakeLink("Tree/ToHost", QFile::encodeName(host.path())));
    QVERIFY(d.MakeLink("Tree/Sub/Up", ".."));

    EmptyFolderTree(d.Fs(), "\\Tree\\");
    QCOMPARE(d.HostEntries("Tree"), QStringList{"Locked"});
    QCOMPARE(d.HostEntries("Tree/Locked"), QStringList{"ro.txt"});
    QCOMPARE(d.Content("Outside/keep.txt"), QByteArray("keep"));
    QVERIFY(QFile::exists(host.filePath("keep.txt")));
    QVERIFY(m_box.shown.isEmpty());
}

void TestDelete::foldersOfAnyNameGo_data()
{
    QTest::addColumn<QStringList>("names");
    const auto units = [](const char16_t* text) { return QStringView(text).toString(); };
    QTest::newRow("blank at the end") << QStringList{"sub "};
    QTest::newRow("blank at the start") << QStringList{" sub"};
    QTest::newRow("dot at the start") << QStringList{".sub"};
    QTest::newRow("U+FEFF first, beside its twin") << QStringList{units(u"\uFEFFsub"), "sub"};
    QTest::newRow("case twins") << QStringList{"Sub", "SUB"};
    QTest::newRow("composed and decomposed") << QStringList{units(u"caf\u00E9"), units(u"cafe\u0301")};
    QTest::newRow("255 bytes") << QStringList{QString(255, u'd')};
}

// Folders two deep under each name, so that the walk also comes back through them.
void TestDelete::foldersOfAnyNameGo()
{
    QFETCH(QStringList, names);
    TempDevice& d = *m_device;
    for (const QString& name : names) {
        QVERIFY(Put(d, "Tree/" + name + "/g.txt"));
        QVERIFY(Put(d, "Tree/" + name + '/' + name + "/f.txt"));
        QVERIFY(Put(d, "Tree/" + name + '/' + name + "/h.txt"));
    }
    m_box.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    QCOMPARE(DeleteFolderItem(m_fakes.Context(d.Fs()), "\\Tree", "Tree").next, NextStep::ListAgainThenRefreshAll);
    QVERIFY(!d.Exists("Tree"));
}

void TestDelete::protectedFoldersInAnyCase_data()
{
    QTest::addColumn<QString>("hostFolder");
    QTest::addColumn<QString>("folderPath");
    QTest::newRow("root") << "" << "\\";
    QTest::newRow("Windows") << "Windows" << "\\Windows\\";
    QTest::newRow("a root folder named WINDOWS") << "WINDOWS" << "\\WINDOWS\\";
    QTest::newRow("Windows asked for in another case") << "Windows" << "\\wINDOWS\\";
}

void TestDelete::protectedFoldersInAnyCase()
{
    QFETCH(QString, hostFolder);
    QFETCH(QString, folderPath);
    TempDevice& d = *m_device;
    const QString file = hostFolder.isEmpty() ? "top.txt" : hostFolder + "/system.dll";
    QVERIFY(Put(d, file));
    EmptyFolderTree(d.Fs(), folderPath);
    QVERIFY(d.Exists(file));
    QVERIFY(d.Exists("Docs/plain.txt"));
}

void TestDelete::subfolderEmptiedBeforeParentsNextEntry()
{
    TempDevice& d = *m_device;
    for (const char* file : {"T/a", "T/b", "T/X/1", "T/X/2", "T/X/Y/3", "T/Z/4", "T/c"})
        QVERIFY(Put(d, file));
    WatchedFileSystem fs(d.Fs());
    QStringList changes;
    fs.beforeChange = [&](const QString& path) { changes.append(path); };
    EmptyFolderTree(fs, "\\T\\");
    QCOMPARE(changes.size(), 10);
    QCOMPARE(d.HostEntries("T"), QStringList{});
    // Whatever order the folder is read in, a subfolder's changes form one run that ends with
    // its own removal.
    for (const char* folder : {"\\T\\X\\", "\\T\\X\\Y\\", "\\T\\Z\\"}) {
        const qsizetype end = changes.indexOf(folder);
        QVERIFY2(end >= 0, folder);
        qsizetype start = end;
        while (start > 0 && changes.at(start - 1).startsWith(folder))
            --start;
        for (qsizetype i = 0; i < changes.size(); ++i)
            QCOMPARE(changes.at(i).startsWith(folder), i >= start && i <= end);
    }
}

void TestDelete::folderSwappedForLinkMidWalk()
{
    TempDevice& d = *m_device;
    QVERIFY(Put(d, "Tree/Sub/b.txt"));
    QVERIFY(Put(d, "Tree/a.txt"));
    QVERIFY(Put(d, "Other/precious.txt", "precious"));
    QVERIFY(Put(d, "Other/Inner/more.txt", "more"));
    // Just before the walk enters Sub, a link to another tree takes its place.
    WatchedFileSystem fs(d.Fs());
    bool swapped = false;
    fs.beforeOpen = [&](const QString& folderPath) {
        if (folderPath == "\\Tree\\Sub\\" && !swapped)
            swapped = QDir(d.HostRoot()).rename("Tree/Sub", "Tree/SubAway") && d.MakeLink("Tree/Sub", "../Other");
    };
    EmptyFolderTree(fs, "\\Tree\\");
    QVERIFY(swapped);
    QCOMPARE(d.Content("Other/precious.txt"), QByteArray("precious"));
    QCOMPARE(d.Content("Other/Inner/more.txt"), QByteArray("more"));
    QVERIFY(!d.Exists("Tree/a.txt"));
    // The link in the folder's place is not removed as a folder either.
    QVERIFY(QFileInfo(d.HostPath("Tree/Sub")).isSymLink());
}

void TestDelete::folderMovedIntoTheTreesPlaceMidWalk_data()
{
    QTest::addColumn<QString>("swapBefore");
    QTest::addColumn<QStringList>("goneFromTheTree");

    QTest::newRow("while a subfolder is emptied") << "\\Tree\\A\\a1"
                                                  << QStringList{"A/a1", "A/a2", "A/a3"};
    QTest::newRow("before the next subfolder is entered") << "\\Tree\\A\\"
                                                          << QStringList{"A", "B/b1", "B/b2"};
}

// Another program moves the tree away and a folder that was never asked to be deleted into
// its place (mv Tree TreeAway; mv Keep Tree) in the middle of the walk.
void TestDelete::folderMovedIntoTheTreesPlaceMidWalk()
{
    QFETCH(QString, swapBefore);
    QFETCH(QStringList, goneFromTheTree);
    TempDevice& d = *m_device;
    for (const char* file : {"A/a1", "A/a2", "A/a3", "B/b1", "B/b2", "f1", "f2", "f3"}) {
        QVERIFY(Put(d, QStringLiteral("Tree/") + file, "tree"));
        QVERIFY(Put(d, QStringLiteral("Keep/") + file, "keep"));
    }
    const QMap<QString, QByteArray> keep = Snapshot(d.HostPath("Keep"));
    WatchedFileSystem fs(d.Fs());
    bool swapped = false;
    fs.beforeChange = [&](const QString& path) {
        if (path == swapBefore && !swapped)
            swapped = MoveKeepIntoTheTreesPlace(d);
    };
    EmptyFolderTree(fs, "\\Tree\\");
    QVERIFY(swapped);
    QCOMPARE(Snapshot(d.HostPath("Tree")), keep);
    // The walk went on only in the folders it had already entered.
    for (const QString& gone : goneFromTheTree)
        QVERIFY2(!d.Exists("TreeAway/" + gone), qPrintable(gone));
    QCOMPARE(d.Content("TreeAway/f1"), QByteArray("tree"));
}

// The folder itself is removed last, by its path: an empty folder moved into its place
// meanwhile stays.
void TestDelete::emptyFolderMovedInStays()
{
    TempDevice& d = *m_device;
    QVERIFY(Put(d, "Tree/f1", "tree"));
    QVERIFY(Put(d, "Tree/f2", "tree"));
    QVERIFY(d.MakeFolder("Keep"));
    WatchedFileSystem fs(d.Fs());
    bool swapped = false;
    fs.beforeChange = [&](const QString& path) {
        if (path == "\\Tree\\f1" && !swapped)
            swapped = MoveKeepIntoTheTreesPlace(d);
    };
    m_box.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    QCOMPARE(DeleteFolderItem(m_fakes.Context(fs), "\\Tree", "Tree").next, NextStep::RefreshAll);
    QVERIFY(swapped);
    QVERIFY(d.Exists("Tree"));
    QCOMPARE(d.HostEntries("TreeAway"), QStringList{});
}

void TestDelete::treeDeeperThanTheOpenFileLimit()
{
    TempDevice& d = *m_device;
    QString folder = "Deep";
    for (int level = 0; level < 200; ++level) {
        QVERIFY(d.MakeFolder(folder));
        QVERIFY(Put(d, folder + "/f.txt"));
        folder += "/d";
    }
    const QString result = RunDelete({}, {d.HostRoot(), "empty", "\\Deep\\", "64"});
    QCOMPARE(result, QString("ok"));
    QVERIFY(!d.Exists("Deep"));
}

void TestDelete::deleteFileAnswers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("texts");

    using A = MessageAnswer;
    const QString sure = "Are you sure you want to delete \"%1\"?";
    const QString readOnly = "Confirm delete read-only file?";
    QTest::newRow("No") << "locked.txt" << QList<A>{A::No} << false << QStringList{sure.arg("locked.txt")};
    QTest::newRow("Yes, then No at read-only: no message")
        << "locked.txt" << QList<A>{A::Yes, A::No} << false << QStringList{sure.arg("locked.txt"), readOnly};
    QTest::newRow("Yes and Yes") << "locked.txt" << QList<A>{A::Yes, A::Yes} << true
                                 << QStringList{sure.arg("locked.txt"), readOnly};
    QTest::newRow("removed meanwhile: Failed to remove")
        << "gone.txt" << QList<A>{A::Yes} << false
        << QStringList{sure.arg("gone.txt"), "Failed to remove \"gone.txt\".\nThe file or folder cannot be found."};
}

void TestDelete::deleteFileAnswers()
{
    QFETCH(QString, name);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(bool, deleted);
    TempDevice& d = *m_device;
    m_box.script = answers;
    QCOMPARE(DeleteFileItem(m_fakes.Context(d.Fs()), "\\Docs\\" + name, name).next == NextStep::ListAgain, deleted);
    QTEST(Questions(m_box), "texts");
    QCOMPARE(d.Exists("Docs/locked.txt"), !deleted);
    if (!m_box.shown.isEmpty() && m_box.shown.last().buttons == MessageButtons::Ok)
        QCOMPARE(m_box.shown.last().icon, MessageIcon::Warning);
}

// A medium that refuses every change, as root too: the failure says so on its second line.
void TestDelete::readOnlyMediumSaysWhy()
{
    TempDevice& d = *m_device;
    const ReadOnlyMount mount(d.HostPath("Docs"));
    if (!mount.IsReadOnly())
        QSKIP(qPrintable(QString("cannot mount a folder read-only: %1").arg(std::strerror(errno))));
    m_box.script = {MessageAnswer::Yes};
    QCOMPARE(DeleteFileItem(m_fakes.Context(d.Fs()), "\\Docs\\plain.txt", "plain.txt").next, NextStep::Nothing);
    QCOMPARE(Questions(m_box), QStringList({"Are you sure you want to delete \"plain.txt\"?",
                                            "Failed to remove \"plain.txt\".\nAccess is denied, or the file, its "
                                            "folder or the medium is read-only."}));
    QCOMPARE(m_box.shown.last().icon, MessageIcon::Warning);
    QCOMPARE(d.Content("Docs/plain.txt"), QByteArray("plain"));
}

void TestDelete::deleteFolderQuestions_data()
{
    QTest::addColumn<bool>("withContents");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("questions");

    using A = MessageAnswer;
    QTest::newRow("empty folder: one question") << false << QList<A>{A::Yes} << true << 1;
    QTest::newRow("empty folder, No") << false << QList<A>{A::No} << false << 1;
    QTest::newRow("with contents, Yes and Yes") << true << QList<A>{A::Yes, A::Yes} << true << 2;
    QTest::newRow("with contents, Yes then No") << true << QList<A>{A::Yes, A::No} << false << 2;
}

void TestDelete::deleteFolderQuestions()
{
    QFETCH(bool, withContents);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(bool, deleted);
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("My Stuff"));
    if (withContents) {
        QVERIFY(Put(d, "My Stuff/a.txt"));
        QVERIFY(Put(d, "My Stuff/Inner/b.txt"));
    }
    m_box.script = answers;
    QCOMPARE(DeleteFolderItem(m_fakes.Context(d.Fs()), "\\My Stuff", "My Stuff").next == NextStep::ListAgainThenRefreshAll, deleted);
    QTEST(int(m_box.shown.size()), "questions");
    QCOMPARE(m_box.shown.at(0).text, QString("Are you sure you want to delete \"My Stuff\" folder?"));
    if (m_box.shown.size() > 1)
        QCOMPARE(m_box.shown.at(1).text, QString("Do you wish to delete all the files in \"My Stuff\" folder?"));
    QCOMPARE(d.Exists("My Stuff"), !deleted);
}

void TestDelete::linkRowToFolderGoesAsLink()
{
    TempDevice& d = *m_device;
    QVERIFY(Put(d, "Target/kept.txt", "kept"));
    QVERIFY(d.MakeLink("Docs/Shelf", "../Target"));
    if (!d.LinkReadable("Docs/Shelf"))
        QSKIP("links cannot be followed on this file system (sshfs here answers EPERM), so none is a folder's row");
    m_box.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    QCOMPARE(DeleteFolderItem(m_fakes.Context(d.Fs()), "\\Docs\\Shelf", "Shelf").next, NextStep::ListAgainThenRefreshAll);
    QCOMPARE(m_box.shown.size(), 1);
    QVERIFY(!d.Exists("Docs/Shelf"));
    QCOMPARE(d.Content("Target/kept.txt"), QByteArray("kept"));
}

void TestDelete::windowsFolderInRootStays()
{
    TempDevice& d = *m_device;
    QVERIFY(Put(d, "Windows/system.dll"));
    m_box.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    QCOMPARE(DeleteFolderItem(m_fakes.Context(d.Fs()), "\\Windows", "Windows").next, NextStep::RefreshAll);
    QCOMPARE(m_box.shown.size(), 2);
    QVERIFY(d.Exists("Windows/system.dll"));
}

void TestDelete::busyCursorShowsWhileTheTreeGoes()
{
    // Notes the busy cursor's depth each time the walk opens a folder.
    class CursorWatchingFileSystem : public ForwardingFileSystem {
    public:
        CursorWatchingFileSystem(IFileSystem& real, const FakeWaitCursor& cursor)
            : ForwardingFileSystem(real), m_cursor(cursor)
        {
        }
        Expected<std::unique_ptr<IOpenFolder>> OpenFolder(const QString& folderPath) override
        {
            depths.append(m_cursor.Depth());
            return ForwardingFileSystem::OpenFolder(folderPath);
        }
        QList<int> depths;

    private:
        const FakeWaitCursor& m_cursor;
    };

    TempDevice& d = *m_device;
    QVERIFY(Put(d, "My Stuff/Inner/b.txt"));
    CursorWatchingFileSystem fileSystem(d.Fs(), m_cursor);
    m_box.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    QCOMPARE(DeleteFolderItem(m_fakes.Context(fileSystem), "\\My Stuff", "My Stuff").next, NextStep::ListAgainThenRefreshAll);
    QVERIFY(!fileSystem.depths.isEmpty());
    QCOMPARE(fileSystem.depths, QList<int>(fileSystem.depths.size(), 1));
    QCOMPARE(m_cursor.Depth(), 0);
}

// A file row's Delete, whose file is saved over just before it is taken out of its name and
// again before it is put back: nothing is deleted, the version taken stays beside the name,
// and the person hears where, as the failure's reason.
void TestDelete::rowSavedOverTwiceIsKeptAndTold()
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        QSKIP("strace is not available to hold the delete back");
    TempDevice& d = *m_device;
    QProcess deletion;
    QVERIFY(StartDelayed(deletion, KORVEL_DELETE, {d.HostRoot(), "item", "\\Docs\\plain.txt", "plain.txt"}));
    const QByteArray takenAside = WaitInDelayedCall(deletion);
    QVERIFY2(!takenAside.isEmpty(), "the delete never reached an unlink or a rename");
    QVERIFY(SaveOver(d.HostPath("Docs/plain.txt"), "second version"));
    QVERIFY2(!WaitInDelayedCall(deletion, takenAside).isEmpty(), "nothing was put back");
    QVERIFY(SaveOver(d.HostPath("Docs/plain.txt"), "third version"));
    QVERIFY(deletion.waitForFinished(60000));

    QCOMPARE(deletion.readAllStandardOutput(), QByteArray("kept\n"));
    QCOMPARE(deletion.readAllStandardError().split('\n'),
             (QList<QByteArray>{"shown Are you sure you want to delete \"plain.txt\"?", "shown Failed to remove \"plain.txt\".",
                                "\"plain.txt\" changed while it was deleted; nothing was deleted, and the version "
                                "taken from its name is kept as \"plain (kept).txt\"",
                                ""}));
    QCOMPARE(d.Content("Docs/plain.txt"), QByteArray("third version"));
    QCOMPARE(d.Content("Docs/plain (kept).txt"), QByteArray("second version"));
}

QTEST_GUILESS_MAIN(TestDelete)
#include "tst_delete.moc"
