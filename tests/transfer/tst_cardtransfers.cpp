// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CardDevice.h"
#include "support/FakeFilePicker.h"
#include "support/FakeMessageBox.h"
#include "support/FakeProgressDialog.h"
#include "support/OperationFakes.h"
#include "support/OutcomeNames.h"

#include "platform/devicefs/LinuxFileSystem.h"
#include "transfer/CopyAndMove.h"

#include <QDir>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <optional>

namespace {

enum class Transfer { AddFrom, MoveFrom, CopyTo, MoveTo };

}  // namespace

Q_DECLARE_METATYPE(Transfer)

// The transfers on FAT and exFAT memory cards, whose drivers ignore letter case and give a
// file another inode number under every spelling of its path.
class TestCardTransfers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ontoItselfByAnotherSpelling_data();
    void ontoItselfByAnotherSpelling();
    void ontoAnotherFileStillReplaces_data();
    void ontoAnotherFileStillReplaces();

private:
    void Cards();
    bool Run(Transfer transfer, const QString& folder, const QString& name, const QString& picked);

    std::unique_ptr<CardDevice> m_card;
    OperationFakes m_fakes;
    FakeMessageBox& m_box = m_fakes.messageBox;
    FakeFilePicker& m_picker = m_fakes.filePicker;
    FakeProgressDialog& m_progress = m_fakes.progressDialog;
};

void TestCardTransfers::Cards()
{
    QTest::addColumn<bool>("fat");
    QTest::addColumn<Transfer>("transfer");
    for (const bool fat : {true, false}) {
        const char* card = fat ? "FAT" : "exFAT";
        QTest::addRow("%s, Add File From", card) << fat << Transfer::AddFrom;
        QTest::addRow("%s, Move File From", card) << fat << Transfer::MoveFrom;
        QTest::addRow("%s, Copy File To", card) << fat << Transfer::CopyTo;
        QTest::addRow("%s, Move File To", card) << fat << Transfer::MoveTo;
    }
}

// Each test gets a card of its own, its folders stored in capitals.
void TestCardTransfers::init()
{
    QFETCH(bool, fat);
    m_card = std::make_unique<CardDevice>(fat ? MemoryCard::Format::Fat : MemoryCard::Format::ExFat);
    if (!m_card->IsMounted())
        QSKIP(qPrintable(QStringLiteral("no card: ") + m_card->Problem()));
    const QString problem = m_card->OpenRoot({"MY DOCUMENTS/MY MUSIC"});
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    m_box = FakeMessageBox();
    m_picker = FakeFilePicker();
    m_progress = FakeProgressDialog();
}

void TestCardTransfers::cleanup()
{
    const QString left = m_card ? m_card->Close() : QString();
    m_card.reset();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

// Runs one transfer the way its command does, with the picker answering picked and every
// question answered Yes.
bool TestCardTransfers::Run(Transfer transfer, const QString& folder, const QString& name, const QString& picked)
{
    m_picker.script = {picked};
    m_box.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    const OperationContext services = m_fakes.Context(m_card->Fs());
    switch (transfer) {
    case Transfer::AddFrom: return AddFileFrom(services, folder).next == NextStep::ListAgain;
    case Transfer::MoveFrom: return MoveFileFrom(services, folder).next == NextStep::ListAgain;
    case Transfer::CopyTo: CopyFileTo(services, folder, name); return true;
    case Transfer::MoveTo: return MoveFileTo(services, folder, name).next == NextStep::ListAgain;
    }
    return false;
}

void TestCardTransfers::ontoItselfByAnotherSpelling_data()
{
    Cards();
}

// The picker spells the folders as the device's stock layout does, the card stores them in
// capitals: the same file, which is refused and left as it was.
void TestCardTransfers::ontoItselfByAnotherSpelling()
{
    QFETCH(Transfer, transfer);
    const QByteArray song(300000, 's');
    QVERIFY(m_card->MakeFile("MY DOCUMENTS/MY MUSIC/song.mp3", song));
    QVERIFY(m_card->MakeFile("MY DOCUMENTS/MY MUSIC/c.txt", "c"));

    const bool done = Run(transfer, "\\MY DOCUMENTS\\MY MUSIC\\", "song.mp3", "\\My Documents\\My Music\\song.mp3");
    QCOMPARE(m_card->Entries("MY DOCUMENTS/MY MUSIC"), (QStringList{"c.txt", "song.mp3"}));
    QCOMPARE(m_card->Content("MY DOCUMENTS/MY MUSIC/song.mp3"), song);
    QCOMPARE(m_card->Content("MY DOCUMENTS/MY MUSIC/c.txt"), QByteArray("c"));
    if (transfer != Transfer::CopyTo)
        QVERIFY(!done);
}

void TestCardTransfers::ontoAnotherFileStillReplaces_data()
{
    Cards();
}

// A different file reached through another spelling of its folder is no source: it is
// replaced, and a move then takes its source away.
void TestCardTransfers::ontoAnotherFileStillReplaces()
{
    QFETCH(Transfer, transfer);
    QVERIFY(QDir().mkpath(m_card->HostRoot() + "/MY DOCUMENTS/OLD"));
    QVERIFY(m_card->MakeFile("MY DOCUMENTS/MY MUSIC/song.mp3", "new"));
    QVERIFY(m_card->MakeFile("MY DOCUMENTS/OLD/song.mp3", "old"));

    const bool from = transfer == Transfer::AddFrom || transfer == Transfer::MoveFrom;
    const QString folder = from ? "\\my documents\\old\\" : "\\MY DOCUMENTS\\MY MUSIC\\";
    const QString picked = from ? "\\My Documents\\My Music\\song.mp3" : "\\My Documents\\Old\\song.mp3";
    QVERIFY(Run(transfer, folder, "song.mp3", picked));
    QCOMPARE(m_card->Content("MY DOCUMENTS/OLD/song.mp3"), QByteArray("new"));
    const bool moved = transfer == Transfer::MoveFrom || transfer == Transfer::MoveTo;
    QCOMPARE(m_card->Entries("MY DOCUMENTS/MY MUSIC"), moved ? QStringList() : QStringList{"song.mp3"});
    QCOMPARE(m_card->Entries("MY DOCUMENTS/OLD"), QStringList{"song.mp3"});
}

QTEST_GUILESS_MAIN(TestCardTransfers)
#include "tst_cardtransfers.moc"
