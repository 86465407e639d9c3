// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/BuildFolderCatalog.h"
#include "catalog/CatalogLists.h"
#include "catalog/PathQueries.h"
#include "catalog/Subfolders.h"
#include "platform/devicefs/StockSpecialFolders.h"
#include "support/ForwardingFileSystem.h"
#include "support/FakeWaitCursor.h"
#include "support/OperationFakes.h"
#include "support/TempDevice.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

using Entry = std::pair<QString, QString>;
using Entries = QList<Entry>;

namespace {

// The stock folders, noting every lookup made while the wait cursor was down.
class CursorCheckingFolders : public ISpecialFolders {
public:
    explicit CursorCheckingFolders(const FakeWaitCursor& cursor) : m_cursor(cursor) {}
    QString Lookup(int id) const override
    {
        if (m_cursor.Depth() <= 0)
            ++lookupsWithoutCursor;
        ++lookups;
        return m_stock.Lookup(id);
    }
    mutable int lookups = 0;
    mutable int lookupsWithoutCursor = 0;

private:
    const FakeWaitCursor& m_cursor;
    StockSpecialFolders m_stock;
};

// Answers every id with one fixed path.
class FixedFolders : public ISpecialFolders {
public:
    explicit FixedFolders(QString answer) : m_answer(std::move(answer)) {}
    QString Lookup(int) const override { return m_answer; }

private:
    QString m_answer;
};

// The real file system, but a folder whose name is doomed is removed from the host just as
// the walk is about to enter it: found by the walk, gone when looked up once more.
class RemovingSearch final : public IDirectorySearch {
public:
    RemovingSearch(std::unique_ptr<IDirectorySearch> inner, const QString& doomed, const TempDevice& device)
        : m_inner(std::move(inner)), m_doomed(doomed), m_device(device)
    {
    }
    const FindEntry& Current() const override { return m_inner->Current(); }
    qint64 CurrentFileLength() const override { return m_inner->CurrentFileLength(); }
    Expected<FileAttributes> CurrentAttributes() const override { return m_inner->CurrentAttributes(); }
    Expected<std::unique_ptr<IDirectorySearch>> SearchCurrentFolder(const QString& pattern,
                                                                    SearchHint hint) const override
    {
        if (Current().name == m_doomed)
            QDir().rmdir(m_device.HostPath(m_hostPath + Current().name));
        auto inner = m_inner->SearchCurrentFolder(pattern, hint);
        if (!inner)
            return inner.error();
        auto search = std::make_unique<RemovingSearch>(std::move(inner.value()), m_doomed, m_device);
        search->m_hostPath = m_hostPath + Current().name + u'/';
        return std::unique_ptr<IDirectorySearch>(std::move(search));
    }
    bool Next() override { return m_inner->Next(); }

    QString m_hostPath;  // of the folder searched, relative to the root, ending with "/"

private:
    std::unique_ptr<IDirectorySearch> m_inner;
    QString m_doomed;
    const TempDevice& m_device;
};

class RemovingFileSystem final : public ForwardingFileSystem {
public:
    RemovingFileSystem(TempDevice& device, QString doomed, QString baseHostPath)
        : ForwardingFileSystem(device.Fs()),
          m_device(device),
          m_doomed(std::move(doomed)),
          m_baseHostPath(std::move(baseHostPath))
    {
    }
    Expected<std::unique_ptr<IDirectorySearch>> FindFirst(const QString& pattern, SearchHint hint) override
    {
        auto inner = m_device.Fs().FindFirst(pattern, hint);
        if (!inner)
            return inner.error();
        auto search = std::make_unique<RemovingSearch>(std::move(inner.value()), m_doomed, m_device);
        search->m_hostPath = m_baseHostPath;
        return std::unique_ptr<IDirectorySearch>(std::move(search));
    }

private:
    TempDevice& m_device;
    QString m_doomed;
    QString m_baseHostPath;
};

// Holds each look-up until `wanted` are in flight at once, or for a second at most, and keeps
// the most that ever were: a build that asks one after another never gets past one.
class GatheringFileSystem final : public ForwardingFileSystem {
public:
    GatheringFileSystem(TempDevice& device, bool roundTrips, int wanted)
        : ForwardingFileSystem(device.Fs()), m_roundTrips(roundTrips), m_wanted(wanted)
    {
    }
    Expected<FileAttributes> GetAttributes(const QString& path) override
    {
        {
            std::unique_lock lock(m_mutex);
            m_most = std::max(m_most, ++m_inFlight);
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::seconds(1), [this] { return m_most >= m_wanted; });
        }
        auto answer = ForwardingFileSystem::GetAttributes(path);
        const std::lock_guard lock(m_mutex);
        --m_inFlight;
        return answer;
    }
    bool LookupsAreRoundTrips() const override { return m_roundTrips; }
    int Most()
    {
        const std::lock_guard lock(m_mutex);
        return m_most;
    }

private:
    const bool m_roundTrips;
    const int m_wanted;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_inFlight = 0;
    int m_most = 0;
};

const QString kWindows = QStringLiteral("\\Windows\\");
const QString kFavorites = QStringLiteral("\\Windows\\Favorites\\");
const QString kPrograms = QStringLiteral("\\Windows\\Start Menu\\Programs\\");

QStringList WindowsViews()
{
    return {QStringLiteral("Sounds/Tones"), QStringLiteral("HTML Files"), QStringLiteral("DLL Files"),
            QStringLiteral("EXE Files"), QStringLiteral("BMP Files"), QStringLiteral("GIF Files"),
            QStringLiteral("JPEG Files"), QStringLiteral("PNG Files"), QStringLiteral("Shortcut Files"),
            QStringLiteral("Control Panel Applets")};
}

}  // namespace

class TestCatalog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void specialFolderLookup_data();
    void specialFolderLookup();
    void pathExists();
    void everyRowPresent();
    void noSpecialFolders();
    void windowsSectionWithoutManila();
    void favoritesSubfolders();
    void subfolderSort_data();
    void subfolderSort();
    void subfolderSortMatchesExchangeSort();
    void repeatedBaseTextInSubfolderPath();
    void rebuildReflectsChanges();
    void linksAreNotFollowed();
    void waitCursorCoversBuild();
    void subfolderGoneBeforeItsEntryIsLeftOut();
    void treeDeeperThanAHostPathEndsAsASearchFromTheRootWould();
    void roundTripLookupsAreAskedAtOnce_data();
    void roundTripLookupsAreAskedAtOnce();

private:
    void MakeFolder(const QString& devicePath);
    void MakeFile(const QString& devicePath);
    Entries Build();

    QString Relative(const QString& devicePath) const;

    std::unique_ptr<TempDevice> m_device;
    std::unique_ptr<OperationFakes> m_fakes;
    QStringList m_paths;
    QStringList m_names;
    QStringList m_subfolderPaths;
};

void TestCatalog::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    m_fakes = std::make_unique<OperationFakes>();
    m_paths.clear();
    m_names.clear();
    m_subfolderPaths.clear();
}

QString TestCatalog::Relative(const QString& devicePath) const
{
    QString relative = devicePath.mid(1);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return relative;
}

void TestCatalog::MakeFolder(const QString& devicePath)
{
    QVERIFY(m_device->MakeFolder(Relative(devicePath)));
}

void TestCatalog::MakeFile(const QString& devicePath)
{
    QVERIFY(m_device->MakeFile(Relative(devicePath)));
}

Entries TestCatalog::Build()
{
    CatalogLists lists{m_paths, m_names, m_subfolderPaths};
    BuildFolderCatalog(m_fakes->Context(m_device->Fs()), lists);
    Entries entries;
    for (qsizetype i = 0; i < std::min(m_paths.size(), m_names.size()); ++i)
        entries.append({m_paths[i], m_names[i]});
    if (m_paths.size() != m_names.size())
        entries.append({QStringLiteral("unequal lengths"), QString()});
    return entries;
}

void TestCatalog::specialFolderLookup_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("folder");
    QTest::newRow("gets a trailing backslash") << QStringLiteral("\\Windows") << QStringLiteral("\\Windows\\");
    QTest::newRow("no folder") << QString() << QString();
    QTest::newRow("259 characters fit") << QStringLiteral("\\") + QString(258, QLatin1Char('a'))
                                        << QStringLiteral("\\") + QString(258, QLatin1Char('a')) + QLatin1Char('\\');
    QTest::newRow("260 characters do not") << QStringLiteral("\\") + QString(259, QLatin1Char('a')) << QString();
}

void TestCatalog::specialFolderLookup()
{
    QFETCH(QString, answer);
    QFETCH(QString, folder);
    QCOMPARE(GetSpecialFolder(FixedFolders(answer), SpecialFolderId::Windows), folder);
}

void TestCatalog::pathExists()
{
    MakeFolder(QStringLiteral("\\Docs\\"));
    MakeFile(QStringLiteral("\\Docs\\a.txt"));
    QVERIFY(PathExists(m_device->Fs(), QStringLiteral("\\")));
    QVERIFY(PathExists(m_device->Fs(), QStringLiteral("\\Docs\\")));
    QVERIFY(PathExists(m_device->Fs(), QStringLiteral("\\docs")));
    QVERIFY(PathExists(m_device->Fs(), QStringLiteral("\\Docs\\A.TXT")));
    QVERIFY(!PathExists(m_device->Fs(), QStringLiteral("\\Docs\\b.txt")));
    QVERIFY(!PathExists(m_device->Fs(), QString()));
}

void TestCatalog::everyRowPresent()
{
    for (const char* folder : {"\\Windows\\StartUp\\", "\\Windows\\Fonts\\", "\\My Documents\\My Pictures\\",
                               "\\My Documents\\My Music\\", "\\Windows\\Rings\\", "\\Application Data\\",
                               "\\Windows\\AppMgr\\", "\\Windows\\Favorites\\Links\\",
                               "\\Windows\\Start Menu\\Programs\\Games\\"})
        MakeFolder(QString::fromLatin1(folder));
    MakeFile(QStringLiteral("\\Windows\\theme_manila"));

    Entries expected = {
        {QStringLiteral("\\Windows\\StartUp\\"), QStringLiteral("Startup")},
        {QStringLiteral("\\Windows\\Fonts\\"), QStringLiteral("Fonts")},
        {QStringLiteral("\\"), QStringLiteral("VOL Files")},
        {QStringLiteral("\\My Documents\\My Pictures\\"), QStringLiteral("My Pictures")},
        {QStringLiteral("\\My Documents\\My Music\\"), QStringLiteral("My Music")},
        {QStringLiteral("\\Windows\\Rings\\"), QStringLiteral("Ringtones")},
        {QStringLiteral("\\Application Data\\"), QStringLiteral("Application Data")},
        {QStringLiteral("\\Windows\\AppMgr\\"), QStringLiteral("AppMgr")},
        {QString(), QStringLiteral("-----Windows Folder-----")},
    };
    for (const QString& view : WindowsViews())
        expected.append({kWindows, view});
    expected.append({kWindows, QStringLiteral("HTC Manila Files")});
    expected.append({QString(), QStringLiteral("-----Bookmark Folders-----")});
    expected.append({kFavorites, QStringLiteral("<<Favorites>>")});
    expected.append({kFavorites + QStringLiteral("Links\\"), QStringLiteral("<Links>")});
    expected.append({QString(), QStringLiteral("-----Start Menu Folders-----")});
    expected.append({QStringLiteral("\\Windows\\Start Menu\\"), QStringLiteral("<<Start Menu>>")});
    expected.append({kPrograms, QStringLiteral("<<Programs>>")});
    expected.append({kPrograms + QStringLiteral("Games\\"), QStringLiteral("<Games>")});

    QCOMPARE(Build(), expected);
}

void TestCatalog::noSpecialFolders()
{
    // Stale entries from an earlier build must go as well.
    m_paths = QStringList{QStringLiteral("\\old\\")};
    m_names = QStringList{QStringLiteral("old")};
    const Entries expected = {
        {QStringLiteral("\\"), QStringLiteral("VOL Files")},
        {QString(), QStringLiteral("-----Start Menu Folders-----")},
    };
    QCOMPARE(Build(), expected);
}

void TestCatalog::windowsSectionWithoutManila()
{
    MakeFolder(kWindows);
    // Only the Windows folder itself counts, and a name merely containing the text does not match.
    MakeFile(QStringLiteral("\\Windows\\a_manila.txt"));
    MakeFolder(QStringLiteral("\\Windows\\Fonts\\"));
    MakeFile(QStringLiteral("\\Windows\\Fonts\\b_manila"));

    Entries expected = {
        {QStringLiteral("\\Windows\\Fonts\\"), QStringLiteral("Fonts")},
        {QStringLiteral("\\"), QStringLiteral("VOL Files")},
        {QString(), QStringLiteral("-----Windows Folder-----")},
    };
    for (const QString& view : WindowsViews())
        expected.append({kWindows, view});
    expected.append({QString(), QStringLiteral("-----Start Menu Folders-----")});
    QCOMPARE(Build(), expected);
}

void TestCatalog::favoritesSubfolders()
{
    MakeFolder(kFavorites + QStringLiteral("News\\"));
    MakeFolder(kFavorites + QStringLiteral("Links\\Sub\\"));
    MakeFile(kFavorites + QStringLiteral("Links\\page.url"));

    const Entries entries = Build();
    const qsizetype favorites = entries.indexOf(Entry{kFavorites, QStringLiteral("<<Favorites>>")});
    QVERIFY(favorites > 0);
    QCOMPARE(entries[favorites - 1], Entry(QString(), QStringLiteral("-----Bookmark Folders-----")));
    const Entries expected = {
        {kFavorites + QStringLiteral("Links\\"), QStringLiteral("<Links>")},
        {kFavorites + QStringLiteral("Links\\Sub\\"), QStringLiteral("<Links\\Sub>")},
        {kFavorites + QStringLiteral("News\\"), QStringLiteral("<News>")},
        {QString(), QStringLiteral("-----Start Menu Folders-----")},
    };
    QCOMPARE(entries.mid(favorites + 1), expected);
}

void TestCatalog::subfolderSort_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("capitals before small letters")
        << QStringList{QStringLiteral("apps"), QStringLiteral("Games")}
        << QStringList{QStringLiteral("<Games>"), QStringLiteral("<apps>")};
    QTest::newRow("blank before closing bracket")
        << QStringList{QStringLiteral("My"), QStringLiteral("My Stuff")}
        << QStringList{QStringLiteral("<My Stuff>"), QStringLiteral("<My>")};
    QTest::newRow("closing bracket before letters")
        << QStringList{QStringLiteral("AB"), QStringLiteral("A")}
        << QStringList{QStringLiteral("<A>"), QStringLiteral("<AB>")};
    QTest::newRow("digits before closing bracket")
        << QStringList{QStringLiteral("A"), QStringLiteral("A1")}
        << QStringList{QStringLiteral("<A1>"), QStringLiteral("<A>")};
}

void TestCatalog::subfolderSort()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, expected);
    MakeFolder(kPrograms);
    for (const QString& folder : folders)
        MakeFolder(kPrograms + folder + QLatin1Char('\\'));

    Build();
    const qsizetype programs = m_names.indexOf(QStringLiteral("<<Programs>>"));
    QVERIFY(programs >= 0);
    QCOMPARE(m_names.mid(programs + 1), expected);
    for (qsizetype i = programs + 1; i < m_names.size(); ++i)
        QCOMPARE(m_paths[i], kPrograms + m_names[i].mid(1).chopped(1) + QLatin1Char('\\'));
}

void TestCatalog::subfolderSortMatchesExchangeSort()
{
    // Names that exercise blanks, hyphens, digits, both cases, non-ASCII, a surrogate pair
    // (code units, not code points, decide) and nesting.
    const QStringList pieces = {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b c"),
                                QStringLiteral("b-c"), QStringLiteral("1"), QStringLiteral("Z"),
                                QStringLiteral("\u00e9"), QStringLiteral("\u00c9"), QStringLiteral("a1"),
                                QStringLiteral("\uff21"), QString::fromUcs4(U"\U0001F600")};
    QRandomGenerator random(4);
    QStringList created;
    for (int i = 0; i < 150; ++i) {
        QString relative;
        const int depth = random.bounded(1, 4);
        for (int level = 0; level < depth; ++level)
            relative += pieces[random.bounded(static_cast<int>(pieces.size()))] + QLatin1Char('\\');
        MakeFolder(kPrograms + relative);
    }

    Build();
    const qsizetype programs = m_names.indexOf(QStringLiteral("<<Programs>>"));
    QVERIFY(programs >= 0);
    const QStringList sorted = m_names.mid(programs + 1);
    QVERIFY(sorted.size() > 20);

    QStringList exchangeSorted = sorted;
    std::reverse(exchangeSorted.begin(), exchangeSorted.end());
    for (qsizetype i = 0; i + 1 < exchangeSorted.size(); ++i) {
        for (qsizetype j = i + 1; j < exchangeSorted.size(); ++j) {
            const QString& a = exchangeSorted[j];
            const QString& b = exchangeSorted[i];
            const bool less = std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(),
                                                           b.utf16() + b.size());
            if (less)
                exchangeSorted.swapItemsAt(i, j);
        }
    }
    QCOMPARE(sorted, exchangeSorted);
}

void TestCatalog::repeatedBaseTextInSubfolderPath()
{
    QCOMPARE(SubfolderDisplayName(QStringLiteral("\\A\\"), QStringLiteral("\\A\\B\\A\\C\\")),
             QStringLiteral("<B\\A\\C>"));

    // A real "BC" beside "B\...\C" must keep two different names.
    MakeFolder(kPrograms + QStringLiteral("B") + kPrograms + QStringLiteral("C\\"));
    MakeFolder(kPrograms + QStringLiteral("BC\\"));
    Build();
    const QString nested = kPrograms + QStringLiteral("B") + kPrograms + QStringLiteral("C\\");
    const qsizetype index = m_paths.indexOf(nested);
    QVERIFY(index >= 0);
    QCOMPARE(m_names[index], QStringLiteral("<B") + kPrograms + QStringLiteral("C>"));
    QCOMPARE(m_names.count(QStringLiteral("<BC>")), 1);
}

void TestCatalog::rebuildReflectsChanges()
{
    MakeFolder(kPrograms + QStringLiteral("Old\\"));
    MakeFolder(kFavorites);
    Build();
    QVERIFY(m_names.contains(QStringLiteral("<Old>")));
    QVERIFY(m_names.contains(QStringLiteral("<<Favorites>>")));

    QVERIFY(QDir(m_device->HostPath(Relative(kPrograms + QStringLiteral("Old")))).removeRecursively());
    QVERIFY(QDir(m_device->HostPath(Relative(kFavorites))).removeRecursively());
    MakeFolder(kPrograms + QStringLiteral("New\\"));
    const Entries entries = Build();

    QVERIFY(!m_names.contains(QStringLiteral("<Old>")));
    QVERIFY(!m_names.contains(QStringLiteral("<<Favorites>>")));
    QVERIFY(!m_names.contains(QStringLiteral("-----Bookmark Folders-----")));
    QCOMPARE(entries.last(), Entry(kPrograms + QStringLiteral("New\\"), QStringLiteral("<New>")));
    QCOMPARE(m_names.count(QStringLiteral("VOL Files")), 1);
}

void TestCatalog::linksAreNotFollowed()
{
    MakeFolder(kPrograms + QStringLiteral("Real\\Inner\\"));
    // Relative targets stay inside the device, so the links read as folders there.
    const QString programsHost = Relative(kPrograms);
    QVERIFY(m_device->MakeLink(programsHost + QStringLiteral("Real/Loop"), ".."));
    QVERIFY(m_device->MakeLink(programsHost + QStringLiteral("Twin"), "Real"));
    QVERIFY(m_device->MakeLink(programsHost + QStringLiteral("HostRoot"), "/"));

    QStringList collected;
    QVERIFY(CollectSubfolders(m_device->Fs(), kPrograms, collected));
    QCOMPARE(collected, (QStringList{kPrograms + QStringLiteral("Real\\"), kPrograms + QStringLiteral("Real\\Inner\\")}));

    Build();
    const qsizetype programs = m_names.indexOf(QStringLiteral("<<Programs>>"));
    QVERIFY(programs >= 0);
    QCOMPARE(m_names.mid(programs + 1), (QStringList{QStringLiteral("<Real>"), QStringLiteral("<Real\\Inner>")}));
}

void TestCatalog::waitCursorCoversBuild()
{
    MakeFolder(kPrograms + QStringLiteral("Games\\"));
    CursorCheckingFolders folders(m_fakes->waitCursor);
    CatalogLists lists{m_paths, m_names, m_subfolderPaths};
    OperationFakes& f = *m_fakes;
    const OperationContext context{m_device->Fs(), folders, f.messageBox, f.namePrompt, f.filePicker,
                                   f.progressDialog, f.waitCursor, f.shell, nullptr};
    BuildFolderCatalog(context, lists);
    QVERIFY(folders.lookups > 0);
    QCOMPARE(folders.lookupsWithoutCursor, 0);
    QCOMPARE(m_fakes->waitCursor.Depth(), 0);
}

void TestCatalog::subfolderGoneBeforeItsEntryIsLeftOut()
{
    MakeFolder(kPrograms + QStringLiteral("Apps\\Gone\\"));
    MakeFolder(kPrograms + QStringLiteral("Apps\\Kept\\"));
    MakeFolder(kPrograms + QStringLiteral("Games\\"));
    RemovingFileSystem fileSystem(*m_device, QStringLiteral("Gone"), Relative(kPrograms));
    CatalogLists lists{m_paths, m_names, m_subfolderPaths};
    AddSubfolderEntries(fileSystem, kPrograms, lists);
    // Collected, as the walk found it; no entry, as it was not there once more.
    QVERIFY(m_subfolderPaths.contains(kPrograms + QStringLiteral("Apps\\Gone\\")));
    QCOMPARE(m_names, (QStringList{QStringLiteral("<Apps>"), QStringLiteral("<Apps\\Kept>"), QStringLiteral("<Games>")}));
    QCOMPARE(m_paths.at(1), kPrograms + QStringLiteral("Apps\\Kept\\"));
}

namespace {

// A chain of folders of 200-character names below a folder, made and removed by descriptors
// since its host paths grow too long for any other way; the removal takes the folder's
// descriptor with it.
class DeepChain {
public:
    DeepChain(int base, int levels) : m_base(base)
    {
        int folder = ::dup(base);
        for (int level = 0; level < levels && folder >= 0; ++level) {
            if (::mkdirat(folder, kName.constData(), 0755) != 0)
                break;
            m_folders.push_back(folder);
            folder = ::openat(folder, kName.constData(), O_DIRECTORY | O_RDONLY);
        }
        if (folder >= 0)
            ::close(folder);
        m_made = static_cast<int>(m_folders.size()) == levels;
    }
    ~DeepChain()
    {
        for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it) {
            ::unlinkat(*it, kName.constData(), AT_REMOVEDIR);
            ::close(*it);
        }
        ::close(m_base);
    }
    DeepChain(const DeepChain&) = delete;
    DeepChain& operator=(const DeepChain&) = delete;
    bool Made() const { return m_made; }

private:
    inline static const QByteArray kName = QByteArray(200, 'd');
    int m_base;
    std::vector<int> m_folders;  // each holds the next level's folder
    bool m_made = false;
};

// The walk as searches from the root make it, each folder's search by its whole path.
void CollectFromTheRoot(IFileSystem& fileSystem, const QString& folder, QStringList& paths)
{
    auto search = fileSystem.FindFirst(folder + QStringLiteral("*.*"), SearchHint::FoldersOnly);
    if (!search)
        return;
    QStringList children;
    do {
        if (search.value()->Current().type == EntryKind::Folder)
            children.append(folder + search.value()->Current().name + u'\\');
    } while (search.value()->Next());
    for (const QString& child : children) {
        paths.append(child);
        CollectFromTheRoot(fileSystem, child, paths);
    }
}

}  // namespace

void TestCatalog::treeDeeperThanAHostPathEndsAsASearchFromTheRootWould()
{
    // Some twenty levels of 200-character names make a host path longer than any the host
    // resolves.
    QVERIFY(m_device->MakeFolder(Relative(kPrograms) + QStringLiteral("Short/Inner")));
    const int programsFolder = ::open(QFile::encodeName(m_device->HostPath(Relative(kPrograms))).constData(),
                                      O_DIRECTORY | O_RDONLY);
    QVERIFY(programsFolder >= 0);
    const DeepChain chain(programsFolder, 24);
    QVERIFY(chain.Made());

    QStringList collected;
    QVERIFY(CollectSubfolders(m_device->Fs(), kPrograms, collected));
    QStringList expected;
    CollectFromTheRoot(m_device->Fs(), kPrograms, expected);
    QCOMPARE(collected, expected);
    QVERIFY(collected.size() > 4 && collected.size() < 26);

    Build();
    const qsizetype programs = m_names.indexOf(QStringLiteral("<<Programs>>"));
    QVERIFY(programs >= 0);
    QCOMPARE(m_names.size() - programs - 1, collected.size());
    for (const QString& path : m_paths.mid(programs + 1))
        QVERIFY(PathExists(m_device->Fs(), path));
}


void TestCatalog::roundTripLookupsAreAskedAtOnce_data()
{
    QTest::addColumn<bool>("roundTrips");
    QTest::addColumn<int>("inFlight");
    QTest::addColumn<int>("most");
    QTest::newRow("a share: at once") << true << 8 << 100;
    QTest::newRow("a local disk: one after another") << false << 1 << 1;
}

// The same catalogue either way; only how its questions are asked differs.
void TestCatalog::roundTripLookupsAreAskedAtOnce()
{
    QFETCH(bool, roundTrips);
    QFETCH(int, inFlight);
    QFETCH(int, most);
    for (const char* folder : {"\\Windows\\StartUp\\", "\\Windows\\Fonts\\", "\\My Documents\\My Pictures\\",
                               "\\Windows\\Rings\\", "\\Windows\\Favorites\\Links\\Sub\\",
                               "\\Windows\\Start Menu\\Programs\\Games\\Cards\\"})
        MakeFolder(QString::fromLatin1(folder));
    MakeFile(QStringLiteral("\\Windows\\theme_manila"));
    const Entries serial = Build();
    const QStringList serialScratch = m_subfolderPaths;

    GatheringFileSystem fileSystem(*m_device, roundTrips, inFlight);
    CatalogLists lists{m_paths, m_names, m_subfolderPaths};
    BuildFolderCatalog(m_fakes->Context(fileSystem), lists);
    QVERIFY2(fileSystem.Most() >= inFlight && fileSystem.Most() <= most,
             qPrintable(QStringLiteral("at most %1 look-ups in flight at once").arg(fileSystem.Most())));
    Entries entries;
    for (qsizetype i = 0; i < m_paths.size(); ++i)
        entries.append({m_paths[i], m_names[i]});
    QCOMPARE(entries, serial);
    QCOMPARE(m_subfolderPaths, serialScratch);
}

QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
