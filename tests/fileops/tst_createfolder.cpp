// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops/CreateFolder.h"
#include "support/FakeMessageBox.h"
#include "support/FakeNamePrompt.h"
#include "support/OperationFakes.h"
#include "support/OutcomeNames.h"
#include "support/TempDevice.h"

#include <QTest>

class TestCreateFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void createsOrRefuses_data();
    void createsOrRefuses();

private:
    std::unique_ptr<TempDevice> m_device;
};

void TestCreateFolder::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
}

void TestCreateFolder::createsOrRefuses_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<bool>("created");
    QTest::addColumn<QStringList>("entriesAfter");
    QTest::addColumn<QString>("reason");  // the failure's second line
    const QStringList before{"Taken", "file.txt"};
    const QString taken = "A file or folder of that name already exists.";
    const QString nameRules = "The name is too long, or holds a character that a name may not hold: \\ / : * ? \" < > |";
    QTest::newRow("a new name") << std::optional<QString>("Letters") << true << QStringList({"Letters", "Taken", "file.txt"})
                                << "";
    QTest::newRow("Cancel") << std::optional<QString>() << false << before << "";
    QTest::newRow("a folder's name") << std::optional<QString>("Taken") << false << before << taken;
    QTest::newRow("a folder's name in another case") << std::optional<QString>("TAKEN") << false << before << taken;
    QTest::newRow("a file's name") << std::optional<QString>("file.txt") << false << before << taken;
    QTest::newRow("a name the device cannot hold") << std::optional<QString>("a\\b") << false << before << nameRules;
    QTest::newRow("a name too long") << std::optional<QString>(QString(300, u'n')) << false << before << nameRules;
}

void TestCreateFolder::createsOrRefuses()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(bool, created);
    QFETCH(QStringList, entriesAfter);
    QVERIFY(m_device->MakeFolder("Docs/Taken"));
    QVERIFY(m_device->MakeFile("Docs/Taken/keep.txt", "kept"));
    QVERIFY(m_device->MakeFile("Docs/file.txt", "file"));
    OperationFakes fakes;
    FakeMessageBox& messageBox = fakes.messageBox;
    FakeNamePrompt& namePrompt = fakes.namePrompt;
    namePrompt.script = {answer};

    // Refresh All follows in every case; the list is read again once the folder exists.
    QCOMPARE(AskAndCreateFolder(fakes.Context(m_device->Fs()), QStringLiteral("\\Docs\\")).next,
             created ? NextStep::ListAgainThenRefreshAll : NextStep::RefreshAll);

    QCOMPARE(namePrompt.asked.size(), 1);
    QCOMPARE(namePrompt.asked[0].dialog, NameDialog::NewFolder);
    const bool failed = answer && !created;
    QCOMPARE(messageBox.shown.size(), failed ? 1 : 0);
    if (failed) {
        QFETCH(QString, reason);
        QCOMPARE(messageBox.shown[0].text, "Failed to create folder.\n" + reason);
        QCOMPARE(messageBox.shown[0].icon, MessageIcon::Warning);
    }
    QCOMPARE(m_device->HostEntries("Docs"), entriesAfter);
    QCOMPARE(m_device->HostEntries("Docs/Taken"), QStringList{"keep.txt"});
    QCOMPARE(m_device->Content("Docs/file.txt"), QByteArray("file"));
}

QTEST_GUILESS_MAIN(TestCreateFolder)
#include "tst_createfolder.moc"

#include <memory>
#include <optional>
