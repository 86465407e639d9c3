// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/Categories.h"
#include "listing/ScanFolder.h"
#include "support/OrderedRows.h"
#include "support/TempDevice.h"

#include <QtTest>

#include <memory>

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

QTEST_GUILESS_MAIN(TestScanning)
#include "tst_scanning.moc"
