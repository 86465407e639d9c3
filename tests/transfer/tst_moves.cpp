// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeFilePicker.h"
#include "support/FakeMessageBox.h"
#include "support/FakeProgressDialog.h"
#include "support/OperationFakes.h"
#include "support/OutcomeNames.h"
#include "support/MemoryCard.h"
#include "support/Pattern.h"
#include "support/QuestionTexts.h"
#include "support/TinyMedium.h"

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"
#include "transfer/CopyAndMove.h"
#include "transfer/PasteFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace {

enum class Move { From, To, PasteCut };

// Where a move happens: the folders Src and Dst of a device root on one medium, or with Src
// on a file system of its own.
enum class Medium { TemporaryFolder, NearlyFullTmpfs, FatCard, ExFatCard, SourceElsewhere };

const QByteArray kPhoto = Pattern(70000, 1);

const QString kReadOnly = QStringLiteral("Confirm delete read-only file?");
// What a move that failed says, with the reason on its second line.
const QString kMoveFailed = QStringLiteral("Failed to move \"photo.jpg\".\n");
const QString kDestinationReadOnly = kMoveFailed + "Access is denied, or the file, its folder or the medium is read-only.";
const QString kFolderInTheWay = kMoveFailed + "A folder or a special file stands where a file is needed.";

struct stat HostStatus(const QString& hostPath)
{
    struct stat st {};
    ::lstat(QFile::encodeName(hostPath).constData(), &st);
    return st;
}

qint64 FreeBytes(const QString& hostPath)
{
    struct statvfs st {};
    ::statvfs(QFile::encodeName(hostPath).constData(), &st);
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList Entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Records whether the moved source was still there when the progress dialog closed: what
// the window then does on its own thread. Runs whileReported at each report of the work.
class ProgressThatLooks : public FakeProgressDialog {
public:
    void Run(const ProgressRequest& request, const std::function<void(const ProgressChannel&)>& work) override
    {
        FakeProgressDialog::Run(request, [&](const ProgressChannel& channel) {
            ProgressChannel watched = channel;
            watched.report = [&](qint64 done, qint64 total) {
                if (whileReported)
                    whileReported();
                channel.report(done, total);
            };
            work(watched);
        });
        sourceThereAfterwards = QFile::exists(source);
    }

    QString source;
    bool sourceThereAfterwards = true;
    std::function<void()> whileReported;
};

}  // namespace

Q_DECLARE_METATYPE(Move)
Q_DECLARE_METATYPE(Medium)

// Moves within one file system rename the file: what the person sees and is asked stays as
// with a copy and a delete, but the file itself goes, whatever its size and the free space.
class TestMoves : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void renameKeepsTheFile_data();
    void renameKeepsTheFile();
    void answersGiveTheSameOutcomes_data();
    void answersGiveTheSameOutcomes();
    void sourceFromElsewhereGoesWithTheCopy();
    void nameTakenMeanwhileIsNotReplaced();
    void readOnlySourceGoesOnTheWorkerAfterYes();

private:
    // Sets up the device root on the medium, with its folders Src and Dst; empty, or why not.
    QString Prepare(Medium medium);
    OperationContext Services()
    {
        return {*m_fs, m_fakes.specialFolders, m_box, m_fakes.namePrompt, m_picker, m_progress, m_fakes.waitCursor,
                m_fakes.shell, nullptr};
    }
    bool Run(Move move, const QString& name);
    QString Host(const QString& relative) const { return m_root + u'/' + relative; }

    QTemporaryDir m_dir;
    std::optional<TinyMedium> m_tmpfs;
    std::unique_ptr<MemoryCard> m_card;
    QString m_root;
    std::unique_ptr<LinuxFileSystem> m_fs;
    OperationFakes m_fakes;
    FakeMessageBox& m_box = m_fakes.messageBox;
    FakeFilePicker& m_picker = m_fakes.filePicker;
    ProgressThatLooks m_progress;
};

void TestMoves::cleanup()
{
    m_fs.reset();
    m_tmpfs.reset();
    const QString left = m_card ? m_card->UnmountAfterTest() : QString();
    m_card.reset();
    m_box = FakeMessageBox();
    m_picker = FakeFilePicker();
    m_progress = ProgressThatLooks();
    QDir(m_dir.path()).removeRecursively();
    QVERIFY2(left.isEmpty(), qPrintable(left));
}

QString TestMoves::Prepare(Medium medium)
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    m_root = m_dir.path() + QStringLiteral("/device");
    if (!QDir().mkpath(m_root + "/Src") || !QDir().mkpath(m_root + "/Dst"))
        return QStringLiteral("cannot make the device's folders");
    if (medium == Medium::NearlyFullTmpfs || medium == Medium::SourceElsewhere) {
        const QString mountPoint = medium == Medium::SourceElsewhere ? m_root + "/Src" : m_root;
        if (!m_tmpfs.emplace(mountPoint).IsMounted())
            return QStringLiteral("cannot mount a tiny tmpfs: ") + std::strerror(errno);
        if (medium == Medium::NearlyFullTmpfs && (!QDir().mkpath(m_root + "/Src") || !QDir().mkpath(m_root + "/Dst")))
            return QStringLiteral("cannot make the device's folders");
    }
    if (medium == Medium::FatCard || medium == Medium::ExFatCard) {
        m_card = std::make_unique<MemoryCard>(medium == Medium::FatCard ? MemoryCard::Format::Fat
                                                                        : MemoryCard::Format::ExFat);
        if (!m_card->IsMounted())
            return QStringLiteral("no card: ") + m_card->Problem();
        m_root = m_card->MountPoint() + QStringLiteral("/device");
        if (!QDir().mkpath(m_root + "/Src") || !QDir().mkpath(m_root + "/Dst"))
            return QStringLiteral("cannot make the device's folders");
    }
    auto root = DeviceRoot::Open(m_root);
    if (!root)
        return root.error().message;
    m_fs = std::make_unique<LinuxFileSystem>(root.value());
    return {};
}

// Moves Src/name into Dst under its own name, the way each command does.
bool TestMoves::Run(Move move, const QString& name)
{
    m_progress.source = Host("Src/" + name);
    switch (move) {
    case Move::From:
        m_picker.script = {"\\Src\\" + name};
        return MoveFileFrom(Services(), "\\Dst\\").next == NextStep::ListAgain;
    case Move::To:
        m_picker.script = {"\\Dst\\" + name};
        return MoveFileTo(Services(), "\\Src\\", name).next == NextStep::ListAgain;
    case Move::PasteCut:
        return PasteFile(Services(), "\\Dst\\", name, "\\Src\\" + name, ClipKind::Cut).next == NextStep::ListAgain;
    }
    return false;
}

void TestMoves::renameKeepsTheFile_data()
{
    QTest::addColumn<Medium>("medium");
    QTest::addColumn<Move>("move");
    const QList<QPair<const char*, Medium>> media{{"temporary folder", Medium::TemporaryFolder},
                                                   {"nearly full tmpfs", Medium::NearlyFullTmpfs},
                                                   {"nearly full FAT card", Medium::FatCard},
                                                   {"nearly full exFAT card", Medium::ExFatCard}};
    const QList<QPair<const char*, Move>> moves{
        {"Move File From", Move::From}, {"Move File To", Move::To}, {"Paste of a cut file", Move::PasteCut}};
    for (const auto& [mediumName, medium] : media) {
        for (const auto& [moveName, move] : moves)
            QTest::addRow("%s, %s", mediumName, moveName) << medium << move;
    }
}

// The file moved is the file that was there: its content, and its inode where the host keeps
// one per file (the card drivers number a file by its path). On a nearly full medium it is
// larger than the free space, which a copy would need.
void TestMoves::renameKeepsTheFile()
{
    QFETCH(Medium, medium);
    QFETCH(Move, move);
    if (const QString problem = Prepare(medium); !problem.isEmpty())
        QSKIP(qPrintable(problem));
    const bool nearlyFull = medium != Medium::TemporaryFolder;
    const qint64 freeBefore = FreeBytes(m_root);
    const QByteArray content = nearlyFull ? Pattern(freeBefore * 5 / 8, 3) : kPhoto;
    QVERIFY(WriteFile(Host("Src/big.bin"), content));
    if (nearlyFull)
        QVERIFY2(FreeBytes(m_root) < content.size(), "the medium has room for a copy");
    const ino_t inode = HostStatus(Host("Src/big.bin")).st_ino;

    QVERIFY(Run(move, "big.bin"));
    QCOMPARE(QCryptographicHash::hash(Content(Host("Dst/big.bin")), QCryptographicHash::Sha256),
             QCryptographicHash::hash(content, QCryptographicHash::Sha256));
    QCOMPARE(Entries(Host("Src")), QStringList{});
    QCOMPARE(Entries(Host("Dst")), QStringList{"big.bin"});
    QVERIFY(m_box.shown.isEmpty());
    if (medium == Medium::TemporaryFolder || medium == Medium::NearlyFullTmpfs)
        QCOMPARE(HostStatus(Host("Dst/big.bin")).st_ino, inode);
}

void TestMoves::answersGiveTheSameOutcomes_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<mode_t>("sourceMode");
    QTest::addColumn<QString>("existing");  // Dst/photo.jpg before: "", "file", "read-only", "folder"
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("moved");          // what the command answers
    QTest::addColumn<QString>("destination");  // "source itself", "copy", "old", "folder"
    QTest::addColumn<bool>("sourceStays");

    using A = MessageAnswer;
    const QStringList overwrite{Overwrite("photo.jpg")};
    const QStringList readOnly{kReadOnly};
    const mode_t plain = 0644, locked = 0444;
    for (const auto& [name, move] : {QPair<const char*, Move>{"Move File From", Move::From},
                                     QPair<const char*, Move>{"Paste of a cut file", Move::PasteCut}}) {
        QTest::addRow("%s, name taken, No: nothing changes", name)
            << move << plain << "file" << QList<A>{A::No} << overwrite << false << "old" << true;
        QTest::addRow("%s, name taken, Yes: renamed over it", name)
            << move << plain << "file" << QList<A>{A::Yes} << overwrite << true << "source itself" << false;
        QTest::addRow("%s, a read-only file of that name, Yes: not replaced", name)
            << move << plain << "read-only" << QList<A>{A::Yes} << overwrite + QStringList{kDestinationReadOnly} << false
            << "old" << true;
        QTest::addRow("%s, a folder of that name, Yes: fails", name)
            << move << plain << "folder" << QList<A>{A::Yes} << overwrite + QStringList{kFolderInTheWay} << false
            << "folder" << true;
        QTest::addRow("%s, read-only source, No: copied, the source stays", name)
            << move << locked << "" << QList<A>{A::No} << readOnly << true << "copy" << true;
        QTest::addRow("%s, read-only source, Yes: copied, the source goes", name)
            << move << locked << "" << QList<A>{A::Yes} << readOnly << true << "copy" << false;
        QTest::addRow("%s, read-only source over a file, Yes then No", name)
            << move << locked << "file" << QList<A>{A::Yes, A::No} << overwrite + readOnly << true << "copy" << true;
    }
    QTest::newRow("Move File To over a file: renamed over it, no question")
        << Move::To << plain << "file" << QList<A>{} << QStringList{} << true << "source itself" << false;
    QTest::newRow("Move File To over a read-only file: not replaced")
        << Move::To << plain << "read-only" << QList<A>{} << QStringList{kDestinationReadOnly} << false << "old" << true;
    QTest::newRow("Move File To, read-only source, No: copied, the source stays")
        << Move::To << locked << "" << QList<A>{A::No} << readOnly << true << "copy" << true;
}

// Each answer to each question ends the move as a copy and a delete would: the overwrite
// question before, the read-only question after, and a read-only source still copied.
void TestMoves::answersGiveTheSameOutcomes()
{
    QFETCH(Move, move);
    QFETCH(mode_t, sourceMode);
    QFETCH(QString, existing);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(bool, moved);
    QFETCH(QString, destination);
    QFETCH(bool, sourceStays);
    if (const QString problem = Prepare(Medium::TemporaryFolder); !problem.isEmpty())
        QSKIP(qPrintable(problem));
    const QString source = Host("Src/photo.jpg");
    const QString target = Host("Dst/photo.jpg");
    QVERIFY(WriteFile(source, kPhoto));
    QVERIFY(::chmod(QFile::encodeName(source).constData(), sourceMode) == 0);
    if (existing == u"folder")
        QVERIFY(QDir().mkpath(target));
    else if (!existing.isEmpty())
        QVERIFY(WriteFile(target, "old"));
    if (existing == u"read-only")
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
    const ino_t inode = HostStatus(source).st_ino;
    m_box.script = answers;

    QCOMPARE(Run(move, "photo.jpg"), moved);
    QStringList asked;
    for (const MessageRequest& shown : m_box.shown)
        asked.append(shown.text);
    QTEST(asked, "questions");
    QCOMPARE(QFile::exists(source), sourceStays);
    if (sourceStays)
        QCOMPARE(Content(source), kPhoto);
    if (destination == u"folder") {
        QCOMPARE(Entries(target), QStringList{});
    } else if (destination == u"old") {
        QCOMPARE(Content(target), QByteArray("old"));
    } else {
        QCOMPARE(Content(target), kPhoto);
        QCOMPARE(HostStatus(target).st_ino == inode, destination == u"source itself");
    }
    QCOMPARE(Entries(Host("Dst")), QStringList{"photo.jpg"});
}

// Across file systems the source is deleted with its copy, on the copy's worker, before the
// window goes on.
void TestMoves::sourceFromElsewhereGoesWithTheCopy()
{
    if (const QString problem = Prepare(Medium::SourceElsewhere); !problem.isEmpty())
        QSKIP(qPrintable(problem));
    for (const Move move : {Move::From, Move::To, Move::PasteCut}) {
        QFile::remove(Host("Dst/photo.jpg"));
        QVERIFY(WriteFile(Host("Src/photo.jpg"), kPhoto));
        QVERIFY(Run(move, "photo.jpg"));
        QVERIFY(!m_progress.sourceThereAfterwards);
        QCOMPARE(Content(Host("Dst/photo.jpg")), kPhoto);
        QCOMPARE(Entries(Host("Src")), QStringList{});
    }
}

// A file another program puts under the destination's name after it was found free is never
// replaced without a question: the move fails, says so, and both files stay as they are.
void TestMoves::nameTakenMeanwhileIsNotReplaced()
{
    if (const QString problem = Prepare(Medium::TemporaryFolder); !problem.isEmpty())
        QSKIP(qPrintable(problem));
    QVERIFY(WriteFile(Host("Src/photo.jpg"), kPhoto));
    m_progress.whileReported = [&] { WriteFile(Host("Dst/photo.jpg"), "theirs"); };
    for (const Move move : {Move::From, Move::To, Move::PasteCut}) {
        QFile::remove(Host("Dst/photo.jpg"));
        m_box = FakeMessageBox();
        QVERIFY(!Run(move, "photo.jpg"));
        QCOMPARE(Content(Host("Dst/photo.jpg")), QByteArray("theirs"));
        QCOMPARE(Content(Host("Src/photo.jpg")), kPhoto);
        QCOMPARE(m_box.shown.size(), 1);
        QCOMPARE(m_box.shown.at(0).text, kMoveFailed + "A file or folder of that name already exists.");
    }
}

// The read-only question comes after the copy, on the window's thread; the delete after Yes
// runs on a worker again, behind the progress dialog.
void TestMoves::readOnlySourceGoesOnTheWorkerAfterYes()
{
    if (const QString problem = Prepare(Medium::TemporaryFolder); !problem.isEmpty())
        QSKIP(qPrintable(problem));
    for (const Move move : {Move::From, Move::To, Move::PasteCut}) {
        QFile::remove(Host("Dst/photo.jpg"));
        QVERIFY(WriteFile(Host("Src/photo.jpg"), kPhoto));
        QVERIFY(::chmod(QFile::encodeName(Host("Src/photo.jpg")).constData(), 0444) == 0);
        m_box = FakeMessageBox();
        m_box.script = {MessageAnswer::Yes};
        QVERIFY(Run(move, "photo.jpg"));
        QCOMPARE(m_box.shown.size(), 1);
        QCOMPARE(m_box.shown.at(0).text, kReadOnly);
        QVERIFY(!m_progress.sourceThereAfterwards);
        QCOMPARE(Content(Host("Dst/photo.jpg")), kPhoto);
    }
}

QTEST_GUILESS_MAIN(TestMoves)
#include "tst_moves.moc"
