// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultFsMount.h"

#include <QDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <type_traits>
#include <utility>

namespace {

using Call = FaultFsMount::Call;

// The errno of the call that failed, or 0.
int Errno(bool ok)
{
    return ok ? 0 : errno;
}

bool WriteFile(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

bool SyncPath(const QByteArray& path, bool dataOnly)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0;
    ::close(fd);
    return synced;
}

QByteArray Content(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Runs one step of a script on the mount: "verb operand..."; false if the call failed.
bool RunStep(const QByteArray& at, const QList<QByteArray>& words)
{
    const QByteArray verb = words.value(0);
    const QByteArray a = at + '/' + words.value(1);
    const QByteArray b = at + '/' + words.value(2);
    if (verb == "write")
        return WriteFile(a, words.value(2));
    if (verb == "fsync" || verb == "syncdir")
        return SyncPath(a, false);
    if (verb == "fdatasync")
        return SyncPath(a, true);
    if (verb == "rename")
        return ::rename(a.constData(), b.constData()) == 0;
    if (verb == "noreplace")
        return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0;
    if (verb == "link")
        return ::link(a.constData(), b.constData()) == 0;
    if (verb == "unlink")
        return ::unlink(a.constData()) == 0;
    if (verb == "mkdir")
        return ::mkdir(a.constData(), 0755) == 0;
    if (verb == "rmdir")
        return ::rmdir(a.constData()) == 0;
    if (verb == "symlink")  // symlink NAME TARGET
        return ::symlink(words.value(2).constData(), a.constData()) == 0;
    if (verb == "chmod")
        return ::chmod(a.constData(), mode_t(words.value(2).toInt(nullptr, 8))) == 0;
    if (verb == "list") {
        DIR* dir = ::opendir(a.constData());
        if (!dir)
            return false;
        errno = 0;
        while (::readdir(dir)) {
        }
        const bool listed = errno == 0;
        ::closedir(dir);
        return listed;
    }
    return false;
}

// What one expectation says of the state after the cut: "name=content", "name!" (absent),
// "name/" (a folder), "name->target", "name@mode", "name==other" (the same file).
QString Check(const QByteArray& at, const QByteArray& expectation)
{
    const auto shown = [&](const QByteArray& seen) { return QString::fromUtf8(expectation + " but saw " + seen); };
    struct stat st {};
    const auto split = [&](const char* sign) {
        const int i = expectation.indexOf(sign);
        return std::pair{at + '/' + expectation.left(i), expectation.mid(i + int(qstrlen(sign)))};
    };
    if (expectation.endsWith('!')) {
        const QByteArray path = at + '/' + expectation.chopped(1);
        return ::lstat(path.constData(), &st) != 0 && errno == ENOENT ? QString() : shown("it there");
    }
    if (expectation.endsWith('/')) {
        const QByteArray path = at + '/' + expectation.chopped(1);
        return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? QString() : shown("no folder");
    }
    if (expectation.contains("->")) {
        const auto [path, target] = split("->");
        char buffer[256] = {};
        const ssize_t n = ::readlink(path.constData(), buffer, sizeof buffer - 1);
        return n >= 0 && target == buffer ? QString() : shown(n < 0 ? "no link" : buffer);
    }
    if (expectation.contains("==")) {
        const auto [path, other] = split("==");
        struct stat otherSt {};
        const bool same = ::lstat(path.constData(), &st) == 0 && ::lstat((at + '/' + other).constData(), &otherSt) == 0
                          && st.st_ino == otherSt.st_ino;
        return same ? QString() : shown("two files");
    }
    if (expectation.contains('@')) {
        const auto [path, mode] = split("@");
        if (::lstat(path.constData(), &st) != 0)
            return shown("nothing");
        return (st.st_mode & 07777) == mode_t(mode.toInt(nullptr, 8)) ? QString()
                                                                        : shown(QByteArray::number(st.st_mode & 07777, 8));
    }
    const auto [path, content] = split("=");
    const QByteArray seen = Content(path);
    return seen == content ? QString() : shown('"' + seen + '"');
}

// The calls of one kind, each different so that which one failed shows.
int Attempt(Call call, const QByteArray& at, int i)
{
    const QByteArray file = at + "/file";
    const QByteArray numbered = at + "/item" + QByteArray::number(i);
    switch (call) {
    case Call::Open: {
        const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        const int error = Errno(fd >= 0);
        if (fd >= 0)
            ::close(fd);
        return error;
    }
    case Call::Read:
    case Call::Write:
    case Call::Fsync:
        return -1;  // on one open file: see AttemptOnOpenFile
    case Call::Rename:
        return Errno(::rename((at + "/from" + QByteArray::number(i)).constData(), numbered.constData()) == 0);
    case Call::Link:
        return Errno(::link(file.constData(), numbered.constData()) == 0);
    case Call::Unlink:
        return Errno(::unlink(numbered.constData()) == 0);
    case Call::Mkdir:
        return Errno(::mkdir(numbered.constData(), 0755) == 0);
    case Call::Rmdir:
        return Errno(::rmdir(numbered.constData()) == 0);
    case Call::Readdir: {
        DIR* dir = ::opendir(at.constData());
        if (!dir)
            return errno;
        errno = 0;
        while (::readdir(dir)) {
        }
        const int error = errno;
        ::closedir(dir);
        return error;
    }
    }
    return -1;
}

int AttemptOnOpenFile(Call call, int fd, int i)
{
    char byte = char('a' + i);
    switch (call) {
    case Call::Read:
        return Errno(::pread(fd, &byte, 1, i) == 1);
    case Call::Write:
        return Errno(::pwrite(fd, &byte, 1, i) == 1);
    default:
        return Errno(::fsync(fd) == 0);
    }
}

}  // namespace

// The file system under the fault tests: it passes calls through, fails the one it is told
// to, and after a power cut keeps exactly what was made durable.
class TestFaultFs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void passesThroughAndHidesItsControl();
    void keepsOnlyWhatWasMadeDurable_data();
    void keepsOnlyWhatWasMadeDurable();
    void cleanRemountKeepsEverything();
    void cutAtTheNthCall_data();
    void cutAtTheNthCall();
    void countsFiredFaultsAndClearDisarms();
    void mountAfterCutCutsAPowerStillOn();
    void cutFailsWhatWasOpen();
    void refusesUnnamedFiles();
    void failsTheNthCallOnce_data();
    void failsTheNthCallOnce();

private:
    QByteArray At() const { return QFile::encodeName(m_fs->MountPoint()); }
    bool Shape(const QString& relative, const QByteArray& content, mode_t mode = 0644);
    // old.txt ("old"), the folder dir holding kept.txt ("kept") and an empty folder, mounted.
    bool ShapeStartingTree();

    std::unique_ptr<FaultFsMount> m_fs;
};

bool TestFaultFs::Shape(const QString& relative, const QByteArray& content, mode_t mode)
{
    const QByteArray path = QFile::encodeName(m_fs->BackingFolder() + '/' + relative);
    return WriteFile(path, content) && ::chmod(path.constData(), mode) == 0;
}

bool TestFaultFs::ShapeStartingTree()
{
    // The backing folder is shaped before a mount, so the first one is remade.
    return Shape("old.txt", "old") && QDir().mkpath(m_fs->BackingFolder() + "/dir") &&
           QDir().mkpath(m_fs->BackingFolder() + "/empty") && Shape("dir/kept.txt", "kept") && m_fs->Remount();
}

void TestFaultFs::init()
{
    m_fs = std::make_unique<FaultFsMount>();
    if (!m_fs->IsMounted())
        QSKIP(qPrintable(m_fs->Problem()));
}

void TestFaultFs::cleanup()
{
    if (m_fs && m_fs->IsMounted())
        QVERIFY2(m_fs->DriverRunning(), "the file system's driver died");
    m_fs.reset();
}

void TestFaultFs::passesThroughAndHidesItsControl()
{
    QVERIFY(WriteFile(At() + "/a.txt", "through"));
    QVERIFY(::mkdir((At() + "/sub").constData(), 0750) == 0);
    QCOMPARE(Content(QFile::encodeName(m_fs->BackingFolder()) + "/a.txt"), QByteArray("through"));
    QCOMPARE(QDir(m_fs->MountPoint()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"a.txt", "sub"}));
    QVERIFY(m_fs->FailNth(Call::Write, 1, EIO));  // commands still reach it
}

void TestFaultFs::keepsOnlyWhatWasMadeDurable_data()
{
    // Before each: old.txt ("old", mode 644), the folder dir holding kept.txt, an empty folder.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("after");
    const auto row = [](const char* name, const char* steps, const char* after) {
        QTest::newRow(name) << QString::fromUtf8(steps) << QString::fromUtf8(after);
    };
    row("nothing synced: all as it was", "write old.txt new; write new.txt data; mkdir d",
        "old.txt=old; new.txt!; d!; dir/kept.txt=kept");
    row("fsync of an overwrite keeps it", "write old.txt new; fsync old.txt", "old.txt=new");
    row("fdatasync of an overwrite keeps it", "write old.txt new; fdatasync old.txt", "old.txt=new");
    row("new file synced, folder not: no name", "write new.txt data; fsync new.txt", "new.txt!");
    row("folder synced, new file not: empty", "write new.txt data; fsync .", "new.txt=");
    row("file and folder synced: kept", "write new.txt data; fsync new.txt; syncdir .", "new.txt=data");
    row("rename over, folder synced: new", "write tmp new; fsync tmp; rename tmp old.txt; syncdir .",
        "old.txt=new; tmp!");
    row("rename over, folder not synced: old", "write tmp new; fsync tmp; rename tmp old.txt", "old.txt=old; tmp!");
    row("rename over of unsynced data: empty", "write tmp new; rename tmp old.txt; syncdir .", "old.txt=; tmp!");
    row("rename without replace, synced", "write tmp new; fsync tmp; noreplace tmp fresh; syncdir .",
        "fresh=new; tmp!");
    row("unlink, folder not synced: back", "unlink old.txt", "old.txt=old");
    row("unlink, folder synced: gone", "unlink old.txt; syncdir .", "old.txt!");
    row("hard link, folder synced", "link old.txt twin; syncdir .", "twin=old; twin==old.txt");
    row("hard link, folder not synced", "link old.txt twin", "twin!; old.txt=old");
    row("publish by link and unlink", "write .pending new; fsync .pending; link .pending pub; unlink .pending; syncdir .",
        "pub=new; .pending!");
    row("move, only the new folder synced: both names", "rename old.txt dir/moved; syncdir dir",
        "old.txt=old; dir/moved=old; dir/moved==old.txt");
    row("move, only the old folder synced: neither", "rename old.txt dir/moved; syncdir .", "old.txt!; dir/moved!");
    row("move, both synced", "rename old.txt dir/moved; syncdir dir; syncdir .", "old.txt!; dir/moved=old");
    row("new folder not in its parent: lost with its files",
        "mkdir d; write d/f x; fsync d/f; syncdir d", "d!");
    row("new folder in its parent, its files not", "mkdir d; write d/f x; fsync d/f; syncdir .", "d/; d/f!");
    row("new folder and its files", "mkdir d; write d/f x; fsync d/f; syncdir d; syncdir .", "d/f=x");
    row("folder moved into another: one place", "mkdir d; syncdir .; rename d dir/d; syncdir dir",
        "d!; dir/d/");
    row("rmdir, parent not synced: back", "rmdir empty", "empty/");
    row("rmdir, parent synced: gone", "rmdir empty; syncdir .", "empty!");
    row("link, folder synced", "symlink ln old.txt; syncdir .", "ln->old.txt");
    row("link, folder not synced", "symlink ln old.txt", "ln!");
    row("chmod not synced", "chmod old.txt 444", "old.txt@644");
    row("chmod and fsync", "chmod old.txt 444; fsync old.txt", "old.txt@444");
    row("chmod and fdatasync: mode not kept", "chmod old.txt 444; fdatasync old.txt", "old.txt@644");
    row("later overwrite, unsynced, of a kept new file",
        "write new.txt one; fsync new.txt; syncdir .; write new.txt two", "new.txt=one");
    row("sync of everything", "write old.txt new; mkdir d; write d/f x; symlink d/ln f; unlink dir/kept.txt; syncall",
        "old.txt=new; d/f=x; d/ln->f; dir/kept.txt!");
}

void TestFaultFs::keepsOnlyWhatWasMadeDurable()
{
    QFETCH(QString, steps);
    QFETCH(QString, after);
    QVERIFY2(ShapeStartingTree(), qPrintable(m_fs->Problem()));

    for (const QString& step : steps.split(u';', Qt::SkipEmptyParts)) {
        const bool ran = step.trimmed() == u"syncall" ? m_fs->SyncAll() : RunStep(At(), step.trimmed().toUtf8().split(' '));
        QVERIFY2(ran, qPrintable(step + ": " + qt_error_string(errno)));
    }
    QVERIFY2(m_fs->CutPower(), qPrintable(m_fs->Problem()));
    for (const QString& expectation : after.split(u';', Qt::SkipEmptyParts)) {
        const QString wrong = Check(At(), expectation.trimmed().toUtf8());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

void TestFaultFs::cleanRemountKeepsEverything()
{
    QVERIFY(WriteFile(At() + "/new.txt", "unsynced"));
    QVERIFY(m_fs->Remount());
    QCOMPARE(Content(At() + "/new.txt"), QByteArray("unsynced"));
    // What the disk held at the mount counts as durable.
    QVERIFY(m_fs->CutPower());
    QCOMPARE(Content(At() + "/new.txt"), QByteArray("unsynced"));
}

void TestFaultFs::cutAtTheNthCall_data()
{
    // Before each: old.txt ("old"), the folder dir holding kept.txt, an empty folder. Each of
    // the steps is one call; the one the cut comes before, and every later one, fails.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cutAt");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("after");
    QTest::newRow("the calls before it keep what they made durable")
        << "write dir/loose.txt data" << 3 << "mkdir d; syncdir .; unlink old.txt; mkdir e"
        << "d/; old.txt=old; dir/loose.txt!; e!";
    QTest::newRow("the call it comes before does not run")
        << "" << 3 << "mkdir d; unlink old.txt; syncdir ." << "d!; old.txt=old";
    QTest::newRow("every kind of change counts")
        << "" << 6 << "symlink ln old.txt; chmod old.txt 444; link old.txt twin; rename twin twin2; rmdir empty; syncdir ."
        << "ln!; twin2!; empty/";
    QTest::newRow("a listing counts") << "" << 3 << "mkdir d; list .; syncdir ." << "d!";
    QTest::newRow("the first call") << "mkdir d" << 1 << "syncdir ." << "d!";
}

void TestFaultFs::cutAtTheNthCall()
{
    QFETCH(QString, before);
    QFETCH(int, cutAt);
    QFETCH(QString, steps);
    QFETCH(QString, after);
    QVERIFY2(ShapeStartingTree(), qPrintable(m_fs->Problem()));
    for (const QString& step : before.split(u';', Qt::SkipEmptyParts))
        QVERIFY2(RunStep(At(), step.trimmed().toUtf8().split(' ')), qPrintable(step + ": " + qt_error_string(errno)));

    const int open = ::open((At() + "/old.txt").constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(open >= 0);

    QVERIFY2(m_fs->CutAtCall(cutAt), qPrintable(m_fs->Problem()));
    const QStringList calls = steps.split(u';', Qt::SkipEmptyParts);
    for (int i = 0; i < calls.size(); ++i) {
        const int error = Errno(RunStep(At(), calls.at(i).trimmed().toUtf8().split(' ')));
        QVERIFY2(error == (i + 1 < cutAt ? 0 : EIO),
                 qPrintable(calls.at(i) + ": " + (error ? qt_error_string(error) : QStringLiteral("done"))));
    }
    QVERIFY(m_fs->PowerWentOut());
    // A dead disk: nothing is found, and what was open reads nothing.
    struct stat st {};
    QCOMPARE(Errno(::lstat((At() + "/old.txt").constData(), &st) == 0), EIO);
    char byte = 0;
    QCOMPARE(Errno(::pread(open, &byte, 1, 0) == 1), EIO);
    ::close(open);

    QVERIFY2(m_fs->MountAfterCut(), qPrintable(m_fs->Problem()));
    QVERIFY(!m_fs->PowerWentOut());
    for (const QString& expectation : after.split(u';', Qt::SkipEmptyParts)) {
        const QString wrong = Check(At(), expectation.trimmed().toUtf8());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

void TestFaultFs::countsFiredFaultsAndClearDisarms()
{
    QVERIFY(WriteFile(At() + "/a.txt", "a"));
    QCOMPARE(m_fs->FaultsFired(), 0);
    QVERIFY(m_fs->FailNth(Call::Mkdir, 1, ENOSPC));
    QVERIFY(m_fs->FailNth(Call::Unlink, 2, EACCES));
    QCOMPARE(Errno(::mkdir((At() + "/d").constData(), 0755) == 0), ENOSPC);
    QCOMPARE(m_fs->FaultsFired(), 1);
    QVERIFY(::mkdir((At() + "/d").constData(), 0755) == 0);
    QVERIFY(::unlink((At() + "/a.txt").constData()) == 0);
    QCOMPARE(m_fs->FaultsFired(), 1);

    QVERIFY(m_fs->FailNth(Call::Mkdir, 1, ENOSPC));
    QVERIFY(m_fs->CutAtCall(2));
    QVERIFY(m_fs->ClearFaults());
    QVERIFY(::mkdir((At() + "/e").constData(), 0755) == 0);
    QVERIFY(::rmdir((At() + "/e").constData()) == 0);
    QVERIFY(::rmdir((At() + "/d").constData()) == 0);
    QVERIFY(!m_fs->PowerWentOut());
    QCOMPARE(m_fs->FaultsFired(), 1);
}

void TestFaultFs::mountAfterCutCutsAPowerStillOn()
{
    QVERIFY(WriteFile(At() + "/new.txt", "unsynced"));
    QVERIFY2(m_fs->MountAfterCut(), qPrintable(m_fs->Problem()));
    QVERIFY(!QFile::exists(m_fs->MountPoint() + "/new.txt"));
}

void TestFaultFs::cutFailsWhatWasOpen()
{
    QVERIFY(WriteFile(At() + "/a.txt", "abc"));
    const int fd = ::open((At() + "/a.txt").constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QVERIFY(m_fs->CutPower());
    char byte = 0;
    QCOMPARE(::pread(fd, &byte, 1, 0), ssize_t(-1));
    QCOMPARE(::write(fd, "x", 1), ssize_t(-1));
    ::close(fd);
}

void TestFaultFs::refusesUnnamedFiles()
{
    const int fd = ::open(At().constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    QCOMPARE(fd, -1);
    QCOMPARE(errno, EOPNOTSUPP);
}

void TestFaultFs::failsTheNthCallOnce_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("error");
    QTest::newRow("open") << Call::Open << 2 << EACCES;
    QTest::newRow("read") << Call::Read << 3 << EIO;
    QTest::newRow("write") << Call::Write << 2 << ENOSPC;
    QTest::newRow("fsync") << Call::Fsync << 1 << EIO;
    QTest::newRow("rename") << Call::Rename << 2 << EROFS;
    QTest::newRow("link") << Call::Link << 3 << ENOSPC;
    QTest::newRow("unlink") << Call::Unlink << 2 << EACCES;
    QTest::newRow("mkdir") << Call::Mkdir << 2 << ENOSPC;
    QTest::newRow("rmdir") << Call::Rmdir << 1 << EROFS;
    QTest::newRow("readdir") << Call::Readdir << 2 << EIO;
}

void TestFaultFs::failsTheNthCallOnce()
{
    QFETCH(Call, call);
    QFETCH(int, n);
    QFETCH(int, error);
    constexpr int kCalls = 4;
    QVERIFY(Shape("file", "0123456789"));
    for (int i = 0; i <= kCalls; ++i) {
        if (call == Call::Unlink)
            QVERIFY(Shape("item" + QString::number(i), "x"));
        if (call == Call::Rmdir)
            QVERIFY(QDir().mkpath(m_fs->BackingFolder() + "/item" + QString::number(i)));
        if (call == Call::Rename)
            QVERIFY(Shape("from" + QString::number(i), "x"));
    }
    QVERIFY(m_fs->Remount());
    const int fd = ::open((At() + "/file").constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QVERIFY2(m_fs->FailNth(call, n, error), qPrintable(m_fs->Problem()));
    const bool onOpenFile = call == Call::Read || call == Call::Write || call == Call::Fsync;
    for (int i = 1; i <= kCalls; ++i) {
        const int got = onOpenFile ? AttemptOnOpenFile(call, fd, i) : Attempt(call, At(), i);
        QCOMPARE(got, i == n ? error : 0);
    }
    ::close(fd);
    // The failed call changed nothing.
    const QByteArray failed = At() + "/item" + QByteArray::number(n);
    struct stat st {};
    switch (call) {
    case Call::Write:
        QCOMPARE(Content(At() + "/file").at(n), '0' + n);
        break;
    case Call::Rename:
    case Call::Link:
    case Call::Mkdir:
        QCOMPARE(::lstat(failed.constData(), &st), -1);
        break;
    case Call::Unlink:
    case Call::Rmdir:
        QCOMPARE(::lstat(failed.constData(), &st), 0);
        break;
    default:
        break;
    }
}

QTEST_GUILESS_MAIN(TestFaultFs)
#include "tst_faultfs.moc"
