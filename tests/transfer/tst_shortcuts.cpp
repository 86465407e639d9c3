// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeFilePicker.h"
#include "support/FakeMessageBox.h"
#include "support/FakeProgressDialog.h"
#include "support/OperationFakes.h"
#include "support/OutcomeNames.h"
#include "support/TempDevice.h"
#include "support/TinyMedium.h"
#include "transfer/Shortcuts.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>

// Shortcut names and target texts, and the two ways to make a shortcut on a real device,
// replacing an existing file only in one step.
class TestShortcuts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void plansNameAndTarget_data();
    void plansNameAndTarget();
    void createReplacesWithoutAsking();
    void createKeepsReadOnlyAndFolder_data();
    void createKeepsReadOnlyAndFolder();
    void failedCreateLeavesOldFile();
    void pasteAsksWithTheWholePath_data();
    void pasteAsksWithTheWholePath();
    void shortcutNeverTakesItsTargetsPlace_data();
    void shortcutNeverTakesItsTargetsPlace();

private:
    OperationContext Services() { return m_fakes.Context(m_device->Fs()); }
    QString TargetOf(const QString& shortcutPath) const;

    std::unique_ptr<TempDevice> m_device;
    OperationFakes m_fakes;
    FakeMessageBox& m_box = m_fakes.messageBox;
    FakeFilePicker& m_picker = m_fakes.filePicker;
    FakeProgressDialog& m_progress = m_fakes.progressDialog;
};

void TestShortcuts::init()
{
    m_device = std::make_unique<TempDevice>();
    m_box = FakeMessageBox();
    m_picker = FakeFilePicker();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    QVERIFY(m_device->MakeFolder("Windows"));
    QVERIFY(m_device->MakeFolder("Docs"));
    QVERIFY(m_device->MakeFile("Windows/calc.exe", "program"));
}

QString TestShortcuts::TargetOf(const QString& shortcutPath) const
{
    const Expected<QString> target = m_device->Fs().ReadShortcutTarget(shortcutPath);
    return target ? target.value() : QStringLiteral("(none)");
}

void TestShortcuts::plansNameAndTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("shortcutPath");
    QTest::addColumn<QString>("targetText");

    QTest::newRow("calc.exe") << "\\Windows\\calc.exe" << "\\My Documents\\" << "\\My Documents\\calc.lnk"
                              << "\"\\Windows\\calc.exe\"";
    QTest::newRow("several dots: the last extension goes") << "\\Storage Card\\a.b.txt" << "\\Windows\\Desktop\\"
                                                           << "\\Windows\\Desktop\\a.b.lnk"
                                                           << "\"\\Storage Card\\a.b.txt\"";
    QTest::newRow("no dot") << "\\Windows\\readme" << "\\My Documents\\" << "\\My Documents\\readme.lnk"
                            << "\"\\Windows\\readme\"";
    QTest::newRow("blanks in the target") << "\\Storage Card\\My File.exe" << "\\Docs\\" << "\\Docs\\My File.lnk"
                                          << "\"\\Storage Card\\My File.exe\"";
}

void TestShortcuts::plansNameAndTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, folder);
    const std::optional<ShortcutPlan> plan = PlanShortcut(folder, target);
    QVERIFY(plan);
    QTEST(plan->shortcutPath, "shortcutPath");
    QTEST(plan->targetText, "targetText");
    QVERIFY(!PlanShortcut(folder, "calc.exe"));
}

void TestShortcuts::createReplacesWithoutAsking()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFile("Docs/calc.lnk", "something else"));
    m_picker.script = {"\\Windows\\calc.exe"};
    QCOMPARE(CreateShortcutIn(Services(), "\\Docs\\").next, NextStep::ListAgain);
    QVERIFY(m_box.shown.isEmpty());
    QCOMPARE(TargetOf("\\Docs\\calc.lnk"), QString("\"\\Windows\\calc.exe\""));
    QCOMPARE(d.HostEntries("Docs"), QStringList{"calc.lnk"});
    m_picker.script = {};
    QCOMPARE(CreateShortcutIn(Services(), "\\Docs\\").next, NextStep::Nothing);
}

void TestShortcuts::createKeepsReadOnlyAndFolder_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only file of that name") << false;
    QTest::newRow("folder of that name") << true;
}

void TestShortcuts::createKeepsReadOnlyAndFolder()
{
    QFETCH(bool, folder);
    TempDevice& d = *m_device;
    if (folder) {
        QVERIFY(d.MakeFolder("Docs/calc.lnk"));
    } else {
        QVERIFY(d.MakeFile("Docs/calc.lnk", "old"));
        QVERIFY(d.SetMode("Docs/calc.lnk", 0444));
    }
    m_picker.script = {"\\Windows\\calc.exe"};
    QCOMPARE(CreateShortcutIn(Services(), "\\Docs\\").next, NextStep::Nothing);
    if (!folder)
        QCOMPARE(d.Content("Docs/calc.lnk"), QByteArray("old"));
    QCOMPARE(d.HostEntries("Docs"), QStringList{"calc.lnk"});
}

void TestShortcuts::failedCreateLeavesOldFile()
{
    TempDevice& d = *m_device;
    QVERIFY(d.MakeFolder("Card"));
    const TinyMedium card(d.HostPath("Card"));
    if (!card.IsMounted())
        QSKIP(qPrintable(QString("cannot mount a tiny tmpfs: %1").arg(std::strerror(errno))));
    QVERIFY(d.MakeFile("Card/calc.lnk", "20#\"\\Windows\\old.exe\""));
    // Fill the medium up to its last block.
    QFile filler(d.HostPath("Card/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    m_picker.script = {"\\Windows\\calc.exe"};
    QCOMPARE(CreateShortcutIn(Services(), "\\Card\\").next, NextStep::Nothing);
    QCOMPARE(d.Content("Card/calc.lnk"), QByteArray("20#\"\\Windows\\old.exe\""));
    QCOMPARE(d.HostEntries("Card"), (QStringList{"calc.lnk", "filler"}));
}

void TestShortcuts::pasteAsksWithTheWholePath_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("made");
    QTest::newRow("No leaves it") << MessageAnswer::No << false;
    QTest::newRow("Yes replaces it") << MessageAnswer::Yes << true;
}

void TestShortcuts::pasteAsksWithTheWholePath()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, made);
    TempDevice& d = *m_device;
    QCOMPARE(PasteAsShortcut(Services(), "\\Docs\\", "\\Windows\\calc.exe").next, NextStep::ListAgain);
    QVERIFY(m_box.shown.isEmpty());
    QVERIFY(d.MakeFile("Docs/calc.lnk", "old"));
    m_box.script = {answer};
    QCOMPARE(PasteAsShortcut(Services(), "\\Docs\\", "\\Windows\\calc.exe").next == NextStep::ListAgain, made);
    QCOMPARE(m_box.shown.size(), 1);
    QCOMPARE(m_box.shown.at(0).text, QString("Do you wish to overwrite \"\\Docs\\calc.lnk\"?"));
    if (made)
        QCOMPARE(TargetOf("\\Docs\\calc.lnk"), QString("\"\\Windows\\calc.exe\""));
    else
        QCOMPARE(d.Content("Docs/calc.lnk"), QByteArray("old"));
    QCOMPARE(d.Content("Windows/calc.exe"), QByteArray("program"));
    QCOMPARE(PasteAsShortcut(Services(), "\\Docs\\", QString()).next, NextStep::Nothing);
}

void TestShortcuts::shortcutNeverTakesItsTargetsPlace_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("target");
    // What Docs/note.lnk is, when not the file itself: "hard", "outside" (a link out of the
    // root), or the target of a link.
    QTest::addColumn<QByteArray>("link");

    QTest::newRow("the target itself") << "\\Docs\\" << "\\Docs\\note.lnk" << QByteArray();
    QTest::newRow("a case variant of it") << "\\docs\\" << "\\DOCS\\NOTE.LNK" << QByteArray();
    QTest::newRow("a hard link of it") << "\\Docs\\" << "\\Other\\note.lnk" << QByteArray("hard");
    QTest::newRow("a link to it") << "\\Docs\\" << "\\Other\\note.lnk" << QByteArray("../Other/note.lnk");
    QTest::newRow("a target that is a link") << "\\Docs\\" << "\\Docs\\note.lnk" << QByteArray("../Other/note.lnk");
    // Neither can be followed on the device, so only the link itself is the target.
    QTest::newRow("a target that is a link out of the root") << "\\Docs\\" << "\\Docs\\note.lnk" << QByteArray("outside");
    QTest::newRow("a target that is a dangling link") << "\\Docs\\" << "\\Docs\\note.lnk" << QByteArray("gone.lnk");
}

// A shortcut whose place is taken by its own target would replace the file it leads to, and
// lead to itself: refused with a message, whichever way the target is named.
void TestShortcuts::shortcutNeverTakesItsTargetsPlace()
{
    QFETCH(QString, folder);
    QFETCH(QString, target);
    QFETCH(QByteArray, link);
    TempDevice& d = *m_device;
    const QByteArray original = "12#\"\\Docs\\a.txt\"";
    const QString placeOfTarget = link.isEmpty() ? "Docs/note.lnk" : "Other/note.lnk";
    QVERIFY(d.MakeFolder("Other"));
    QVERIFY(d.MakeFile(placeOfTarget, original));
    QTemporaryDir outside;
    if (link == "hard") {
        QVERIFY(d.MakeHardLink("Other/note.lnk", "Docs/note.lnk"));
    } else if (link == "outside") {
        QFile beyond(outside.filePath("note.lnk"));
        QVERIFY(beyond.open(QIODevice::WriteOnly) && beyond.write(original) == original.size());
        QVERIFY(d.MakeLink("Docs/note.lnk", QFile::encodeName(beyond.fileName())));
    } else if (!link.isEmpty()) {
        QVERIFY(d.MakeLink("Docs/note.lnk", link));
    }
    if ((link == "hard" && !d.ShowsOneInode(placeOfTarget, "Docs/note.lnk"))
        || (link != "hard" && target == "\\Other\\note.lnk" && !d.LinkReadable("Docs/note.lnk"))) {
        // Neither Korvel nor any other program can tell the target there: the shortcut may
        // take the place, and the target stays whole.
        m_box.script = {MessageAnswer::Yes};
        m_picker.script = {target};
        static_cast<void>(CreateShortcutIn(Services(), folder));
        QCOMPARE(d.Content(placeOfTarget), original);
        return;
    }
    const QByteArray before = d.Content("Docs/note.lnk");
    const QString linkTarget = QFileInfo(d.HostPath("Docs/note.lnk")).symLinkTarget();
    const QString told = "\"" + target.section(u'\\', -1) + "\" cannot be replaced by a shortcut to itself.";

    for (bool paste : {false, true}) {
        m_box = FakeMessageBox();
        m_box.script = {MessageAnswer::Yes};
        m_picker.script = {target};
        const bool made =
            (paste ? PasteAsShortcut(Services(), folder, target) : CreateShortcutIn(Services(), folder)).next ==
            NextStep::ListAgain;
        QCOMPARE(d.Content("Docs/note.lnk"), before);
        QCOMPARE(QFileInfo(d.HostPath("Docs/note.lnk")).symLinkTarget(), linkTarget);
        QCOMPARE(d.Content(placeOfTarget), original);
        QVERIFY(!made);
        QCOMPARE(m_box.shown.size(), paste ? 2 : 1);
        QCOMPARE(m_box.shown.last().text, told);
        QCOMPARE(m_box.shown.last().buttons, MessageButtons::Ok);
        QCOMPARE(d.HostEntries("Docs"), QStringList{"note.lnk"});
        QCOMPARE(QFileInfo(d.HostPath("Docs/note.lnk")).isSymLink(), !link.isEmpty() && link != "hard");
    }
}

QTEST_GUILESS_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
