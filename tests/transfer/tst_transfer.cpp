// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/SizeText.h"
#include "support/FakeFilePicker.h"
#include "support/ForwardingFileSystem.h"
#include "support/FakeMessageBox.h"
#include "support/FakeProgressDialog.h"
#include "support/OperationFakes.h"
#include "support/OutcomeNames.h"
#include "support/MemoryCard.h"
#include "support/Pattern.h"
#include "support/QuestionTexts.h"
#include "support/TempDevice.h"
#include "support/TinyMedium.h"
#include "transfer/CopyAndMove.h"
#include "transfer/PasteFile.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QByteArray kPhoto = Pattern(70000, 1);

enum class Transfer { AddFrom, MoveFrom, CopyTo, MoveTo, PasteCopied, PasteCut };

// The first line of a failed transfer's message; its reason follows on the second.
QString Failed(Transfer transfer, const QString& name)
{
    const bool move = transfer == Transfer::MoveFrom || transfer == Transfer::MoveTo || transfer == Transfer::PasteCut;
    return QStringLiteral("Failed to %1 \"%2\".\n").arg(move ? "move" : "copy", name);
}

const QString kNotFound = QStringLiteral("The file or folder cannot be found.");
const QString kReadOnly = QStringLiteral("Access is denied, or the file, its folder or the medium is read-only.");
const QString kFolderInTheWay = QStringLiteral("A folder or a special file stands where a file is needed.");
const QString kFull = QStringLiteral("The medium is full.");

QStringList Texts(const FakeMessageBox& box)
{
    QStringList texts;
    for (const MessageRequest& shown : box.shown)
        texts.append(shown.text);
    return texts;
}

// A program that saves a new version of a file while the file is copied, as editors save:
// written beside it, then renamed over it.
class SavesOverTheSource final : public ForwardingFileSystem {
public:
    SavesOverTheSource(IFileSystem& real, QString hostFile, mode_t mode)
        : ForwardingFileSystem(real), m_hostFile(std::move(hostFile)), m_mode(mode)
    {
    }

    Expected<FileIdentity> CopyFile(const QString& source, const QString& destination,
                                    const CopyRequest& request) override
    {
        CopyRequest watched = request;
        watched.progress = [&](qint64 done, qint64 total) {
            if (duringCopy)
                Save();
            if (request.progress)
                request.progress(done, total);
        };
        return ForwardingFileSystem::CopyFile(source, destination, watched);
    }

    // Saves the new version, once.
    void Save()
    {
        if (!saved)
            saved = SaveNow();
    }

    bool duringCopy = true;
    bool saved = false;

private:
    bool SaveNow()
    {
        const QString beside = m_hostFile + ".saving";
        QFile file(beside);
        return file.open(QIODevice::WriteOnly) && file.write("new version") == 11 && file.flush()
               && (m_mode == 0644 || ::chmod(QFile::encodeName(beside).constData(), m_mode) == 0)
               && std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(m_hostFile).constData()) == 0;
    }

    QString m_hostFile;
    mode_t m_mode;
};

}  // namespace

Q_DECLARE_METATYPE(Transfer)

// The transfers on a real device with a scripted person: what is copied, what is asked, and
// that no failure, cancel or copy onto itself ever deletes a source.
class TestTransfer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void bringFileIn_data();
    void bringFileIn();
    void pickedNameIsUsedExactly_data();
    void pickedNameIsUsedExactly();
    void moveNeverDeletesItsOnlyCopy_data();
    void moveNeverDeletesItsOnlyCopy();
    void moveOntoItsCaseTwinKeepsTheMovedFile();
    void readOnlySourceKeptOnNo_data();
    void readOnlySourceKeptOnNo();
    void sourceVanishesBetweenPickAndCopy();
    void sourceSavedOverWhileMovedStays_data();
    void sourceSavedOverWhileMovedStays();
    void moveOnAMemoryCard_data();
    void moveOnAMemoryCard();
    void movedLinkGoesAsALink();
    void sendFileOut_data();
    void sendFileOut();
    void pasteCopiedTwice();
    void pasteCutThenAgain();
    void cancelLeavesEverythingAsItWas_data();
    void cancelLeavesEverythingAsItWas();
    void mediumFullMidCopy_data();
    void mediumFullMidCopy();
    void noPermissionSaysWhy_data();
    void noPermissionSaysWhy();

private:
    OperationContext Services() { return m_fakes.Context(m_device->Fs()); }
    bool Run(Transfer transfer, const QString& folder, const QString& name);

    std::unique_ptr<TempDevice> m_device;
    OperationFakes m_fakes;
    FakeMessageBox& m_box = m_fakes.messageBox;
    FakeFilePicker& m_picker = m_fakes.filePicker;
    FakeProgressDialog& m_progress = m_fakes.progressDialog;
};

void TestTransfer::init()
{
    m_device = std::make_unique<TempDevice>();
    m_box = FakeMessageBox();
    m_picker = FakeFilePicker();
    m_progress = FakeProgressDialog();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Src"));
    QVERIFY(d.MakeFolder("Dst"));
    QVERIFY(d.MakeFile("Src/photo.jpg", kPhoto));
}

// Runs one transfer the way its command does; the picker answers were scripted before.
bool TestTransfer::Run(Transfer transfer, const QString& folder, const QString& name)
{
    switch (transfer) {
    case Transfer::AddFrom: return AddFileFrom(Services(), folder).next == NextStep::ListAgain;
    case Transfer::MoveFrom: return MoveFileFrom(Services(), folder).next == NextStep::ListAgain;
    case Transfer::CopyTo: CopyFileTo(Services(), folder, name); return true;
    case Transfer::MoveTo: return MoveFileTo(Services(), folder, name).next == NextStep::ListAgain;
    case Transfer::PasteCopied:
        return PasteFile(Services(), folder, name, "\\Src\\" + name, ClipKind::Copied).next == NextStep::ListAgain;
    case Transfer::PasteCut:
        return PasteFile(Services(), folder, name, "\\Src\\" + name, ClipKind::Cut).next == NextStep::ListAgain;
    }
    return false;
}

void TestTransfer::bringFileIn_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("existing");  // what Dst/photo.jpg is before: "", "file", "folder", "read-only"
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("reason");  // of the failure told after the questions

    using A = MessageAnswer;
    const QStringList asked{Overwrite("photo.jpg")};
    QTest::newRow("new name: copied, no question") << "\\Src\\photo.jpg" << "" << QList<A>{} << true << QStringList{}
                                                   << "";
    QTest::newRow("taken, No: both untouched") << "\\Src\\photo.jpg" << "file" << QList<A>{A::No} << false << asked
                                               << "";
    QTest::newRow("taken, Yes: replaced") << "\\Src\\photo.jpg" << "file" << QList<A>{A::Yes} << true << asked << "";
    QTest::newRow("a folder of that name: asked, fails") << "\\Src\\photo.jpg" << "folder" << QList<A>{A::Yes}
                                                         << false << asked << kFolderInTheWay;
    QTest::newRow("read-only destination: fails") << "\\Src\\photo.jpg" << "read-only" << QList<A>{A::Yes} << false
                                                  << asked << kReadOnly;
    QTest::newRow("picker cancelled") << "" << "" << QList<A>{} << false << QStringList{} << "";
    QTest::newRow("no backslash") << "photo.jpg" << "" << QList<A>{} << false << QStringList{} << "";
}

void TestTransfer::bringFileIn()
{
    QFETCH(QString, picked);
    QFETCH(QString, existing);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(bool, copied);
    TempDevice& d = *m_device;
    const auto prepare = [&] {
        QFile::remove(d.HostPath("Dst/photo.jpg"));
        QDir(d.HostPath("Dst")).rmdir("photo.jpg");
        if (existing == u"folder")
            return d.MakeFolder("Dst/photo.jpg");
        if (existing.isEmpty())
            return true;
        return d.MakeFile("Dst/photo.jpg", "old") && (existing != u"read-only" || d.SetMode("Dst/photo.jpg", 0444));
    };
    for (Transfer transfer : {Transfer::AddFrom, Transfer::MoveFrom}) {
        QVERIFY(prepare());
        m_box = FakeMessageBox();
        m_box.script = answers;
        m_picker.script = {picked.isEmpty() ? std::nullopt : std::optional<QString>(picked)};
        QCOMPARE(Run(transfer, "\\Dst\\", {}), copied);
        QFETCH(QStringList, questions);
        QFETCH(QString, reason);
        if (!reason.isEmpty())
            questions.append(Failed(transfer, "photo.jpg") + reason);
        QCOMPARE(Texts(m_box), questions);
        if (existing == u"folder")
            QCOMPARE(d.HostEntries("Dst/photo.jpg"), QStringList{});
        else if (copied)
            QCOMPARE(d.Content("Dst/photo.jpg"), kPhoto);
        else if (!existing.isEmpty())
            QCOMPARE(d.Content("Dst/photo.jpg"), QByteArray("old"));
        // A move deletes its source only after a copy that succeeded.
        QCOMPARE(d.Exists("Src/photo.jpg"), !(copied && transfer == Transfer::MoveFrom));
    }
}

void TestTransfer::pickedNameIsUsedExactly_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("a blank") << " ";
    QTest::newRow("two blanks") << "  ";
    QTest::newRow("a no-break space") << "\u00a0";
    QTest::newRow("an ideographic space") << "\u3000";
}

// A name that ends in a blank beside its twin without one: the file picked is the file
// brought in, under its own name, and the twin and the current folder's file stay as they are.
void TestTransfer::pickedNameIsUsedExactly()
{
    QFETCH(QString, end);
    TempDevice& d = *m_device;
    const QString picked = "a.txt" + end;
    QVERIFY(d.MakeFolder("Keep"));
    QVERIFY(d.MakeFile("Keep/a.txt", "twin"));
    QVERIFY(d.MakeFile("Dst/a.txt", "resident"));
    for (Transfer transfer : {Transfer::AddFrom, Transfer::MoveFrom}) {
        QVERIFY(d.MakeFile("Keep/" + picked, "picked"));
        QFile::remove(d.HostPath("Dst/" + picked));
        m_box = FakeMessageBox();
        m_box.script = {MessageAnswer::Yes};
        m_picker.script = {"\\Keep\\" + picked};
        QVERIFY(Run(transfer, "\\Dst\\", {}));
        QCOMPARE(m_box.shown.value(0).text, QString());
        QCOMPARE(d.Content("Dst/" + picked), QByteArray("picked"));
        QCOMPARE(d.Content("Dst/a.txt"), QByteArray("resident"));
        QCOMPARE(d.Content("Keep/a.txt"), QByteArray("twin"));
        QCOMPARE(d.Exists("Keep/" + picked), transfer == Transfer::AddFrom);
    }
}

void TestTransfer::moveNeverDeletesItsOnlyCopy_data()
{
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("picked");

    QTest::newRow("Move File From onto itself") << Transfer::MoveFrom << "\\Src\\" << "\\Src\\photo.jpg";
    QTest::newRow("Move File From onto itself, case variant") << Transfer::MoveFrom << "\\src\\" << "\\SRC\\PHOTO.JPG";
    QTest::newRow("Move File From onto a hard link of itself") << Transfer::MoveFrom << "\\Dst\\" << "\\Src\\photo.jpg";
    QTest::newRow("Move File To onto itself") << Transfer::MoveTo << "\\Src\\" << "\\Src\\photo.jpg";
    QTest::newRow("Move File To onto itself, case variant") << Transfer::MoveTo << "\\Src\\" << "\\sRc\\Photo.Jpg";
    QTest::newRow("Move File To onto a hard link of itself") << Transfer::MoveTo << "\\Src\\" << "\\Dst\\photo.jpg";
    QTest::newRow("Paste of a cut file into its own folder") << Transfer::PasteCut << "\\Src\\" << "";
    QTest::newRow("Paste of a cut file onto a hard link of itself") << Transfer::PasteCut << "\\Dst\\" << "";
}

void TestTransfer::moveNeverDeletesItsOnlyCopy()
{
    QFETCH(Transfer, transfer);
    QFETCH(QString, folder);
    QFETCH(QString, picked);
    TempDevice& d = *m_device;
    QVERIFY(d.MakeHardLink("Src/photo.jpg", "Dst/photo.jpg"));
    m_picker.script = {picked};
    m_box.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    if (!d.ShowsOneInode("Src/photo.jpg", "Dst/photo.jpg")) {
        // Two files there, as far as anyone can tell: the move may go ahead, and keeps the file.
        static_cast<void>(Run(transfer, folder, "photo.jpg"));
        QCOMPARE(d.Content("Dst/photo.jpg"), kPhoto);
        return;
    }
    QVERIFY(!Run(transfer, folder, "photo.jpg"));
    QCOMPARE(d.Content("Src/photo.jpg"), kPhoto);
    QCOMPARE(d.Content("Dst/photo.jpg"), kPhoto);
    QCOMPARE(d.HostEntries("Src"), QStringList{"photo.jpg"});
}

// A host that tells letter cases apart can hold photo.jpg beside PHOTO.JPG. Moved onto its
// twin after Yes, the file takes the twin's place; the source's name, looked up again without
// regard to case, then finds the moved file itself, which must stay.
void TestTransfer::moveOntoItsCaseTwinKeepsTheMovedFile()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("Src/PHOTO.JPG", "the twin"));
    m_picker.script = {"\\Src\\PHOTO.JPG"};
    m_box.script = {MessageAnswer::Yes, MessageAnswer::Yes};
    QVERIFY(Run(Transfer::MoveTo, "\\Src\\", "photo.jpg"));
    QCOMPARE(d.HostEntries("Src"), QStringList{"PHOTO.JPG"});
    QCOMPARE(d.Content("Src/PHOTO.JPG"), kPhoto);
}

void TestTransfer::readOnlySourceKeptOnNo_data()
{
    QTest::addColumn<Transfer>("transfer");
    QTest::newRow("Move File From") << Transfer::MoveFrom;
    QTest::newRow("Move File To") << Transfer::MoveTo;
    QTest::newRow("Paste of a cut file") << Transfer::PasteCut;
}

void TestTransfer::readOnlySourceKeptOnNo()
{
    QFETCH(Transfer, transfer);
    TempDevice& d = *m_device;
    QVERIFY(d.SetMode("Src/photo.jpg", 0444));
    m_picker.script = {transfer == Transfer::MoveTo ? "\\Dst\\photo.jpg" : "\\Src\\photo.jpg"};
    m_box.script = {MessageAnswer::No};
    QVERIFY(Run(transfer, transfer == Transfer::MoveTo ? "\\Src\\" : "\\Dst\\", "photo.jpg"));
    QCOMPARE(m_box.shown.size(), 1);
    QCOMPARE(m_box.shown.at(0).text, QString("Confirm delete read-only file?"));
    QCOMPARE(d.Content("Src/photo.jpg"), kPhoto);
    QCOMPARE(d.Content("Dst/photo.jpg"), kPhoto);
}

void TestTransfer::sourceVanishesBetweenPickAndCopy()
{
    TempDevice& d = *m_device;
    m_picker.script = {"\\Src\\photo.jpg"};
    m_picker.whileOpen = [&] { QFile::remove(d.HostPath("Src/photo.jpg")); };
    QCOMPARE(MoveFileFrom(Services(), "\\Dst\\").next, NextStep::Nothing);
    QCOMPARE(d.HostEntries("Dst"), QStringList{});
    QCOMPARE(Texts(m_box), QStringList{Failed(Transfer::MoveFrom, "photo.jpg") + kNotFound});
}

void TestTransfer::sourceSavedOverWhileMovedStays_data()
{
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<mode_t>("sourceMode");
    QTest::addColumn<mode_t>("newMode");
    QTest::addColumn<bool>("duringCopy");  // else while the read-only question is open
    QTest::addColumn<QStringList>("asked");

    const QStringList none;
    const QStringList readOnly{"Confirm delete read-only file?"};
    QTest::newRow("Move File From") << Transfer::MoveFrom << mode_t(0644) << mode_t(0644) << true << none;
    QTest::newRow("Move File To") << Transfer::MoveTo << mode_t(0644) << mode_t(0644) << true << none;
    QTest::newRow("Paste of a cut file") << Transfer::PasteCut << mode_t(0644) << mode_t(0644) << true << none;
    QTest::newRow("read-only, Move File From: the new version is not asked about")
        << Transfer::MoveFrom << mode_t(0444) << mode_t(0444) << true << none;
    QTest::newRow("read-only, Paste of a cut file: the new version is not asked about")
        << Transfer::PasteCut << mode_t(0444) << mode_t(0444) << true << none;
    QTest::newRow("Move File To, saved over while the read-only question is open")
        << Transfer::MoveTo << mode_t(0444) << mode_t(0644) << false << readOnly;
}

// The source is saved over while it is moved: the move copies the version it opened, and the
// new version, which was never copied, stays where it is, as it is. The person is told.
void TestTransfer::sourceSavedOverWhileMovedStays()
{
    QFETCH(Transfer, transfer);
    QFETCH(mode_t, sourceMode);
    QFETCH(mode_t, newMode);
    QFETCH(bool, duringCopy);
    QFETCH(QStringList, asked);
    TempDevice& d = *m_device;
    QVERIFY(d.SetMode("Src/photo.jpg", sourceMode));
    SavesOverTheSource saving(d.Fs(), d.HostPath("Src/photo.jpg"), newMode);
    saving.duringCopy = duringCopy;
    if (!duringCopy)
        m_box.whileOpen = [&](const MessageRequest&) { saving.Save(); };
    const OperationContext services = m_fakes.Context(saving);
    m_picker.script = {transfer == Transfer::MoveTo ? "\\Dst\\photo.jpg" : "\\Src\\photo.jpg"};
    m_box.script = {MessageAnswer::Yes};
    const OperationOutcome outcome =
        transfer == Transfer::MoveFrom ? MoveFileFrom(services, "\\Dst\\")
        : transfer == Transfer::MoveTo ? MoveFileTo(services, "\\Src\\", "photo.jpg")
                                       : PasteFile(services, "\\Dst\\", "photo.jpg", "\\Src\\photo.jpg", ClipKind::Cut);
    QVERIFY(saving.saved);
    QCOMPARE(d.Content("Src/photo.jpg"), QByteArray("new version"));
    QCOMPARE(d.Mode("Src/photo.jpg") & 0777, newMode);
    QCOMPARE(d.HostEntries("Src"), QStringList{"photo.jpg"});
    // The copy made stays, and its folder is listed again.
    QCOMPARE(outcome.next, NextStep::ListAgain);
    QCOMPARE(d.Content("Dst/photo.jpg"), kPhoto);
    QStringList shown;
    for (const MessageRequest& box : m_box.shown)
        shown.append(box.text);
    QCOMPARE(shown, asked + QStringList{"\"photo.jpg\" was changed during the move and stays where it was; the copy "
                                        "holds its earlier version."});
    QCOMPARE(m_box.shown.last().buttons, MessageButtons::Ok);
}

void TestTransfer::moveOnAMemoryCard_data()
{
    QTest::addColumn<bool>("fat");
    QTest::addColumn<bool>("savedOver");
    QTest::newRow("FAT: the source goes") << true << false;
    QTest::newRow("FAT: a source saved over stays") << true << true;
    QTest::newRow("exFAT: the source goes") << false << false;
    QTest::newRow("exFAT: a source saved over stays") << false << true;
}

// A card's host keeps no inode of its own for a file: the file copied is still found under
// its name, and one saved over it is not.
void TestTransfer::moveOnAMemoryCard()
{
    QFETCH(bool, fat);
    QFETCH(bool, savedOver);
    const MemoryCard card(fat ? MemoryCard::Format::Fat : MemoryCard::Format::ExFat);
    if (!card.IsMounted())
        QSKIP(qPrintable("no card: " + card.Problem()));
    const QString host = card.MountPoint();
    QVERIFY(QDir(host).mkpath("Src") && QDir(host).mkpath("Dst"));
    QFile source(host + "/Src/photo.jpg");
    QVERIFY(source.open(QIODevice::WriteOnly) && source.write(kPhoto) == kPhoto.size());
    source.close();
    auto root = DeviceRoot::Open(host);
    QVERIFY(root);
    LinuxFileSystem cardFs(root.value());
    SavesOverTheSource saving(cardFs, host + "/Src/photo.jpg", 0644);
    saving.duringCopy = savedOver;
    const OperationContext services = m_fakes.Context(saving);
    QCOMPARE(PasteFile(services, "\\Dst\\", "photo.jpg", "\\Src\\photo.jpg", ClipKind::Cut).next, NextStep::ListAgain);
    QCOMPARE(saving.saved, savedOver);
    QFile copy(host + "/Dst/photo.jpg");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), kPhoto);
    QCOMPARE(QDir(host + "/Src").entryList(QDir::Files | QDir::Hidden),
             savedOver ? QStringList{"photo.jpg"} : QStringList{});
    QCOMPARE(m_box.shown.size(), savedOver ? 1 : 0);
}

// A link's name stands for the link: a move copies what it leads to and deletes the link.
void TestTransfer::movedLinkGoesAsALink()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeLink("Src/link.jpg", "photo.jpg"));
    QCOMPARE(PasteFile(Services(), "\\Dst\\", "link.jpg", "\\Src\\link.jpg", ClipKind::Cut).next, NextStep::ListAgain);
    QCOMPARE(d.Content("Dst/link.jpg"), kPhoto);
    QCOMPARE(d.HostEntries("Src"), QStringList{"photo.jpg"});
    QCOMPARE(d.Content("Src/photo.jpg"), kPhoto);
    QVERIFY(m_box.shown.isEmpty());
}

void TestTransfer::sendFileOut_data()
{
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QString>("reason");  // of the failure told
    QTest::newRow("Copy File To a new name") << Transfer::CopyTo << "\\Dst\\new.jpg" << true << "";
    QTest::newRow("Copy File To over a file the picker asked about") << Transfer::CopyTo << "\\Dst\\old.jpg" << true
                                                                     << "";
    QTest::newRow("Copy File To over a read-only file") << Transfer::CopyTo << "\\Dst\\locked.jpg" << false
                                                        << kReadOnly;
    QTest::newRow("Move File To a new name") << Transfer::MoveTo << "\\Dst\\new.jpg" << true << "";
    QTest::newRow("Move File To over a file") << Transfer::MoveTo << "\\Dst\\old.jpg" << true << "";
    QTest::newRow("Move File To over a read-only file") << Transfer::MoveTo << "\\Dst\\locked.jpg" << false
                                                        << kReadOnly;
    QTest::newRow("Move File To into a folder that is gone") << Transfer::MoveTo << "\\Gone\\new.jpg" << false
                                                             << kNotFound;
    QTest::newRow("Move File To, picker cancelled") << Transfer::MoveTo << "" << false << "";
}

void TestTransfer::sendFileOut()
{
    QFETCH(Transfer, transfer);
    QFETCH(QString, picked);
    QFETCH(bool, copied);
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("Dst/old.jpg", "old"));
    QVERIFY(d.MakeFile("Dst/locked.jpg", "locked"));
    QVERIFY(d.SetMode("Dst/locked.jpg", 0444));
    m_picker.script = {picked.isEmpty() ? std::nullopt : std::optional<QString>(picked)};
    const bool result = Run(transfer, "\\Src\\", "photo.jpg");
    if (transfer == Transfer::MoveTo)
        QCOMPARE(result, copied);
    QCOMPARE(m_picker.asked.size(), 1);
    QCOMPARE(m_picker.asked.at(0).mode, PickMode::Save);
    QCOMPARE(m_picker.asked.at(0).request.suggestedName, QString("photo.jpg"));
    QFETCH(QString, reason);
    QCOMPARE(Texts(m_box), reason.isEmpty() ? QStringList{} : QStringList{Failed(transfer, "photo.jpg") + reason});
    if (!reason.isEmpty()) {
        QCOMPARE(m_box.shown.at(0).buttons, MessageButtons::Ok);
        QCOMPARE(m_box.shown.at(0).icon, MessageIcon::Warning);
    }
    if (copied)
        QCOMPARE(d.Content("Dst/" + picked.section(u'\\', -1)), kPhoto);
    QCOMPARE(d.Content("Dst/locked.jpg"), QByteArray("locked"));
    QCOMPARE(d.Exists("Src/photo.jpg"), !(copied && transfer == Transfer::MoveTo));
}

void TestTransfer::pasteCopiedTwice()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Other"));
    QCOMPARE(PasteFile(Services(), "\\Dst\\", "photo.jpg", "\\Src\\photo.jpg", ClipKind::Copied).next, NextStep::ListAgain);
    QCOMPARE(PasteFile(Services(), "\\Other\\", "photo.jpg", "\\Src\\photo.jpg", ClipKind::Copied).next, NextStep::ListAgain);
    QCOMPARE(d.Content("Dst/photo.jpg"), kPhoto);
    QCOMPARE(d.Content("Other/photo.jpg"), kPhoto);
    QCOMPARE(d.Content("Src/photo.jpg"), kPhoto);
    QVERIFY(m_box.shown.isEmpty());
}

void TestTransfer::pasteCutThenAgain()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Other"));
    QCOMPARE(PasteFile(Services(), "\\Dst\\", "photo.jpg", "\\Src\\photo.jpg", ClipKind::Cut).next, NextStep::ListAgain);
    QVERIFY(!d.Exists("Src/photo.jpg"));
    QCOMPARE(d.Content("Dst/photo.jpg"), kPhoto);
    // The second paste finds no source: nothing changes, in another folder or the same, and
    // the person is told.
    QCOMPARE(PasteFile(Services(), "\\Other\\", "photo.jpg", "\\Src\\photo.jpg", ClipKind::Cut).next, NextStep::Nothing);
    m_box.script = {MessageAnswer::Yes};
    QCOMPARE(PasteFile(Services(), "\\Dst\\", "photo.jpg", "\\Src\\photo.jpg", ClipKind::Cut).next, NextStep::Nothing);
    QCOMPARE(d.HostEntries("Other"), QStringList{});
    QCOMPARE(d.Content("Dst/photo.jpg"), kPhoto);
    const QString gone = Failed(Transfer::PasteCut, "photo.jpg") + kNotFound;
    QCOMPARE(Texts(m_box), QStringList({gone, Overwrite("photo.jpg"), gone}));
}

void TestTransfer::cancelLeavesEverythingAsItWas_data()
{
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<qint64>("cancelAt");
    QTest::newRow("Add File From, new name, cancel at once") << Transfer::AddFrom << false << qint64(0);
    QTest::newRow("Add File From, replacing, after the first block") << Transfer::AddFrom << true << qint64(1);
    QTest::newRow("Move File From, after the first block") << Transfer::MoveFrom << false << qint64(1);
    QTest::newRow("Move File To, replacing") << Transfer::MoveTo << true << qint64(1);
    QTest::newRow("Paste of a cut file, replacing") << Transfer::PasteCut << true << qint64(1);
}

void TestTransfer::cancelLeavesEverythingAsItWas()
{
    QFETCH(Transfer, transfer);
    QFETCH(bool, replacing);
    QFETCH(qint64, cancelAt);
    TempDevice& d = *m_device;
    if (replacing)
        QVERIFY(d.MakeFile("Dst/photo.jpg", "old"));
    m_picker.script = {transfer == Transfer::MoveTo ? "\\Dst\\photo.jpg" : "\\Src\\photo.jpg"};
    m_box.script = {MessageAnswer::Yes};
    m_progress.cancelAtBytes = cancelAt;
    QVERIFY(!Run(transfer, transfer == Transfer::MoveTo ? "\\Src\\" : "\\Dst\\", "photo.jpg"));
    QCOMPARE(m_progress.asked.size(), 1);
    QCOMPARE(m_progress.asked.at(0).itemName, QString("photo.jpg"));
    // The sizes of the progress are spelled as the file list spells them.
    QVERIFY(m_progress.asked.at(0).sizeText);
    QCOMPARE(m_progress.asked.at(0).sizeText(kPhoto.size()), SizeTextCache().Text(kPhoto.size()));
    QCOMPARE(m_progress.asked.at(0).sizeText(qint64(2048) << 20), QString("2048.0 MB"));
    QCOMPARE(d.Content("Src/photo.jpg"), kPhoto);
    QCOMPARE(d.HostEntries("Dst"), replacing ? QStringList{"photo.jpg"} : QStringList{});
    if (replacing)
        QCOMPARE(d.Content("Dst/photo.jpg"), QByteArray("old"));
    // Nothing is reported for a cancelled copy.
    for (const MessageRequest& shown : m_box.shown)
        QCOMPARE(shown.buttons, MessageButtons::YesNo);
}

void TestTransfer::mediumFullMidCopy_data()
{
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<bool>("replacing");
    QTest::newRow("Add File From, new name") << Transfer::AddFrom << false;
    QTest::newRow("Add File From, replacing") << Transfer::AddFrom << true;
    QTest::newRow("Move File From, new name") << Transfer::MoveFrom << false;
    QTest::newRow("Move File From, replacing") << Transfer::MoveFrom << true;
    QTest::newRow("Paste of a cut file, replacing") << Transfer::PasteCut << true;
}

void TestTransfer::mediumFullMidCopy()
{
    QFETCH(Transfer, transfer);
    QFETCH(bool, replacing);
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Card"));
    const TinyMedium card(d.HostPath("Card"));
    if (!card.IsMounted())
        QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    const QByteArray big = Pattern(400000, 9);
    QVERIFY(d.MakeFile("Src/big.bin", big));
    if (replacing)
        QVERIFY(d.MakeFile("Card/big.bin", Pattern(100000, 5)));
    m_picker.script = {"\\Src\\big.bin"};
    m_box.script = {MessageAnswer::Yes};
    QVERIFY(!Run(transfer, "\\Card\\", "big.bin"));
    QCOMPARE(d.Content("Src/big.bin"), big);
    const QStringList told{Failed(transfer, "big.bin") + kFull};
    QCOMPARE(Texts(m_box), replacing ? QStringList{Overwrite("big.bin")} + told : told);
    QCOMPARE(d.HostEntries("Card"), replacing ? QStringList{"big.bin"} : QStringList{});
    if (replacing)
        QCOMPARE(d.Content("Card/big.bin"), Pattern(100000, 5));
}

void TestTransfer::noPermissionSaysWhy_data()
{
    QTest::addColumn<QString>("sourceMode");  // octal; the folder of a cut file nobody may write
    QTest::addColumn<QString>("destination");  // "Locked": nobody may write there; "Card": another file system
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told");
    const QString denied = Failed(Transfer::PasteCopied, "photo.jpg") + kReadOnly;
    QTest::newRow("copy of a source nobody may read") << "600" << "Dst" << "copy" << denied;
    QTest::newRow("copy into a folder nobody may write") << "644" << "Locked" << "copy" << denied;
    // The copy is whole; only the source's delete is refused, and the file is in both places.
    QTest::newRow("move to another medium out of a folder nobody may write")
        << "644" << "Card" << "cut"
        << "\"photo.jpg\" was copied, but could not be removed from where it was.\n" + kReadOnly;
}

// As a person the host refuses: what failed and why, and nothing lost or left half made.
void TestTransfer::noPermissionSaysWhy()
{
    QFETCH(QString, sourceMode);
    QFETCH(QString, destination);
    QFETCH(QString, kind);
    QFETCH(QString, told);
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        QSKIP("needs root and setpriv to paste as nobody");
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Card") && d.MakeFolder("Locked"));
    std::optional<TinyMedium> card;
    if (destination == u"Card") {
        card.emplace(d.HostPath("Card"));
        if (!card->IsMounted())
            QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    }
    QVERIFY(::chmod(QFile::encodeName(d.HostRoot()).constData(), 0755) == 0);
    QVERIFY(d.SetMode("Src/photo.jpg", sourceMode.toUInt(nullptr, 8)));
    QVERIFY(d.SetMode("Src", kind == u"cut" ? 0555 : 0755));
    QVERIFY(d.SetMode("Dst", 0777) && d.SetMode("Card", 0777) && d.SetMode("Locked", 0755));
    QProcess paste;
    paste.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", KORVEL_PASTE, d.HostRoot(),
                            "\\" + destination + "\\", "photo.jpg", "\\Src\\photo.jpg", kind});
    QVERIFY(paste.waitForFinished());
    const QByteArray out = paste.readAllStandardOutput();
    if (out.isEmpty())
        QSKIP(qPrintable("cannot paste as nobody here: " + paste.readAllStandardError()));
    QCOMPARE(QString::fromUtf8(paste.readAllStandardError()), "told " + told + "\n");
    QCOMPARE(d.Content("Src/photo.jpg"), kPhoto);
    QVERIFY2(out.endsWith(kind == u"cut" ? "\nok\n" : "failed\n"), out.constData());
    QCOMPARE(d.HostEntries("Dst"), QStringList{});
    QCOMPARE(d.HostEntries("Locked"), QStringList{});
    QCOMPARE(d.HostEntries("Card"), kind == u"cut" ? QStringList{"photo.jpg"} : QStringList{});
    if (kind == u"cut")
        QCOMPARE(d.Content("Card/photo.jpg"), kPhoto);
}

QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
