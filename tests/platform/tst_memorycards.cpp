// SPDX-License-Identifier: GPL-3.0-or-later
#include "FsOpRunner.h"

#include "support/CardDevice.h"
#include "support/ErrorKindNames.h"

#include "platform/devicefs/LinuxFileSystem.h"

#include <QDir>
#include <QTest>

#include <memory>
#include <optional>

// The device file system on a FAT and an exFAT memory card used as the device root. The host
// there ignores letter case itself, has no unnamed files and no hard or symbolic links, and
// keeps no permission bits (FAT through fusefat refuses to change them, exFAT ignores it).
class TestMemoryCards : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lookupAndSearchIgnoreCase_data() { Cards(); }
    void lookupAndSearchIgnoreCase();
    void copyWithAndWithoutReplace_data() { Cards(); }
    void copyWithAndWithoutReplace();
    void renameAndMoveNeverReplace_data() { Cards(); }
    void renameAndMoveNeverReplace();
    void caseOnlyRenameKeepsTheBytes_data() { Cards(); }
    void caseOnlyRenameKeepsTheBytes();
    void caseOnlyRenameWhoseNewNameIsTakenMeanwhile_data() { Cards(); }
    void caseOnlyRenameWhoseNewNameIsTakenMeanwhile();
    void caseOnlyRenameOfALookalikeName_data() { Cards(); }
    void caseOnlyRenameOfALookalikeName();
    void caseChangeThroughAnotherSpellingOfItsFolder_data() { Cards(); }
    void caseChangeThroughAnotherSpellingOfItsFolder();
    void deleteFilesAndFolders_data() { Cards(); }
    void deleteFilesAndFolders();
    void readOnlyIsRefusedWhereTheCardCannotKeepIt_data() { Cards(); }
    void readOnlyIsRefusedWhereTheCardCannotKeepIt();
    void shortcutsRoundTrip_data() { Cards(); }
    void shortcutsRoundTrip();

private:
    void Cards();
    LinuxFileSystem& Fs() { return m_card->Fs(); }

    std::unique_ptr<CardDevice> m_card;
};

void TestMemoryCards::Cards()
{
    QTest::addColumn<bool>("fat");
    QTest::newRow("FAT") << true;
    QTest::newRow("exFAT") << false;
}

void TestMemoryCards::init()
{
    QFETCH(bool, fat);
    m_card = std::make_unique<CardDevice>(fat ? MemoryCard::Format::Fat : MemoryCard::Format::ExFat);
    if (!m_card->IsMounted())
        QSKIP(qPrintable(QStringLiteral("no card: ") + m_card->Problem()));
    const QString problem = m_card->OpenRoot();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestMemoryCards::cleanup()
{
    // What a test left on the card must be a sound file system, whatever the driver answered.
    const QString left = m_card ? m_card->Close() : QString();
    m_card.reset();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

QStringList FoundNames(IFileSystem& fs, const QString& pattern)
{
    QStringList names;
    auto search = fs.FindFirst(pattern, SearchHint::Any);
    if (!search)
        return names;
    do
        names.append(search.value()->Current().name);
    while (search.value()->Next());
    names.sort();
    return names;
}

void TestMemoryCards::lookupAndSearchIgnoreCase()
{
    QVERIFY(QDir().mkpath(m_card->HostRoot() + "/Windows/Fonts"));
    QVERIFY(m_card->MakeFile("Windows/Readme.TXT", "hello"));
    QVERIFY(m_card->MakeFile("Windows/Photo.JPG", "jpg"));

    const auto attributes = Fs().GetAttributes("\\WINDOWS\\readme.txt");
    QVERIFY(attributes && !attributes.value().isFolder && !attributes.value().readOnly);
    QVERIFY(Fs().GetAttributes("\\windows\\FONTS\\").value().isFolder);
    auto file = Fs().OpenForReading("\\windows\\README.TXT");
    QVERIFY(file);
    QCOMPARE(file.value()->ReadToEnd().value(), QByteArray("hello"));

    QCOMPARE(FoundNames(Fs(), "\\Windows\\*.jpg"), QStringList{"Photo.JPG"});
    QCOMPARE(FoundNames(Fs(), "\\Windows\\*.*"), (QStringList{"Fonts", "Photo.JPG", "Readme.TXT"}));
    // A name asked in another case is found under the name the card keeps.
    QCOMPARE(FoundNames(Fs(), "\\Windows\\README.txt"), QStringList{"Readme.TXT"});
    QVERIFY(!Fs().FindFirst("\\Windows\\none.txt", SearchHint::Any));
}

void TestMemoryCards::copyWithAndWithoutReplace()
{
    QVERIFY(m_card->MakeFile("a.txt", "new content"));
    QVERIFY(m_card->MakeFile("b.txt", "old"));
    QVERIFY2(Fs().CopyFile("\\a.txt", "\\c.txt", IfExists::Fail), "copy to a new name");
    QCOMPARE(m_card->Content("c.txt"), QByteArray("new content"));

    const auto again = Fs().CopyFile("\\a.txt", "\\B.TXT", IfExists::Fail);
    QVERIFY(!again);
    QCOMPARE(again.error().kind, ErrorKind::AlreadyExists);
    QCOMPARE(m_card->Content("b.txt"), QByteArray("old"));

    const auto replaced = Fs().CopyFile("\\a.txt", "\\B.TXT", IfExists::Replace);
    QVERIFY2(replaced, qPrintable(replaced ? QString() : replaced.error().message));
    QCOMPARE(m_card->Content("b.txt"), QByteArray("new content"));
    // The hidden file the copies were written to is gone, and the name kept its case.
    QCOMPARE(m_card->Entries(), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

void TestMemoryCards::renameAndMoveNeverReplace()
{
    QVERIFY(m_card->MakeFile("a.txt", "a"));
    QVERIFY(m_card->MakeFile("b.txt", "b"));
    const Status onto = Fs().RenameFile("\\a.txt", "\\B.txt");
    QVERIFY(!onto);
    QCOMPARE(onto.error().kind, ErrorKind::AlreadyExists);
    QCOMPARE(m_card->Content("a.txt"), QByteArray("a"));
    QCOMPARE(m_card->Content("b.txt"), QByteArray("b"));

    const Status renamed = Fs().RenameFile("\\a.txt", "\\c.txt");
    QVERIFY2(renamed, qPrintable(renamed ? QString() : renamed.error().message));
    const Status caseOnly = Fs().RenameFile("\\c.txt", "\\C.TXT");
    QVERIFY2(caseOnly, qPrintable(caseOnly ? QString() : caseOnly.error().message));
    QCOMPARE(m_card->Entries(), (QStringList{"C.TXT", "b.txt"}));
    QCOMPARE(m_card->Content("C.TXT"), QByteArray("a"));

    QVERIFY(QDir().mkpath(m_card->HostRoot() + "/Full"));
    QVERIFY(m_card->MakeFile("Full/inside.txt", "in"));
    QVERIFY(QDir().mkpath(m_card->HostRoot() + "/Empty"));
    const Status ontoFolder = Fs().MoveFolder("\\Full", "\\EMPTY");
    QVERIFY(!ontoFolder);
    QCOMPARE(ontoFolder.error().kind, ErrorKind::AlreadyExists);
    const Status moved = Fs().MoveFolder("\\Full", "\\Empty\\Moved");
    QFETCH(bool, fat);
    if (fat) {
        // fusefat loses what a folder holds when it renames one, and refuses to put a folder
        // in the place of another: the move is refused and nothing is lost.
        QVERIFY(!moved);
        QCOMPARE(m_card->Content("Full/inside.txt"), QByteArray("in"));
        QCOMPARE(m_card->Entries("Empty"), QStringList());
        return;
    }
    QVERIFY2(moved, qPrintable(moved ? QString() : moved.error().message));
    QCOMPARE(m_card->Content("Empty/Moved/inside.txt"), QByteArray("in"));
    QCOMPARE(m_card->Entries(), (QStringList{"C.TXT", "Empty", "b.txt"}));
}

// A file of many clusters, renamed in letter case alone, and a folder that holds one: the
// bytes stay under the new name and nothing else is left, and the check after the test finds
// the card sound. A folder the card cannot rename stays as it was.
void TestMemoryCards::caseOnlyRenameKeepsTheBytes()
{
    QByteArray content;
    for (int i = 0; i < 200000; ++i)
        content.append(char((i * 7919) >> 5));
    QVERIFY(m_card->MakeFile("report.txt", content));
    QVERIFY(QDir().mkpath(m_card->HostRoot() + "/Docs"));
    QVERIFY(m_card->MakeFile("Docs/inside.txt", content));

    const Status file = Fs().RenameFile("\\report.txt", "\\Report.TXT");
    QVERIFY2(file, qPrintable(file ? QString() : file.error().message));
    QCOMPARE(m_card->Entries(), (QStringList{"Docs", "Report.TXT"}));
    QVERIFY2(m_card->Content("Report.TXT") == content, "the renamed file does not hold its bytes");

    const Status folder = Fs().MoveFolder("\\Docs", "\\DOCS");
    const QString folderName = folder ? QStringLiteral("DOCS") : QStringLiteral("Docs");
    QFETCH(bool, fat);
    // fusefat renames no folder, as above.
    QCOMPARE(bool(folder), !fat);
    QCOMPARE(m_card->Entries(), (QStringList{folderName, "Report.TXT"}));
    QCOMPARE(m_card->Entries(folderName), QStringList{"inside.txt"});
    QVERIFY2(m_card->Content(folderName + "/inside.txt") == content, "the file in the renamed folder does not hold its bytes");
}

// The third no-replace rename is the one from the name between the two spellings to the new
// one; as if another program took the new name just before it, the file goes back to its
// old name, whole.
void TestMemoryCards::caseOnlyRenameWhoseNewNameIsTakenMeanwhile()
{
    const QByteArray content(100000, 'k');
    QVERIFY(m_card->MakeFile("report.txt", content));
    const QString result = RunFsOpWithFault("renameat2:error=EEXIST:when=3", {m_card->HostRoot(), "rename", "\\report.txt", "\\REPORT.TXT"});
    if (result.isEmpty())
        QSKIP("needs strace");
    QCOMPARE(result.section(u':', 0, 0), QStringLiteral("AlreadyExists"));
    QCOMPARE(m_card->Entries(), QStringList{"report.txt"});
    QVERIFY2(m_card->Content("report.txt") == content, "the file does not hold its bytes");
}

// The card itself answers for the new letter case; the name it is asked about keeps the
// U+FEFF it starts with.
void TestMemoryCards::caseOnlyRenameOfALookalikeName()
{
    const QString name = QStringView(u"\uFEFFc.txt").toString();
    const QString renamedName = QStringView(u"\uFEFFC.TXT").toString();
    if (!m_card->MakeFile(name, "a")) {
        QFETCH(bool, fat);
        QVERIFY(fat);
        QSKIP("fusefat makes no name beyond ASCII");
    }
    QVERIFY(m_card->MakeFile("c.txt", "plain"));
    const Status renamed = Fs().RenameFile(u'\\' + name, u'\\' + renamedName);
    QVERIFY2(renamed, qPrintable(renamed ? QString() : renamed.error().message));
    QCOMPARE(FoundNames(Fs(), "\\*"), (QStringList{"c.txt", renamedName}));
    QCOMPARE(m_card->Content(renamedName), QByteArray("a"));
    QCOMPARE(m_card->Content("c.txt"), QByteArray("plain"));
}

// The card gives the folder another inode number under each spelling; it is still the
// entry's own folder, so the new letter case is no name taken by another entry.
void TestMemoryCards::caseChangeThroughAnotherSpellingOfItsFolder()
{
    QVERIFY(QDir().mkpath(m_card->HostRoot() + "/MY DOCUMENTS"));
    QVERIFY(m_card->MakeFile("MY DOCUMENTS/a.txt", "a"));
    const Status renamed = Fs().RenameFile("\\My Documents\\a.txt", "\\my documents\\A.TXT");
    QVERIFY2(renamed, qPrintable(renamed ? QString() : renamed.error().message));
    QCOMPARE(m_card->Entries("MY DOCUMENTS"), QStringList{"A.TXT"});
    QCOMPARE(m_card->Content("MY DOCUMENTS/A.TXT"), QByteArray("a"));
}

void TestMemoryCards::deleteFilesAndFolders()
{
    QVERIFY(QDir().mkpath(m_card->HostRoot() + "/Folder"));
    QVERIFY(m_card->MakeFile("Folder/a.txt", "a"));
    const Status full = Fs().RemoveFolder("\\folder");
    QVERIFY(!full);
    // fusefat answers EPERM where a folder is not empty.
    QFETCH(bool, fat);
    QCOMPARE(full.error().kind, fat ? ErrorKind::ReadOnly : ErrorKind::NotEmpty);
    QCOMPARE(m_card->Content("Folder/a.txt"), QByteArray("a"));
    QVERIFY(Fs().DeleteFile("\\FOLDER\\A.TXT", std::nullopt));
    QVERIFY(Fs().RemoveFolder("\\folder"));
    QVERIFY(m_card->Entries().isEmpty());
}

// A card keeps no permission bits: a file cannot be made read-only there, and the attempt
// says so rather than claim a protection that is not on the card.
void TestMemoryCards::readOnlyIsRefusedWhereTheCardCannotKeepIt()
{
    QVERIFY(m_card->MakeFile("a.txt", "a"));
    const Status set = Fs().SetAttributes("\\a.txt", AttributeBits::ReadOnly, std::nullopt);
    QVERIFY(!set);
    QCOMPARE(set.error().kind, ErrorKind::Unsupported);
    QVERIFY(!Fs().GetAttributes("\\a.txt").value().readOnly);
    QVERIFY(Fs().SetAttributes("\\a.txt", AttributeBits::None, std::nullopt));
    QVERIFY(Fs().DeleteFile("\\a.txt", std::nullopt));
}

void TestMemoryCards::shortcutsRoundTrip()
{
    const QString target = QStringLiteral("\"\\Windows\\My Program.exe\" -x");
    QVERIFY(Fs().CreateShortcut("\\Program.lnk", target, IfExists::Fail));
    QCOMPARE(Fs().ReadShortcutTarget("\\PROGRAM.LNK").value(), target);
    const Status again = Fs().CreateShortcut("\\program.LNK", "\\other", IfExists::Fail);
    QVERIFY(!again);
    QCOMPARE(again.error().kind, ErrorKind::AlreadyExists);
    QCOMPARE(m_card->Entries(), QStringList{"Program.lnk"});
}

QTEST_GUILESS_MAIN(TestMemoryCards)
#include "tst_memorycards.moc"
