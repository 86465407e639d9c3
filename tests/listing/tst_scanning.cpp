// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/Categories.h"
#include "listing/ScanFolder.h"
#include "listing/SizeText.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "support/ForwardingFileSystem.h"
#include "support/OrderedRows.h"
#include "support/SshShare.h"
#include "support/TempDevice.h"

#include <QtTest>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace {

// What happens around every length a listing asks through the wrappers below.
class LengthWatch {
public:
    virtual ~LengthWatch() = default;
    virtual qint64 Around(const std::function<qint64()>& ask) = 0;
};

// Holds each length asked until `wanted` are in flight at once, and keeps the most that ever
// were; after a second without them it holds none any more, so that a listing that asks one
// after another fails at once rather than a second a file.
class LengthGate final : public LengthWatch {
public:
    explicit LengthGate(int wanted) : m_wanted(wanted) {}
    qint64 Around(const std::function<qint64()>& ask) override
    {
        {
            std::unique_lock lock(m_mutex);
            m_most = std::max(m_most, ++m_inFlight);
            m_changed.notify_all();
            const bool gathered = m_changed.wait_for(lock, std::chrono::seconds(1),
                                                     [this] { return m_gaveUp || m_most >= m_wanted; });
            m_gaveUp = m_gaveUp || !gathered;
        }
        const qint64 length = ask();
        const std::lock_guard lock(m_mutex);
        --m_inFlight;
        return length;
    }
    int Most()
    {
        const std::lock_guard lock(m_mutex);
        return m_most;
    }

private:
    const int m_wanted;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_inFlight = 0;
    int m_most = 0;
    bool m_gaveUp = false;
};

// Asks the listing to stop as the given length is answered, while others are in flight.
class StopAtAnswer final : public LengthWatch {
public:
    explicit StopAtAnswer(int answer) : m_answer(answer) {}
    qint64 Around(const std::function<qint64()>& ask) override
    {
        if (++m_answered == m_answer)
            m_stop.request_stop();
        return ask();
    }
    std::stop_token Token() const { return m_stop.get_token(); }

private:
    const int m_answer;
    std::atomic<int> m_answered{0};
    std::stop_source m_stop;
};

class GatedQuestions final : public ILengthQuestions {
public:
    GatedQuestions(std::unique_ptr<ILengthQuestions> inner, LengthWatch& gate) : m_inner(std::move(inner)), m_gate(gate) {}
    void AddCurrent() override { m_inner->AddCurrent(); }
    size_t Count() const override { return m_inner->Count(); }
    qint64 Answer(size_t question) const override
    {
        return m_gate.Around([this, question] { return m_inner->Answer(question); });
    }
    void Clear() override { m_inner->Clear(); }

private:
    std::unique_ptr<ILengthQuestions> m_inner;
    LengthWatch& m_gate;
};

class GatedSearch final : public IDirectorySearch {
public:
    GatedSearch(std::unique_ptr<IDirectorySearch> inner, LengthWatch& gate) : m_inner(std::move(inner)), m_gate(gate) {}
    const FindEntry& Current() const override { return m_inner->Current(); }
    qint64 CurrentFileLength() const override
    {
        return m_gate.Around([this] { return m_inner->CurrentFileLength(); });
    }
    std::unique_ptr<ILengthQuestions> LengthQuestions() const override
    {
        return std::make_unique<GatedQuestions>(m_inner->LengthQuestions(), m_gate);
    }
    Expected<FileAttributes> CurrentAttributes() const override { return m_inner->CurrentAttributes(); }
    Expected<std::unique_ptr<IDirectorySearch>> SearchCurrentFolder(const QString& pattern, SearchHint hint) const override
    {
        return m_inner->SearchCurrentFolder(pattern, hint);
    }
    bool Next() override { return m_inner->Next(); }

private:
    std::unique_ptr<IDirectorySearch> m_inner;
    LengthWatch& m_gate;
};

// The real file system, taken for one whose look-ups are round trips or not, every length
// through the watch.
class GatedFileSystem final : public ForwardingFileSystem {
public:
    GatedFileSystem(IFileSystem& real, bool roundTrips, LengthWatch& gate)
        : ForwardingFileSystem(real), m_roundTrips(roundTrips), m_gate(gate)
    {
    }
    Expected<std::unique_ptr<IDirectorySearch>> FindFirst(const QString& pattern, SearchHint hint) override
    {
        auto inner = ForwardingFileSystem::FindFirst(pattern, hint);
        if (!inner)
            return inner.error();
        return std::unique_ptr<IDirectorySearch>(std::make_unique<GatedSearch>(std::move(inner.value()), m_gate));
    }
    bool LookupsAreRoundTrips() const override { return m_roundTrips; }

private:
    const bool m_roundTrips;
    LengthWatch& m_gate;
};

}  // namespace

class TestScanning : public QObject {
    Q_OBJECT

private slots:
    void init();
    void categoryPatterns_data();
    void categoryPatterns();
    void folderListingOrder_data();
    void folderListingOrder();
    void viewNeverListsFolders_data();
    void viewNeverListsFolders();
    void viewScansPatternsInOrder();
    void missingFolderGivesNoRows();
    void unopenableFileReadsReadOnly();
    void lengthsAreAskedAtOnceWhereThatPays_data();
    void lengthsAreAskedAtOnceWhereThatPays();
    void stopLeavesNoRowUnfinished_data();
    void stopLeavesNoRowUnfinished();
    void shareListsAsTheLocalDiskDoes();

private:
    void MakeFile(const QString& relative, int length = 0);
    void MakeFolder(const QString& relative);

    std::unique_ptr<TempDevice> m_device;
    QStringList m_names;
    QStringList m_sizes;
};

void TestScanning::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    m_names.clear();
    m_sizes.clear();
}

void TestScanning::MakeFile(const QString& relative, int length)
{
    QVERIFY(m_device->MakeFile(relative, QByteArray(length, 'x')));
}

void TestScanning::MakeFolder(const QString& relative)
{
    QVERIFY(m_device->MakeFolder(relative));
}

void TestScanning::categoryPatterns_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("sounds in scan order") << QStringLiteral("Sounds/Tones")
                                          << QStringList{QStringLiteral("*.wav"), QStringLiteral("*.mp3"),
                                                         QStringLiteral("*.wma")};
    QTest::newRow("names compare without case") << QStringLiteral("jpeg FILES")
                                                << QStringList{QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"),
                                                               QStringLiteral("*.jpe")};
    QTest::newRow("manila") << QStringLiteral("HTC Manila Files") << QStringList{QStringLiteral("*_manila")};
    QTest::newRow("control panel") << QStringLiteral("Control Panel Applets") << QStringList{QStringLiteral("*.cpl")};
    QTest::newRow("folder entry lists everything") << QStringLiteral("<Games>") << QStringList{QStringLiteral("*.*")};
    QTest::newRow("near miss is no view") << QStringLiteral("JPEG Files ") << QStringList{QStringLiteral("*.*")};
}

void TestScanning::categoryPatterns()
{
    QFETCH(QString, displayName);
    QFETCH(QStringList, patterns);
    QCOMPARE(CategoryPatterns(displayName), patterns);
}

void TestScanning::folderListingOrder_data()
{
    QTest::addColumn<bool>("hideFolders");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sizes");
    QTest::newRow("folders shown") << false
                                   << QStringList{QStringLiteral("Sub"), QStringLiteral("_x.txt"), QStringLiteral("A.txt"),
                                                  QStringLiteral("b.txt")}
                                   << QStringList{QStringLiteral("Folder"), QStringLiteral("0 Bytes"),
                                                  QStringLiteral("1.0 KB"),
                                                  QStringLiteral("12 Bytes")};
    QTest::newRow("folders hidden") << true
                                    << QStringList{QStringLiteral("_x.txt"), QStringLiteral("A.txt"), QStringLiteral("b.txt")}
                                    << QStringList{QStringLiteral("0 Bytes"), QStringLiteral("1.0 KB"),
                                                   QStringLiteral("12 Bytes")};
}

void TestScanning::folderListingOrder()
{
    QFETCH(bool, hideFolders);
    QFETCH(QStringList, names);
    QFETCH(QStringList, sizes);
    MakeFolder(QStringLiteral("Folder/Sub"));
    MakeFile(QStringLiteral("Folder/b.txt"), 12);
    MakeFile(QStringLiteral("Folder/A.txt"), 1025);
    MakeFile(QStringLiteral("Folder/_x.txt"), 0);
    MakeFile(QStringLiteral("Folder/Sub/inner.txt"), 5);

    const FolderRows folderRows = hideFolders ? FolderRows::Hide : FolderRows::Show;
    RowBuffers rows{m_names, m_sizes};
    CollectEntryRows(m_device->Fs(), QStringLiteral("\\Folder\\"), QStringLiteral("Folder"), folderRows, rows);
    QCOMPARE(m_names.size(), names.size());
    const OrderedRows ordered = OrderRows(m_names, m_sizes, folderRows);
    QCOMPARE(ordered.names, names);
    QCOMPARE(ordered.sizes, sizes);
}

void TestScanning::viewNeverListsFolders_data()
{
    QTest::addColumn<bool>("hideFolders");
    QTest::newRow("folders shown") << false;
    QTest::newRow("folders hidden") << true;
}

void TestScanning::viewNeverListsFolders()
{
    QFETCH(bool, hideFolders);
    MakeFolder(QStringLiteral("Windows/old.jpg"));
    MakeFile(QStringLiteral("Windows/photo.JPG"), 3);
    MakeFile(QStringLiteral("Windows/notes.txt"), 3);

    RowBuffers rows{m_names, m_sizes};
    CollectEntryRows(m_device->Fs(), QStringLiteral("\\Windows\\"), QStringLiteral("JPEG Files"),
                     hideFolders ? FolderRows::Hide : FolderRows::Show, rows);
    QCOMPARE(m_names, QStringList{QStringLiteral("photo.JPG")});
    QCOMPARE(m_sizes, QStringList{QStringLiteral("3 Bytes")});
}

void TestScanning::viewScansPatternsInOrder()
{
    MakeFolder(QStringLiteral("Windows"));
    MakeFile(QStringLiteral("Windows/a.wma"));
    MakeFile(QStringLiteral("Windows/b.mp3"));
    MakeFile(QStringLiteral("Windows/c.wav"));
    MakeFile(QStringLiteral("Windows/d.wav.txt"));

    RowBuffers rows{m_names, m_sizes};
    CollectEntryRows(m_device->Fs(), QStringLiteral("\\Windows\\"), QStringLiteral("Sounds/Tones"), FolderRows::Show,
                     rows);
    QCOMPARE(m_names, (QStringList{QStringLiteral("c.wav"), QStringLiteral("b.mp3"), QStringLiteral("a.wma")}));
}

void TestScanning::missingFolderGivesNoRows()
{
    MakeFolder(QStringLiteral("Empty"));
    RowBuffers rows{m_names, m_sizes};
    QVERIFY(!ScanFolder(m_device->Fs(), QStringLiteral("\\Gone\\"), kWholeFolderPattern, FolderRows::Show, rows));
    QVERIFY(!ScanFolder(m_device->Fs(), QStringLiteral("\\Empty\\"), kWholeFolderPattern, FolderRows::Show, rows));
    QVERIFY(m_names.isEmpty());
    QVERIFY(m_sizes.isEmpty());

    MakeFile(QStringLiteral("Empty/one.txt"));
    QVERIFY(ScanFolder(m_device->Fs(), QStringLiteral("\\Empty\\"), kWholeFolderPattern, FolderRows::Show, rows));
    QCOMPARE(m_names, QStringList{QStringLiteral("one.txt")});
}

void TestScanning::unopenableFileReadsReadOnly()
{
    QVERIFY(m_device->MakeFolder(QStringLiteral("Odd")));
    QVERIFY(m_device->MakeLink(QStringLiteral("Odd/dangling"), "nowhere"));
    if (!m_device->MakeFifo(QStringLiteral("Odd/pipe")))
        QSKIP("cannot make a FIFO in the temporary folder");
    MakeFile(QStringLiteral("Odd/plain"), 7);

    RowBuffers rows{m_names, m_sizes};
    QVERIFY(ScanFolder(m_device->Fs(), QStringLiteral("\\Odd\\"), kWholeFolderPattern, FolderRows::Show, rows));
    const OrderedRows ordered = OrderRows(m_names, m_sizes, FolderRows::Show);
    QCOMPARE(ordered.names, (QStringList{QStringLiteral("dangling"), QStringLiteral("pipe"), QStringLiteral("plain")}));
    QCOMPARE(ordered.sizes, (QStringList{QStringLiteral("Read-Only"), QStringLiteral("Read-Only"), QStringLiteral("7 Bytes")}));
}

void TestScanning::lengthsAreAskedAtOnceWhereThatPays_data()
{
    QTest::addColumn<bool>("roundTrips");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<int>("atMost");
    QTest::newRow("a share: at once") << true << 5000 << 8 << 1000;
    QTest::newRow("a large folder on a local disk: at once") << false << 5000 << 2 << 1000;
    QTest::newRow("a small folder on a local disk: one after another") << false << 200 << 1 << 1;
}

// The same rows either way, in batches that the large folder crosses.
void TestScanning::lengthsAreAskedAtOnceWhereThatPays()
{
    QFETCH(bool, roundTrips);
    QFETCH(int, files);
    QFETCH(int, atLeast);
    QFETCH(int, atMost);
    if (atLeast > 1 && !roundTrips && std::thread::hardware_concurrency() < 2)
        QSKIP("one processor: a local disk's look-ups are asked one after another");
    MakeFolder(QStringLiteral("Many/Inner"));
    for (int i = 0; i < files; ++i)
        MakeFile(QStringLiteral("Many/file %1.txt").arg(i), i % 1500);

    LengthGate gate(atLeast);
    GatedFileSystem fileSystem(m_device->Fs(), roundTrips, gate);
    RowBuffers rows{m_names, m_sizes};
    QVERIFY(ScanFolder(fileSystem, QStringLiteral("\\Many\\"), kWholeFolderPattern, FolderRows::Show, rows));
    QVERIFY2(gate.Most() >= atLeast && gate.Most() <= atMost,
             qPrintable(QStringLiteral("at most %1 lengths asked at once").arg(gate.Most())));
    // Every row once, each with its own file's text, however the answers came back.
    QCOMPARE(m_names.size(), files + 1);
    QCOMPARE(QSet<QString>(m_names.begin(), m_names.end()).size(), files + 1);
    for (qsizetype row = 0; row < m_names.size(); ++row) {
        const QString& name = m_names[row];
        const int file = name.mid(5).chopped(4).toInt();
        QCOMPARE(m_sizes[row], name == u"Inner" ? QStringLiteral("Folder") : SizeText(file % 1500));
    }
}

void TestScanning::stopLeavesNoRowUnfinished_data()
{
    QTest::addColumn<bool>("roundTrips");
    QTest::newRow("a share") << true;
    QTest::newRow("a local disk") << false;
}

// Stopped while lengths are in flight across batches: the rows kept each have their text, and
// none of those dropped lingers.
void TestScanning::stopLeavesNoRowUnfinished()
{
    QFETCH(bool, roundTrips);
    MakeFolder(QStringLiteral("Many"));
    for (int i = 0; i < 9000; ++i)
        MakeFile(QStringLiteral("Many/file %1.txt").arg(i), 2000);
    StopAtAnswer stopAt(5000);
    GatedFileSystem fileSystem(m_device->Fs(), roundTrips, stopAt);
    RowBuffers rows{m_names, m_sizes};
    QVERIFY(ScanFolder(fileSystem, QStringLiteral("\\Many\\"), kWholeFolderPattern, FolderRows::Show, rows,
                       stopAt.Token()));
    QVERIFY2(m_names.size() < 9000, qPrintable(QString::number(m_names.size())));
    QCOMPARE(m_sizes.size(), m_names.size());
    QCOMPARE(m_sizes.count(QStringLiteral("2.0 KB")), m_sizes.size());
}

// The same folder listed through an sshfs share of the device and from the disk itself: the
// same rows in the same order with the same texts.
void TestScanning::shareListsAsTheLocalDiskDoes()
{
    MakeFolder(QStringLiteral("Mixed/Sub"));
    for (int i = 0; i < 4500; ++i)
        MakeFile(QStringLiteral("Mixed/%1 photo.jpg").arg(i), (i * 7919) % 300000);
    MakeFile(QStringLiteral("Mixed/locked.txt"), 5);
    QVERIFY(::chmod(QFile::encodeName(m_device->HostPath(QStringLiteral("Mixed/locked.txt"))).constData(), 0) == 0);
    QVERIFY(m_device->MakeLink(QStringLiteral("Mixed/link.jpg"), "1 photo.jpg"));
    QVERIFY(m_device->MakeLink(QStringLiteral("Mixed/dangling.jpg"), "nowhere"));
    SshShare share(0, m_device->HostRoot());
    if (!share.IsMounted())
        QSKIP(qPrintable(share.Problem()));
    auto root = DeviceRoot::Open(share.MountPoint());
    QVERIFY(root.ok());
    LinuxFileSystem onShare(root.value());
    QVERIFY(onShare.LookupsAreRoundTrips());

    for (const QString& pattern : {kWholeFolderPattern, QStringLiteral("*.jpg")}) {
        QStringList localNames, localSizes, shareNames, shareSizes;
        RowBuffers local{localNames, localSizes};
        RowBuffers shared{shareNames, shareSizes};
        QVERIFY(ScanFolder(m_device->Fs(), QStringLiteral("\\Mixed\\"), pattern, FolderRows::Show, local));
        QVERIFY(ScanFolder(onShare, QStringLiteral("\\Mixed\\"), pattern, FolderRows::Show, shared));
        const OrderedRows localRows = OrderRows(localNames, localSizes, FolderRows::Show);
        const OrderedRows shareRows = OrderRows(shareNames, shareSizes, FolderRows::Show);
        QCOMPARE(shareRows.names, localRows.names);
        QCOMPARE(shareRows.sizes, localRows.sizes);
    }
}

QTEST_GUILESS_MAIN(TestScanning)
#include "tst_scanning.moc"
