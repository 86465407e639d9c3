// SPDX-License-Identifier: GPL-3.0-or-later
#include "FsOpRunner.h"

#include "base/FileExists.h"
#include "support/ErrorKindNames.h"
#include "support/TempDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct Found {
    QString name;
    bool isFolder;
    bool isLink;
    bool operator==(const Found&) const = default;
};

// Every entry of a search, sorted by name; empty when the search did not start.
QList<Found> Collect(IFileSystem& fs, const QString& pattern, SearchHint hint = SearchHint::Any)
{
    QList<Found> found;
    auto search = fs.FindFirst(pattern, hint);
    if (!search)
        return found;
    do {
        const FindEntry& e = search.value()->Current();
        found.append({e.name, e.isFolder, e.type == EntryKind::Link});
    } while (search.value()->Next());
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.name < b.name; });
    return found;
}

QStringList Names(const QList<Found>& found)
{
    QStringList names;
    for (const Found& f : found)
        names.append(f.name);
    return names;
}

// Sets a POSIX access list on the host file, in the kernel's own form, with one named user or
// group; the mode follows from it. False where the file system keeps no lists.
enum class Named { User = 0x02, Group = 0x08 };
bool SetAccessList(const QString& hostPath, unsigned ownerPerm, Named kind, quint32 id, unsigned namedPerm,
                   unsigned groupPerm, unsigned mask, unsigned otherPerm)
{
    struct Entry {
        quint16 tag;
        quint16 perm;
        quint32 id;
    };
    const quint32 version = 2;
    const quint32 none = quint32(-1);
    const Entry entries[] = {{0x01, quint16(ownerPerm), none},
                             {quint16(kind == Named::User ? 0x02 : 0x04), quint16(kind == Named::User ? namedPerm : groupPerm),
                              kind == Named::User ? id : none},
                             {quint16(kind == Named::User ? 0x04 : 0x08), quint16(kind == Named::User ? groupPerm : namedPerm),
                              kind == Named::User ? none : id},
                             {0x10, quint16(mask), none},
                             {0x20, quint16(otherPerm), none}};
    QByteArray value(reinterpret_cast<const char*>(&version), sizeof version);
    value.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return ::setxattr(QFile::encodeName(hostPath).constData(), "system.posix_acl_access", value.constData(),
                      size_t(value.size()), 0) == 0;
}

// What the wrapper says when it runs nothing but true: why it cannot run a command here.
QString WhyCannotRun(QStringList wrapper)
{
    if (wrapper.isEmpty())
        return QStringLiteral("the service did not run");
    QProcess process;
    process.start(wrapper.takeFirst(), wrapper << QStringLiteral("true"));
    if (!process.waitForFinished(60000))
        return process.errorString();
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return said.isEmpty() ? QStringLiteral("it ran; the search under it did not") : said;
}

}  // namespace

// Directory searches: the device's matching, what is left out, and a large folder.
class TestDeviceSearch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void matchesNames_data();
    void matchesNames();
    void reportsFolderBitAndLinks();
    void leavesOutWhatTheDeviceCannotName();
    void foldersOnlyHint();
    void failsWithNotFound_data();
    void failsWithNotFound();
    void fileExists_data();
    void fileExists();
    void searchesAHundredThousandEntries();
    void fileLengthAsAnOpenWouldTell_data();
    void fileLengthAsAnOpenWouldTell();
    void fileLengthOfAnUnreadableFileAsNobody();
    void readableAsAnOpenWouldTell_data();
    void readableAsAnOpenWouldTell();
    void searchesInsideTheCurrentFolder();
    void currentAttributesLookedUpAgain();

private:
    std::unique_ptr<TempDevice> m_device;
};

void TestDeviceSearch::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Windows/Fonts"));
    QVERIFY(d.MakeFolder("Windows/Empty"));
    for (const char* name : {"a.jpg", "B.JPG", "c.jpeg", "notes", "x.jpg.bak", "home_manila", ".hidden"})
        QVERIFY(d.MakeFile(QString("Windows/") + name));
}

void TestDeviceSearch::matchesNames_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("names");

    const QStringList all{".hidden", "B.JPG", "Empty", "Fonts", "a.jpg", "c.jpeg", "home_manila", "notes", "x.jpg.bak"};
    QTest::newRow("*.* lists everything, no dot needed") << "\\Windows\\*.*" << all;
    QTest::newRow("folder in another case") << "\\WINDOWS\\*.*" << all;
    QTest::newRow("*.jpg, any case, whole name") << "\\Windows\\*.jpg" << QStringList{"B.JPG", "a.jpg"};
    QTest::newRow("*.JPEG") << "\\Windows\\*.JPEG" << QStringList{"c.jpeg"};
    QTest::newRow("*_manila") << "\\Windows\\*_manila" << QStringList{"home_manila"};
    QTest::newRow("literal name in another case") << "\\Windows\\b.jpg" << QStringList{"B.JPG"};
    QTest::newRow("literal folder") << "\\Windows\\fonts" << QStringList{"Fonts"};
    QTest::newRow("root") << "\\*.*" << QStringList{"Windows"};
}

void TestDeviceSearch::matchesNames()
{
    QFETCH(QString, pattern);
    QTEST(Names(Collect(m_device->Fs(), pattern)), "names");
}

void TestDeviceSearch::reportsFolderBitAndLinks()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Links"));
    QVERIFY(d.MakeLink("Links/toFolder", "../Windows/Fonts"));
    QVERIFY(d.MakeLink("Links/toFile", "../Windows/a.jpg"));
    QVERIFY(d.MakeLink("Links/outside", "/tmp"));
    QVERIFY(d.MakeLink("Links/escape", "../.."));
    QVERIFY(d.MakeLink("Links/dangling", "missing"));
    QVERIFY(d.MakeLink("Links/loop", "loop"));
    QVERIFY(d.MakeFolder("Links/real"));
    QVERIFY(d.MakeFifo("Links/pipe"));
    const QList<Found> expected{
        {"dangling", false, true}, {"escape", false, true}, {"loop", false, true},   {"outside", false, true},
        {"pipe", false, false},    {"real", true, false},   {"toFile", false, true}, {"toFolder", true, true},
    };
    QCOMPARE(Collect(d.Fs(), "\\Links\\*.*"), expected);
}

void TestDeviceSearch::leavesOutWhatTheDeviceCannotName()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Odd"));
    QVERIFY(d.MakeRawFile("Odd/back\\slash"));
    QVERIFY(d.MakeRawFile("Odd/what?"));
    QVERIFY(d.MakeRawFile("Odd/a:b"));
    QVERIFY(d.MakeRawFile("Odd/caf\xe9"));
    QVERIFY(d.MakeRawFile("Odd/new\nline"));
    QVERIFY(d.MakeRawFile("Odd/caf\xc3\xa9"));
    QCOMPARE(Names(Collect(d.Fs(), "\\Odd\\*.*")), QStringList{QString::fromUtf8("café")});
    // Nor can such a name be asked for.
    QCOMPARE(d.Fs().GetAttributes("\\Odd\\back\\slash").error().kind, ErrorKind::NotFound);
    QCOMPARE(d.Fs().FindFirst("\\Odd\\what?", SearchHint::Any).error().kind, ErrorKind::NotFound);
}

void TestDeviceSearch::foldersOnlyHint()
{
    QVERIFY(m_device->MakeLink("Windows/FontsLink", "Fonts"));
    QCOMPARE(Names(Collect(m_device->Fs(), "\\Windows\\*.*", SearchHint::FoldersOnly)),
             (QStringList{"Empty", "Fonts", "FontsLink"}));
    QVERIFY(!m_device->Fs().FindFirst("\\Windows\\a.jpg", SearchHint::FoldersOnly));
}

void TestDeviceSearch::failsWithNotFound_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<ErrorKind>("kind");

    QTest::newRow("no match") << "\\Windows\\*.png" << ErrorKind::NotFound;
    QTest::newRow("empty folder") << "\\Windows\\Empty\\*.*" << ErrorKind::NotFound;
    QTest::newRow("missing folder") << "\\Nowhere\\*.*" << ErrorKind::NotFound;
    QTest::newRow("file as folder") << "\\Windows\\a.jpg\\*.*" << ErrorKind::NotFound;
    QTest::newRow("through a link out of the root") << "\\Windows\\Out\\*.*" << ErrorKind::NotFound;
    QTest::newRow("folder path alone") << "\\Windows\\" << ErrorKind::NotFound;
    QTest::newRow("root alone") << "\\" << ErrorKind::NotFound;
    QTest::newRow("dot-dot") << "\\Windows\\..\\*.*" << ErrorKind::BadName;
    QTest::newRow("relative") << "*.*" << ErrorKind::BadName;
}

void TestDeviceSearch::failsWithNotFound()
{
    QFETCH(QString, pattern);
    QVERIFY(m_device->MakeLink("Windows/Out", "/"));
    const auto search = m_device->Fs().FindFirst(pattern, SearchHint::Any);
    QVERIFY(!search);
    QTEST(search.error().kind, "kind");
}

void TestDeviceSearch::fileExists_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("exists");

    QTest::newRow("file") << "\\Windows\\a.jpg" << true;
    QTest::newRow("file in another case") << "\\windows\\A.JPG" << true;
    QTest::newRow("folder") << "\\Windows\\Fonts" << true;
    QTest::newRow("pattern") << "\\Windows\\*_manila" << true;
    QTest::newRow("missing") << "\\Windows\\z.jpg" << false;
    QTest::newRow("bad path") << "\\Windows\\..\\a.jpg" << false;
}

void TestDeviceSearch::fileExists()
{
    QFETCH(QString, pattern);
    QTEST(FileExists(m_device->Fs(), pattern), "exists");
}

void TestDeviceSearch::searchesAHundredThousandEntries()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Many"));
    const QByteArray folder = QFile::encodeName(d.HostPath("Many")) + '/';
    constexpr int count = 100000;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = folder + "file" + QByteArray::number(i) + (i % 10 == 0 ? ".JPG" : ".txt");
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    const auto everything = Collect(d.Fs(), "\\Many\\*.*");
    QCOMPARE(everything.size(), count);
    QCOMPARE(Collect(d.Fs(), "\\Many\\*.jpg").size(), count / 10);
    QVERIFY(FileExists(d.Fs(), "\\Many\\FILE99999.TXT"));
}

void TestDeviceSearch::fileLengthAsAnOpenWouldTell_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("length");

    QTest::newRow("file") << "plain.txt" << qint64(7);
    QTest::newRow("empty file") << "empty.txt" << qint64(0);
    QTest::newRow("read-only attribute") << "locked.txt" << qint64(5);
    QTest::newRow("link to a file of a sibling folder") << "toSibling" << qint64(3);
    QTest::newRow("link to a file beside it") << "toPlain" << qint64(7);
    QTest::newRow("folder") << "Sub" << qint64(-1);
    QTest::newRow("link to a folder") << "toSub" << qint64(-1);
    QTest::newRow("fifo") << "pipe" << qint64(-1);
    QTest::newRow("socket") << "sock" << qint64(-1);
    QTest::newRow("device node") << "null" << qint64(-1);
    QTest::newRow("dangling link") << "dangling" << qint64(-1);
    QTest::newRow("link out of the root") << "outside" << qint64(-1);
    QTest::newRow("link that climbs out") << "escape" << qint64(-1);
    QTest::newRow("link loop") << "loop" << qint64(-1);
}

// The length a search reports without opening anything agrees with what opening the entry
// for reading tells, found by a full search and by a literal name alike.
void TestDeviceSearch::fileLengthAsAnOpenWouldTell()
{
    QFETCH(QString, name);
    QFETCH(qint64, length);
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Odd/Sub"));
    QVERIFY(d.MakeFolder("Other"));
    QVERIFY(d.MakeFile("Other/far.txt", "far"));
    QVERIFY(d.MakeFile("Odd/plain.txt", "1234567"));
    QVERIFY(d.MakeFile("Odd/empty.txt"));
    QVERIFY(d.MakeFile("Odd/locked.txt", "12345"));
    QVERIFY(d.SetMode("Odd/locked.txt", 0444));
    QVERIFY(d.MakeLink("Odd/toSibling", "../Other/far.txt"));
    QVERIFY(d.MakeLink("Odd/toPlain", "plain.txt"));
    QVERIFY(d.MakeLink("Odd/toSub", "Sub"));
    QVERIFY(d.MakeLink("Odd/dangling", "missing"));
    QVERIFY(d.MakeLink("Odd/outside", "/etc/passwd"));
    QVERIFY(d.MakeLink("Odd/escape", "../../" + QFile::encodeName(QFileInfo(d.HostRoot()).fileName()) + "/Odd/plain.txt"));
    QVERIFY(d.MakeLink("Odd/loop", "loop"));
    if (!d.MakeFifo("Odd/pipe") || !d.MakeSocket("Odd/sock"))
        QSKIP("cannot make a FIFO or a socket in the temporary folder");
    const bool haveNode = ::mknod(QFile::encodeName(d.HostPath("Odd/null")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (name == u"null" && !haveNode)
        QSKIP("cannot make a device node here");

    auto search = d.Fs().FindFirst("\\Odd\\*.*", SearchHint::Any);
    QVERIFY(search);
    bool found = false;
    do {
        if (search.value()->Current().name == name) {
            found = true;
            QCOMPARE(search.value()->CurrentFileLength(), length);
        }
    } while (search.value()->Next());
    QVERIFY(found);

    auto literal = d.Fs().FindFirst("\\ODD\\" + name.toUpper(), SearchHint::Any);
    QVERIFY(literal);
    QCOMPARE(literal.value()->CurrentFileLength(), length);

    auto opened = d.Fs().OpenForReading("\\Odd\\" + name);
    QCOMPARE(opened ? opened.value()->Status().value().length : qint64(-1), length);
}

void TestDeviceSearch::fileLengthOfAnUnreadableFileAsNobody()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("secret.txt", "s"));
    QVERIFY(d.SetMode("secret.txt", 0600));
    QVERIFY(d.MakeFile("open.txt", "o"));
    QVERIFY(d.MakeLink("toSecret", "secret.txt"));
    QVERIFY(d.SetMode("", 0755));
    const QString readable = RunFsOpAsNobody({d.HostRoot(), "length", "\\open.txt", "1"});
    if (readable.isEmpty() || RunFsOpAsNobody({d.HostRoot(), "read", "\\open.txt"}) != u"ok")
        QSKIP("cannot run a process as nobody on the temporary root here");
    QCOMPARE(readable, QStringLiteral("ok"));
    QCOMPARE(RunFsOpAsNobody({d.HostRoot(), "length", "\\SECRET.txt", "-1"}), QStringLiteral("ok"));
    QCOMPARE(RunFsOpAsNobody({d.HostRoot(), "length", "\\toSecret", "-1"}), QStringLiteral("ok"));
    // Root may read it, as its open would.
    QCOMPARE(RunFsOp({}, {d.HostRoot(), "length", "\\secret.txt", ::geteuid() == 0 ? "1" : "-1"}), QStringLiteral("ok"));
}

void TestDeviceSearch::searchesInsideTheCurrentFolder()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("Windows/Fonts/tahoma.ttf", "12"));
    QVERIFY(d.MakeFolder("Windows/Fonts/Sub"));
    QVERIFY(d.MakeFolder("Windows/Swapped/Inside"));
    QVERIFY(d.MakeFolder("Elsewhere/Secret"));
    QVERIFY(d.MakeLink("Windows/FontsLink", "Fonts"));

    QMap<QString, QString> inside;  // entry -> what a search inside it found, or its error kind
    auto search = d.Fs().FindFirst("\\Windows\\*.*", SearchHint::Any);
    QVERIFY(search);
    do {
        const QString name = search.value()->Current().name;
        if (name == u"Swapped") {
            // Swapped for a link to another tree after the search read it: refused, not followed.
            QVERIFY(QDir(d.HostPath("Windows")).rename("Swapped", "Moved"));
            QVERIFY(d.MakeLink("Windows/Swapped", "../Elsewhere"));
        }
        auto child = search.value()->SearchCurrentFolder("*.*", SearchHint::Any);
        QStringList found;
        if (child) {
            do {
                found.append(child.value()->Current().name);
                if (child.value()->Current().name == u"tahoma.ttf")
                    found.append(QString::number(child.value()->CurrentFileLength()));
            } while (child.value()->Next());
            found.sort();
        } else {
            found.append(ErrorKindName(child.error().kind));
        }
        inside.insert(name, found.join(u' '));
    } while (search.value()->Next());

    QCOMPARE(inside.value("Fonts"), QStringLiteral("2 Sub tahoma.ttf"));
    QCOMPARE(inside.value("Empty"), QStringLiteral("NotFound"));
    QCOMPARE(inside.value("FontsLink"), QStringLiteral("NotAFolder"));
    QCOMPARE(inside.value("a.jpg"), QStringLiteral("NotAFolder"));
    QCOMPARE(inside.value("Swapped"), QStringLiteral("NotFound"));
    // A folder's search inside a literal name's search too.
    auto literal = d.Fs().FindFirst("\\WINDOWS\\fonts", SearchHint::FoldersOnly);
    QVERIFY(literal);
    auto folders = literal.value()->SearchCurrentFolder("*.*", SearchHint::FoldersOnly);
    QVERIFY(folders);
    QCOMPARE(folders.value()->Current().name, QStringLiteral("Sub"));
    QVERIFY(!folders.value()->Next());
}

void TestDeviceSearch::currentAttributesLookedUpAgain()
{
    TempDevice& d = *m_device;
    QVERIFY(d.SetMode("Windows/a.jpg", 0444));
    QVERIFY(d.MakeLink("Windows/FontsLink", "Fonts"));
    QVERIFY(d.MakeLink("Windows/dangling", "missing"));
    auto search = d.Fs().FindFirst("\\Windows\\*.*", SearchHint::Any);
    QVERIFY(search);
    // Gone after the search read the folder.
    QVERIFY(QFile::remove(d.HostPath("Windows/notes")));
    QMap<QString, QString> attributes;
    do {
        const auto found = search.value()->CurrentAttributes();
        const auto asked = d.Fs().GetAttributes("\\Windows\\" + search.value()->Current().name);
        QCOMPARE(found.ok(), asked.ok());
        attributes.insert(search.value()->Current().name,
                          found ? QString("%1 %2").arg(found.value().isFolder).arg(found.value().readOnly)
                                : QString(ErrorKindName(found.error().kind)));
    } while (search.value()->Next());
    QCOMPARE(attributes.value("Fonts"), QStringLiteral("1 0"));
    QCOMPARE(attributes.value("FontsLink"), QStringLiteral("1 0"));
    QCOMPARE(attributes.value("a.jpg"), QStringLiteral("0 1"));
    QCOMPARE(attributes.value("dangling"), QStringLiteral("0 0"));
    QCOMPARE(attributes.value("notes"), QStringLiteral("NotFound"));
}

void TestDeviceSearch::readableAsAnOpenWouldTell_data()
{
    QTest::addColumn<QStringList>("wrapper");
    QTest::newRow("this process") << QStringList();
    const QStringList nobody = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    QTest::newRow("nobody") << nobody;
    QTest::newRow("nobody in the group root") << QStringList{"setpriv", "--reuid=nobody", "--regid=nogroup", "--groups=0"};
    QTest::newRow("nobody as the group root") << QStringList{"setpriv", "--reuid=nobody", "--regid=0", "--clear-groups"};
    QTest::newRow("root without the capabilities that read all")
        << QStringList{"setpriv", "--bounding-set=-dac_override,-dac_read_search", "--inh-caps=-all"};
    // In a user namespace the capabilities count only for files whose owner and group it maps,
    // and the kernel shows an id it does not map as 65534, which may also be one it maps.
    const QStringList rootAlone = {"unshare", "--user", "--map-root-user"};
    QTest::newRow("root of a namespace that maps root alone") << rootAlone;
    QTest::newRow("nobody as root of a namespace of its own") << nobody + rootAlone;
    const auto inNamespace = [](const char* map, const char* id) {
        return QStringList{QStringLiteral(KORVEL_USERNS), map, map, id, id};
    };
    QTest::newRow("root of a namespace that maps every id") << inNamespace("0 0 4294967295", "0");
    QTest::newRow("root of a namespace that maps the first 65536 ids") << inNamespace("0 0 65536", "0");
    const char* otherNobody = "0 0 1,65534 1000 1";
    QTest::newRow("root of a namespace whose 65534 is another host user") << inNamespace(otherNobody, "0");
    QTest::newRow("65534 of a namespace where it is another host user") << inNamespace(otherNobody, "65534");
}

// The length a search reports says "readable" exactly where an open for reading succeeds:
// owners, groups, every read bit, access lists and the entry kinds of the length test, for
// users with and without the privilege to read everything.
void TestDeviceSearch::readableAsAnOpenWouldTell()
{
    QFETCH(QStringList, wrapper);
    if (::geteuid() != 0)
        QSKIP("needs root to give the files their owners");
    if (!wrapper.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs setpriv");
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    if (!nobody || !nogroup)
        QSKIP("no user nobody and group nogroup here");
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Perm/Sub"));
    QVERIFY(d.SetMode("", 0755));
    QVERIFY(d.SetMode("Perm", 0755));
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
    } owners[] = {{"root", 0, 0}, {"nobody", nobody->pw_uid, nogroup->gr_gid}, {"nobodyRootGroup", nobody->pw_uid, 0},
                  {"rootNogroup", 0, nogroup->gr_gid}};
    for (const auto& owner : owners) {
        for (const mode_t mode : {0600, 0640, 0604, 0060, 0044, 0006, 0004, 0400, 0040, 0000, 0644, 0444}) {
            const QString name = QStringLiteral("Perm/%1-%2").arg(owner.name).arg(mode, 4, 8, QLatin1Char('0'));
            QVERIFY(d.MakeFile(name, "x"));
            QVERIFY(d.SetMode(name, mode));
            QVERIFY(::chown(QFile::encodeName(d.HostPath(name)).constData(), owner.owner, owner.group) == 0);
        }
    }
    // Lists that refuse what the bits grant, and grant what the bits refuse.
    const QString lists[] = {"Perm/listDeniesNobody", "Perm/listGrantsNobody", "Perm/listGrantsNogroup",
                             "Perm/listDeniesNogroup"};
    for (const QString& name : lists)
        QVERIFY(d.MakeFile(name, "x"));
    const bool haveLists =
        SetAccessList(d.HostPath(lists[0]), 6, Named::User, nobody->pw_uid, 0, 4, 4, 4)
        && SetAccessList(d.HostPath(lists[1]), 6, Named::User, nobody->pw_uid, 4, 0, 4, 0)
        && SetAccessList(d.HostPath(lists[2]), 6, Named::Group, nogroup->gr_gid, 4, 0, 4, 0)
        && SetAccessList(d.HostPath(lists[3]), 6, Named::Group, nogroup->gr_gid, 0, 0, 4, 4);
    QVERIFY(d.MakeFolder("Other"));
    QVERIFY(d.SetMode("Other", 0755));
    QVERIFY(d.MakeFile("Other/far.txt", "far"));
    QVERIFY(d.MakeFile("Other/secret.txt", "s"));
    QVERIFY(d.SetMode("Other/secret.txt", 0600));
    QVERIFY(d.MakeLink("Perm/toFar", "../Other/far.txt"));
    QVERIFY(d.MakeLink("Perm/toSecret", "../Other/secret.txt"));
    QVERIFY(d.MakeLink("Perm/toSub", "Sub"));
    QVERIFY(d.MakeLink("Perm/dangling", "missing"));
    QVERIFY(d.MakeLink("Perm/outside", "/etc/passwd"));
    QVERIFY(d.MakeFifo("Perm/pipe"));
    QVERIFY(d.MakeSocket("Perm/sock"));
    QVERIFY(::mknod(QFile::encodeName(d.HostPath("Perm/null")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);

    const QString result = RunFsOp(wrapper, {d.HostRoot(), "readable", "\\Perm\\"});
    if (result.isEmpty() || (!wrapper.isEmpty() && RunFsOp(wrapper, {d.HostRoot(), "find", "\\Perm\\*.*"}) != u"ok"))
        QSKIP(qPrintable(QStringLiteral("cannot run the search so here: ") + WhyCannotRun(wrapper)));
    QCOMPARE(result, QStringLiteral("ok"));
    if (!haveLists)
        QSKIP("no access lists on the temporary root's file system; the rest agreed");
}

QTEST_GUILESS_MAIN(TestDeviceSearch)
#include "tst_devicesearch.moc"

#include <algorithm>
#include <initializer_list>
#include <memory>
