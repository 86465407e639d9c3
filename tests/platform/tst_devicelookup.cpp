// SPDX-License-Identifier: GPL-3.0-or-later
#include "FsOpRunner.h"
#include "support/TempDevice.h"
#include "support/ErrorKindNames.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// Attributes, case-insensitive lookup, confinement to the root, links and special files,
// and reading files.
class TestDeviceLookup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void attributes_data();
    void attributes();
    void exactNameWinsOverCaseVariant();
    void caseVariantsWithoutExactNameAreAmbiguous();
    void readsWholeAndInParts();
    void readsThroughLinksAndOtherCases_data();
    void readsThroughLinksAndOtherCases();
    void exactFolderWinsOverCaseTwinOnTheWay();
    void lookalikeTwinsEachNameTheirOwnFile_data();
    void lookalikeTwinsEachNameTheirOwnFile();
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
    void fifoNeverBlocks();
    void sparseFileLengthIs64Bit();
    void unreadableFileCannotBeOpenedAsNobody();

private:
    std::unique_ptr<TempDevice> m_device;
};

void TestDeviceLookup::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Windows/Fonts"));
    QVERIFY(d.MakeFile("Windows/Readme.TXT", "hello"));
    QVERIFY(d.MakeFile("Windows/locked.txt", "x"));
    QVERIFY(d.SetMode("Windows/locked.txt", 0444));
    QVERIFY(d.MakeLink("Windows/FontsLink", "Fonts"));
    QVERIFY(d.MakeLink("Windows/ReadmeLink", "Readme.TXT"));
    QVERIFY(d.MakeLink("Windows/UpLink", "../Windows/Fonts"));
    QVERIFY(d.MakeLink("Windows/Escape", "../.."));
    QVERIFY(d.MakeLink("Windows/Absolute", "/etc"));
    QVERIFY(d.MakeLink("Windows/Dangling", "nowhere"));
    QVERIFY(d.MakeLink("Windows/Loop", "Loop"));
    QVERIFY(d.MakeFifo("Windows/pipe"));
}

void TestDeviceLookup::attributes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("root") << "\\" << true << true << false;
    QTest::newRow("folder") << "\\Windows" << true << true << false;
    QTest::newRow("folder, trailing backslash") << "\\Windows\\" << true << true << false;
    QTest::newRow("folder, other case") << "\\WINDOWS\\fonts\\" << true << true << false;
    QTest::newRow("file, other case") << "\\windows\\README.txt" << true << false << false;
    QTest::newRow("file, trailing backslash") << "\\Windows\\Readme.TXT\\" << true << false << false;
    QTest::newRow("read-only file, by its mode as root") << "\\Windows\\locked.txt" << true << false << true;
    QTest::newRow("missing file") << "\\Windows\\none.txt" << false << false << false;
    QTest::newRow("missing parent") << "\\None\\a.txt" << false << false << false;
    QTest::newRow("file used as a folder") << "\\Windows\\Readme.TXT\\x" << false << false << false;
    QTest::newRow("empty path") << "" << false << false << false;
    QTest::newRow("dot-dot out of the root") << "\\..\\..\\etc" << false << false << false;
    QTest::newRow("link to a folder inside") << "\\Windows\\FontsLink" << true << true << false;
    QTest::newRow("link to a file inside") << "\\Windows\\ReadmeLink" << true << false << false;
    QTest::newRow("link up and back inside") << "\\Windows\\UpLink\\" << true << true << false;
    QTest::newRow("link out of the root is not a folder") << "\\Windows\\Escape" << true << false << false;
    QTest::newRow("absolute link is not a folder") << "\\Windows\\Absolute" << true << false << false;
    QTest::newRow("nothing through a link out of the root") << "\\Windows\\Escape\\etc" << false << false << false;
    QTest::newRow("nothing through an absolute link") << "\\Windows\\Absolute\\passwd" << false << false << false;
    QTest::newRow("dangling link") << "\\Windows\\Dangling" << true << false << false;
    QTest::newRow("link loop") << "\\Windows\\Loop" << true << false << false;
    QTest::newRow("nothing through a link loop") << "\\Windows\\Loop\\x" << false << false << false;
    QTest::newRow("FIFO is a file") << "\\Windows\\pipe" << true << false << false;
}

void TestDeviceLookup::attributes()
{
    QFETCH(QString, path);
    QFETCH(bool, exists);
    const auto attributes = m_device->Fs().GetAttributes(path);
    QCOMPARE(attributes.ok(), exists);
    if (!exists)
        return;
    QTEST(attributes.value().isFolder, "isFolder");
    QTEST(attributes.value().readOnly, "readOnly");
}

void TestDeviceLookup::exactNameWinsOverCaseVariant()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("Windows/readme.txt", "lower"));
    auto exact = d.Fs().OpenForReading("\\Windows\\readme.txt");
    QVERIFY(exact);
    QCOMPARE(exact.value()->ReadToEnd().value(), QByteArray("lower"));
    auto other = d.Fs().OpenForReading("\\Windows\\Readme.TXT");
    QVERIFY(other);
    QCOMPARE(other.value()->ReadToEnd().value(), QByteArray("hello"));
}

void TestDeviceLookup::caseVariantsWithoutExactNameAreAmbiguous()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("Windows/readme.txt", "lower"));
    const auto opened = d.Fs().OpenForReading("\\Windows\\README.TXT");
    QVERIFY(!opened);
    QCOMPARE(opened.error().kind, ErrorKind::Ambiguous);
    QVERIFY(d.MakeFolder("Data"));
    QVERIFY(d.MakeFolder("DATA"));
    QCOMPARE(d.Fs().GetAttributes("\\data\\").error().kind, ErrorKind::Ambiguous);
}

void TestDeviceLookup::readsWholeAndInParts()
{
    QByteArray content;
    for (int i = 0; i < 300000; ++i)
        content.append(char(i * 7));
    QVERIFY(m_device->MakeFile("big.bin", content));
    auto file = m_device->Fs().OpenForReading("\\BIG.bin");
    QVERIFY(file);
    QCOMPARE(file.value()->Status().value().length, qint64(content.size()));
    QCOMPARE(file.value()->Status().value().attributes.readOnly, false);
    QCOMPARE(file.value()->Read(2).value(), content.left(2));
    QCOMPARE(file.value()->ReadToEnd().value(), content.mid(2));
    QCOMPARE(file.value()->Read(10).value(), QByteArray());

    auto again = m_device->Fs().OpenForReading("\\big.bin");
    QVERIFY(again);
    QCOMPARE(again.value()->Read(content.size() + 100).value(), content);
    // Reads at an offset leave the position alone and stop where the file ends, also once
    // it has shrunk under the open file.
    QCOMPARE(again.value()->ReadAt(100000, 8).value(), content.mid(100000, 8));
    QCOMPARE(again.value()->ReadAt(content.size() - 3, 8).value(), content.right(3));
    QVERIFY(::truncate(QFile::encodeName(m_device->HostPath("big.bin")).constData(), 50) == 0);
    QCOMPARE(again.value()->ReadAt(40, 100).value(), content.mid(40, 10));
    QCOMPARE(again.value()->ReadAt(100000, 8).value(), QByteArray());

    auto locked = m_device->Fs().OpenForReading("\\Windows\\locked.txt");
    QVERIFY(locked);
    QCOMPARE(locked.value()->Status().value().attributes.readOnly, true);
}

void TestDeviceLookup::readsThroughLinksAndOtherCases_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("exact names") << "\\Windows\\Fonts\\a.ttf" << QByteArray("font");
    QTest::newRow("folder in another case") << "\\windows\\FONTS\\a.ttf" << QByteArray("font");
    QTest::newRow("file in another case") << "\\Windows\\Fonts\\A.TTF" << QByteArray("font");
    QTest::newRow("link to a file") << "\\Windows\\ReadmeLink" << QByteArray("hello");
    QTest::newRow("link to a folder on the way") << "\\Windows\\FontsLink\\a.ttf" << QByteArray("font");
    QTest::newRow("link up and back on the way") << "\\Windows\\UpLink\\a.ttf" << QByteArray("font");
    QTest::newRow("link on the way, other case") << "\\WINDOWS\\fontslink\\A.ttf" << QByteArray("font");
}

void TestDeviceLookup::readsThroughLinksAndOtherCases()
{
    QFETCH(QString, path);
    QVERIFY(m_device->MakeFile("Windows/Fonts/a.ttf", "font"));
    const auto attributes = m_device->Fs().GetAttributes(path);
    QVERIFY(attributes);
    QVERIFY(!attributes.value().isFolder);
    auto file = m_device->Fs().OpenForReading(path);
    QVERIFY(file);
    QTEST(file.value()->ReadToEnd().value(), "content");
}

void TestDeviceLookup::exactFolderWinsOverCaseTwinOnTheWay()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Data"));
    QVERIFY(d.MakeFolder("DATA"));
    QVERIFY(d.MakeFile("Data/a.txt", "exact"));
    QVERIFY(d.MakeFile("DATA/a.txt", "twin"));
    QVERIFY(d.MakeFile("DATA/b.txt", "only in the twin"));
    const auto read = [&d](const QString& path) {
        auto file = d.Fs().OpenForReading(path);
        return file ? file.value()->ReadToEnd().value() : QByteArray("(cannot be opened)");
    };
    QCOMPARE(read("\\Data\\a.txt"), QByteArray("exact"));
    QCOMPARE(read("\\DATA\\A.txt"), QByteArray("twin"));
    QCOMPARE(d.Fs().OpenForReading("\\Data\\b.txt").error().kind, ErrorKind::NotFound);
    QCOMPARE(d.Fs().GetAttributes("\\Data\\b.txt").error().kind, ErrorKind::NotFound);
    QCOMPARE(d.Fs().OpenForReading("\\data\\a.txt").error().kind, ErrorKind::Ambiguous);
}

void TestDeviceLookup::lookalikeTwinsEachNameTheirOwnFile_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("twin");
    const auto units = [](const char16_t* text) { return QStringView(text).toString(); };

    QTest::newRow("U+FEFF first") << "notes.txt" << units(u"\uFEFFnotes.txt");
    QTest::newRow("zero-width space first") << "notes.txt" << units(u"\u200Bnotes.txt");
    QTest::newRow("combining mark first") << "notes.txt" << units(u"\u0301notes.txt");
    QTest::newRow("composed and decomposed") << units(u"caf\u00E9.txt") << units(u"cafe\u0301.txt");
    QTest::newRow("blank at the start") << "notes.txt" << " notes.txt";
    QTest::newRow("blank at the end") << "notes.txt" << "notes.txt ";
    QTest::newRow("dot at the start") << "notes.txt" << ".notes.txt";
    QTest::newRow("255 bytes, U+FEFF first") << QString(252, u'n') << units(u"\uFEFF") + QString(252, u'n');
}

// Listed, read, walked and deleted, each twin is the file of its own name.
void TestDeviceLookup::lookalikeTwinsEachNameTheirOwnFile()
{
    QFETCH(QString, plain);
    QFETCH(QString, twin);
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Twins"));
    QVERIFY(d.MakeFile("Twins/" + plain, "plain"));
    QVERIFY(d.MakeFile("Twins/" + twin, "the twin"));
    const QStringList both = QStringList{plain, twin};

    QStringList found;
    auto search = d.Fs().FindFirst("\\Twins\\*", SearchHint::Any);
    QVERIFY(search);
    do
        found.append(search.value()->Current().name);
    while (search.value()->Next());
    QCOMPARE(QSet<QString>(found.begin(), found.end()), QSet<QString>(both.begin(), both.end()));
    const auto read = [&d](const QString& name) {
        auto file = d.Fs().OpenForReading("\\Twins\\" + name);
        return file ? file.value()->ReadToEnd().value() : QByteArray("(cannot be opened)");
    };
    QCOMPARE(read(plain), QByteArray("plain"));
    QCOMPARE(read(twin), QByteArray("the twin"));

    auto folder = d.Fs().OpenFolder("\\Twins\\");
    QVERIFY(folder);
    const Expected<QList<FindEntry>> entries = folder.value()->ReadEntries();
    QVERIFY(entries);
    QStringList walked;
    for (const FindEntry& entry : entries.value())
        walked.append(entry.name);
    QCOMPARE(QSet<QString>(walked.begin(), walked.end()), QSet<QString>(both.begin(), both.end()));
    QVERIFY(folder.value()->DeleteFile(twin));
    QVERIFY(!d.Exists("Twins/" + twin));
    QCOMPARE(d.Content("Twins/" + plain), QByteArray("plain"));
    QVERIFY(d.MakeFile("Twins/" + twin, "the twin"));
    QVERIFY(d.Fs().DeleteFile("\\Twins\\" + twin, std::nullopt));
    QVERIFY(!d.Exists("Twins/" + twin));
    QCOMPARE(d.Content("Twins/" + plain), QByteArray("plain"));
}

void TestDeviceLookup::opensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<ErrorKind>("kind");

    QTest::newRow("folder") << "\\Windows\\Fonts" << ErrorKind::NotAFile;
    QTest::newRow("root") << "\\" << ErrorKind::NotAFile;
    QTest::newRow("link to a folder") << "\\Windows\\FontsLink" << ErrorKind::NotAFile;
    QTest::newRow("link out of the root") << "\\Windows\\Escape" << ErrorKind::NotAFile;
    QTest::newRow("dangling link") << "\\Windows\\Dangling" << ErrorKind::NotAFile;
    QTest::newRow("link loop") << "\\Windows\\Loop" << ErrorKind::NotAFile;
    QTest::newRow("FIFO") << "\\Windows\\pipe" << ErrorKind::NotAFile;
    QTest::newRow("missing") << "\\Windows\\none" << ErrorKind::NotFound;
    QTest::newRow("through a link out of the root") << "\\Windows\\Escape\\etc\\passwd" << ErrorKind::NotFound;
    QTest::newRow("through an absolute link") << "\\Windows\\Absolute\\passwd" << ErrorKind::NotFound;
    QTest::newRow("through a link loop") << "\\Windows\\Loop\\x" << ErrorKind::NotFound;
    QTest::newRow("through a file") << "\\Windows\\Readme.TXT\\x" << ErrorKind::NotFound;
    QTest::newRow("dot-dot") << "\\Windows\\..\\Windows\\Readme.TXT" << ErrorKind::BadName;
    QTest::newRow("slash") << "\\Windows/Readme.TXT" << ErrorKind::BadName;
}

void TestDeviceLookup::opensOnlyRegularFiles()
{
    QFETCH(QString, path);
    const auto opened = m_device->Fs().OpenForReading(path);
    QVERIFY(!opened);
    QTEST(opened.error().kind, "kind");
}

void TestDeviceLookup::fifoNeverBlocks()
{
    // A writer holds the FIFO open: a reader that opened it would wait for data forever.
    const int writer = ::open(QFile::encodeName(m_device->HostPath("Windows/pipe")).constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(writer >= 0);
    const auto opened = m_device->Fs().OpenForReading("\\Windows\\pipe");
    ::close(writer);
    QVERIFY(!opened);
    QCOMPARE(opened.error().kind, ErrorKind::NotAFile);
    if (!m_device->MakeSocket("Windows/sock"))
        QSKIP("cannot make a socket in the temporary folder");
    QCOMPARE(m_device->Fs().OpenForReading("\\Windows\\sock").error().kind, ErrorKind::NotAFile);
}

void TestDeviceLookup::sparseFileLengthIs64Bit()
{
    const qint64 length = qint64(3) << 30;
    const int fd = ::open(QFile::encodeName(m_device->HostPath("sparse.bin")).constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    const bool sized = ::ftruncate(fd, length) == 0;
    ::close(fd);
    if (!sized)
        QSKIP("the temporary folder's file system cannot hold a 3 GiB sparse file");
    auto file = m_device->Fs().OpenForReading("\\sparse.bin");
    QVERIFY(file);
    QCOMPARE(file.value()->Status().value().length, length);
}

void TestDeviceLookup::unreadableFileCannotBeOpenedAsNobody()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("secret.txt", "s"));
    QVERIFY(d.SetMode("secret.txt", 0600));
    QVERIFY(d.MakeFile("open.txt", "o"));
    QVERIFY(d.SetMode("", 0755));
    const QString readable = RunFsOpAsNobody({d.HostRoot(), "read", "\\open.txt"});
    if (readable != u"ok")
        QSKIP("cannot run a process as nobody on the temporary root here");
    const QString secret = RunFsOpAsNobody({d.HostRoot(), "read", "\\SECRET.txt"});
    QVERIFY2(!secret.isEmpty() && secret != u"ok", qPrintable(secret));
}

QTEST_GUILESS_MAIN(TestDeviceLookup)
#include "tst_devicelookup.moc"

#include <memory>
#include <optional>
