// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/RenameItem.h"
#include "support/FakeMessageBox.h"
#include "support/FakeNamePrompt.h"
#include "support/OperationFakes.h"
#include "support/OutcomeNames.h"
#include "support/ReadOnlyMount.h"
#include "support/TempDevice.h"

#include <QTest>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

const QString kNameRules = QStringLiteral(
    "The name is too long, or holds a character that a name may not hold: \\ / : * ? \" < > |");
const QString kNameTaken = QStringLiteral("A file or folder of that name already exists.");
const QString kReadOnly = QStringLiteral("Access is denied, or the file, its folder or the medium is read-only.");

// The name a rename gave its item, or none.
std::optional<QString> NewName(const OperationOutcome& outcome)
{
    return outcome.renamed ? std::optional(outcome.renamed->newName) : std::nullopt;
}

}  // namespace

class TestRename : public QObject {
    Q_OBJECT

private slots:
    void init();
    void extension_data();
    void extension();
    void renameFile_data();
    void renameFile();
    void nameInUseIsNeverReplaced_data();
    void nameInUseIsNeverReplaced();
    void renameFolder();
    void folderDialogAsksWithItsName();
    void caseChangeTypedAsAFolderPath();
    void failureSaysWhy_data();
    void failureSaysWhy();

private:
    OperationContext Context() { return m_fakes.Context(m_device->Fs()); }

    std::unique_ptr<TempDevice> m_device;
    OperationFakes m_fakes;
    FakeMessageBox& m_messageBox = m_fakes.messageBox;
    FakeNamePrompt& m_namePrompt = m_fakes.namePrompt;
};

void TestRename::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    QVERIFY(m_device->MakeFolder("Docs"));
    m_messageBox = FakeMessageBox();
    m_namePrompt = FakeNamePrompt();
}

void TestRename::extension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("report.txt") << "report.txt" << "txt";
    QTest::newRow("archive.tar.gz -> the last dot") << "archive.tar.gz" << "gz";
    QTest::newRow("README -> none") << "README" << "";
    QTest::newRow(".profile -> none: its dot is the first character") << ".profile" << "";
    QTest::newRow("trailing dot -> empty") << "name." << "";
}

void TestRename::extension()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QCOMPARE(NameExtension(name), extension);
}

void TestRename::renameFile_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<MessageAnswer>("reply");
    QTest::addColumn<QString>("nameAfter");
    QTest::newRow("summary.txt: same extension, no question")
        << "report.txt" << "summary.txt" << false << MessageAnswer::No << "summary.txt";
    QTest::newRow("report.TXT: the same name, nothing happens")
        << "report.txt" << "report.TXT" << false << MessageAnswer::No << "report.txt";
    QTest::newRow("summary.TXT: extension case does not count")
        << "report.txt" << "summary.TXT" << false << MessageAnswer::No << "summary.TXT";
    QTest::newRow("report.doc, No") << "report.txt" << "report.doc" << true << MessageAnswer::No << "report.txt";
    QTest::newRow("report.doc, Yes") << "report.txt" << "report.doc" << true << MessageAnswer::Yes << "report.doc";
    QTest::newRow("report, No") << "report.txt" << "report" << true << MessageAnswer::No << "report.txt";
    QTest::newRow("report.txt.bak, No")
        << "report.txt" << "report.txt.bak" << true << MessageAnswer::No << "report.txt";
    QTest::newRow("README -> README.md asks") << "README" << "README.md" << true << MessageAnswer::Yes << "README.md";
    QTest::newRow(".profile -> .profile2 asks nothing")
        << ".profile" << ".profile2" << false << MessageAnswer::No << ".profile2";
    QTest::newRow("empty answer: nothing happens") << "report.txt" << "" << false << MessageAnswer::No << "report.txt";
}

void TestRename::renameFile()
{
    QFETCH(QString, oldName);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(MessageAnswer, reply);
    QFETCH(QString, nameAfter);
    QVERIFY(m_device->MakeFile("Docs/" + oldName, "content"));
    m_namePrompt.script = {answer};
    m_messageBox.script = {reply};

    const std::optional<QString> renamed = NewName(AskAndRenameFile(Context(), QStringLiteral("\\Docs\\"), oldName));

    QCOMPARE(m_namePrompt.asked.size(), 1);
    QCOMPARE(m_namePrompt.asked[0].dialog, NameDialog::RenameFile);
    QCOMPARE(m_namePrompt.asked[0].oldName, oldName);
    QCOMPARE(m_messageBox.shown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_messageBox.shown[0].text, QStringLiteral("Are you sure you want to change the file extension?"));
        QCOMPARE(m_messageBox.shown[0].buttons, MessageButtons::YesNo);
        QCOMPARE(m_messageBox.shown[0].icon, MessageIcon::Question);
    }
    QCOMPARE(renamed.has_value(), nameAfter != oldName);
    if (renamed)
        QCOMPARE(*renamed, nameAfter);
    QCOMPARE(m_device->HostEntries("Docs"), QStringList{nameAfter});
    QCOMPARE(m_device->Content("Docs/" + nameAfter), QByteArray("content"));
}

void TestRename::nameInUseIsNeverReplaced_data()
{
    QTest::addColumn<QString>("taken");
    QTest::newRow("by a file") << "summary.txt";
    QTest::newRow("by a file in another letter case") << "SUMMARY.txt";
    QTest::newRow("by a folder") << "summary.txt/";
}

void TestRename::nameInUseIsNeverReplaced()
{
    QFETCH(QString, taken);
    QVERIFY(m_device->MakeFile("Docs/report.txt", "mine"));
    if (taken.endsWith('/'))
        QVERIFY(m_device->MakeFolder("Docs/" + taken.chopped(1)));
    else
        QVERIFY(m_device->MakeFile("Docs/" + taken, "theirs"));
    m_namePrompt.script = {QStringLiteral("summary.txt")};

    const OperationOutcome refused = AskAndRenameFile(Context(), QStringLiteral("\\Docs\\"), QStringLiteral("report.txt"));
    QVERIFY(!refused.renamed);
    QCOMPARE(refused.next, NextStep::Nothing);

    QCOMPARE(m_messageBox.shown.size(), 1);
    QCOMPARE(m_messageBox.shown[0].text, "Failed to rename \"report.txt\".\n" + kNameTaken);
    QCOMPARE(m_messageBox.shown[0].buttons, MessageButtons::Ok);
    QCOMPARE(m_messageBox.shown[0].icon, MessageIcon::Warning);
    QCOMPARE(m_device->Content("Docs/report.txt"), QByteArray("mine"));
    if (!taken.endsWith('/'))
        QCOMPARE(m_device->Content("Docs/" + taken), QByteArray("theirs"));
}

void TestRename::renameFolder()
{
    QVERIFY(m_device->MakeFolder("Docs/Old"));
    QVERIFY(m_device->MakeFile("Docs/Old/inner.txt", "inside"));
    QVERIFY(m_device->MakeFolder("Docs/Taken"));
    QVERIFY(m_device->MakeFile("Docs/Taken/theirs.txt", "theirs"));

    // Cancel, the same name in another case, and a name in use change nothing; only the
    // name in use says so.
    m_namePrompt.script = {std::nullopt, QStringLiteral("OLD"), QStringLiteral("Taken"), QStringLiteral("New")};
    // Refresh All follows each of them too.
    const OperationOutcome cancelled = AskAndRenameFolder(Context(), QStringLiteral("\\Docs\\"), QStringLiteral("Old"));
    QVERIFY(!cancelled.renamed);
    QCOMPARE(cancelled.next, NextStep::RefreshAll);
    QVERIFY(!AskAndRenameFolder(Context(), QStringLiteral("\\Docs\\"), QStringLiteral("Old")).renamed);
    QVERIFY(m_messageBox.shown.isEmpty());
    const OperationOutcome refused = AskAndRenameFolder(Context(), QStringLiteral("\\Docs\\"), QStringLiteral("Old"));
    QVERIFY(!refused.renamed);
    QCOMPARE(refused.next, NextStep::RefreshAll);
    QCOMPARE(m_messageBox.shown.size(), 1);
    QCOMPARE(m_messageBox.shown[0].text, "Failed to rename \"Old\".\n" + kNameTaken);
    QCOMPARE(m_device->HostEntries("Docs/Taken"), QStringList{"theirs.txt"});

    const OperationOutcome renamed = AskAndRenameFolder(Context(), QStringLiteral("\\Docs\\"), QStringLiteral("Old"));
    QCOMPARE(NewName(renamed), QStringLiteral("New"));
    QCOMPARE(renamed.next, NextStep::RefreshAll);
    QCOMPARE(m_device->HostEntries("Docs"), QStringList({"New", "Taken"}));
    QCOMPARE(m_device->Content("Docs/New/inner.txt"), QByteArray("inside"));
    // A folder rename never asks about extensions.
    QCOMPARE(m_messageBox.shown.size(), 1);
}

void TestRename::folderDialogAsksWithItsName()
{
    QVERIFY(m_device->MakeFolder("Docs/My.Folder"));
    m_namePrompt.script = {QStringLiteral("My.Other")};
    QVERIFY(AskAndRenameFolder(Context(), QStringLiteral("\\Docs\\"), QStringLiteral("My.Folder")).renamed);
    QCOMPARE(m_namePrompt.asked[0].dialog, NameDialog::RenameFolder);
    QCOMPARE(m_namePrompt.asked[0].oldName, QStringLiteral("My.Folder"));
    QVERIFY(m_messageBox.shown.isEmpty());
}

// A name is passed on as typed: one that ends with a backslash is not the old name in another
// case, yet the device takes it for that name, so a change of letter case alone reaches the
// device's rename from here.
void TestRename::caseChangeTypedAsAFolderPath()
{
    QVERIFY(m_device->MakeFile("Docs/report.txt", "content"));
    m_namePrompt.script = {QStringLiteral("REPORT.TXT\\")};
    m_messageBox.script = {MessageAnswer::Yes};  // its extension, TXT and a backslash, is another

    const OperationOutcome renamed = AskAndRenameFile(Context(), QStringLiteral("\\Docs\\"), QStringLiteral("report.txt"));

    QCOMPARE(NewName(renamed), QStringLiteral("REPORT.TXT\\"));
    QCOMPARE(m_device->HostEntries("Docs"), QStringList{"REPORT.TXT"});
    QCOMPARE(m_device->Content("Docs/REPORT.TXT"), QByteArray("content"));
}

void TestRename::failureSaysWhy_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("readOnlyMount");
    QTest::addColumn<QString>("reason");
    for (const bool folder : {false, true}) {
        const char* kind = folder ? "folder" : "file";
        QTest::addRow("%s: a slash", kind) << folder << "a/b.jpg" << false << kNameRules;
        QTest::addRow("%s: a colon and a question mark", kind) << folder << "a:b?.jpg" << false << kNameRules;
        // The device would look for a folder "a" and not find it.
        QTest::addRow("%s: a backslash", kind) << folder << "a\\b.jpg" << false << kNameRules;
        QTest::addRow("%s: a tab", kind) << folder << "a\tb.jpg" << false << kNameRules;
        QTest::addRow("%s: 300 characters", kind) << folder << QString(296, u'n') + ".jpg" << false << kNameRules;
        QTest::addRow("%s: a name in use", kind) << folder << "Taken.jpg" << false << kNameTaken;
        QTest::addRow("%s: a read-only medium", kind) << folder << "Sea.jpg" << true << kReadOnly;
    }
}

// The old text stays as it was; the second line says why, and the box carries the warning icon.
void TestRename::failureSaysWhy()
{
    QFETCH(bool, folder);
    QFETCH(QString, newName);
    QFETCH(bool, readOnlyMount);
    QFETCH(QString, reason);
    TempDevice& d = *m_device;
    QVERIFY(folder ? d.MakeFolder("Docs/Beach.jpg") : d.MakeFile("Docs/Beach.jpg", "photo"));
    QVERIFY(d.MakeFile("Docs/Taken.jpg", "theirs"));
    std::optional<ReadOnlyMount> mount;
    if (readOnlyMount) {
        mount.emplace(d.HostPath("Docs"));
        if (!mount->IsReadOnly())
            QSKIP(qPrintable(QString("cannot mount a folder read-only: %1").arg(std::strerror(errno))));
    }
    m_namePrompt.script = {newName};

    const OperationOutcome renamed =
        folder ? AskAndRenameFolder(Context(), QStringLiteral("\\Docs\\"), QStringLiteral("Beach.jpg"))
               : AskAndRenameFile(Context(), QStringLiteral("\\Docs\\"), QStringLiteral("Beach.jpg"));

    QVERIFY(!renamed.renamed);
    QCOMPARE(m_messageBox.shown.size(), 1);
    QCOMPARE(m_messageBox.shown[0].text, "Failed to rename \"Beach.jpg\".\n" + reason);
    QCOMPARE(m_messageBox.shown[0].buttons, MessageButtons::Ok);
    QCOMPARE(m_messageBox.shown[0].icon, MessageIcon::Warning);
    QCOMPARE(d.HostEntries("Docs"), QStringList({"Beach.jpg", "Taken.jpg"}));
}

QTEST_GUILESS_MAIN(TestRename)
#include "tst_rename.moc"
