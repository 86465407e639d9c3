// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Globals.h"
#include "launch/FilePickers.h"
#include "support/FakeFilePicker.h"
#include "support/OperationFakes.h"
#include "support/TempDevice.h"

#include <QTest>

namespace {

enum class Which { Program, Target, Source, Save };

QString Run(Which which, const OperationContext& context, const QString& suggestedName = QStringLiteral("a.txt"))
{
    switch (which) {
    case Which::Program:
        return PickProgramFile(context);
    case Which::Target:
        return PickShortcutTarget(context);
    case Which::Source:
        return PickSourceFile(context);
    case Which::Save:
        break;
    }
    return PickSaveFile(context, suggestedName);
}

QStringList Labels(const FilePickRequest& request)
{
    QStringList labels;
    for (const FileFilter& filter : request.filters)
        labels.append(filter.label + QStringLiteral(" / ") + filter.pattern);
    return labels;
}

// The remembered folders, in the order program, open, save.
QStringList RememberedFolders()
{
    return {g_lastProgramDir, g_lastOpenDir, g_lastSaveDir};
}

const QString kExe = QStringLiteral("Executable Files (*.exe) / *.exe");
const QString kCpl = QStringLiteral("Control Panel Applets (*.cpl) / *.cpl");
const QString kAll = QStringLiteral("All Files (*.*) / *.*");

}  // namespace

Q_DECLARE_METATYPE(Which)
Q_DECLARE_METATYPE(PickMode)

class TstFilePickers : public QObject {
    Q_OBJECT

private slots:
    void init();

    void firstUse_data();
    void firstUse();
    void confirmedPickMovesOnlyItsFolder_data();
    void confirmedPickMovesOnlyItsFolder();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void refreshPausedExactlyWhileOpen_data();
    void refreshPausedExactlyWhileOpen();
    void targetFilterOrderFollowsLastExtension_data();
    void targetFilterOrderFollowsLastExtension();
    void suggestedNameFitsTheBuffer_data();
    void suggestedNameFitsTheBuffer();

private:
    OperationContext Context(QWidget* owner = nullptr) { return m_fakes.Context(m_device.Fs(), owner); }

    TempDevice m_device;
    OperationFakes m_fakes;
};

void TstFilePickers::init()
{
    g_lastProgramDir = QStringLiteral("\\");
    g_lastOpenDir = QStringLiteral("\\");
    g_lastSaveDir = QStringLiteral("\\");
    g_lastTargetExt = QStringLiteral("exe");
    g_refreshOnActivate = 1;
    m_fakes.filePicker = FakeFilePicker();
}

void TstFilePickers::firstUse_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<PickMode>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suggestedName");
    QTest::addColumn<bool>("saveFlags");

    QTest::newRow("program picker") << Which::Program << PickMode::Open << "Select Executable File"
                                    << QStringList{kExe} << "" << false;
    QTest::newRow("shortcut-target picker: programs first")
        << Which::Target << PickMode::Open << "Select File" << QStringList{kExe, kCpl, kAll} << "" << false;
    QTest::newRow("source picker") << Which::Source << PickMode::Open << "Select File" << QStringList{kAll} << ""
                                   << false;
    QTest::newRow("save picker: the suggested name in the name box")
        << Which::Save << PickMode::Save << "Save File" << QStringList{kAll} << "a.txt" << true;
}

void TstFilePickers::firstUse()
{
    QFETCH(Which, which);
    QFETCH(PickMode, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, filters);
    QFETCH(QString, suggestedName);
    QFETCH(bool, saveFlags);

    QWidget owner;
    FakeFilePicker& picker = m_fakes.filePicker;
    QCOMPARE(Run(which, Context(&owner)), QString());

    QCOMPARE(picker.asked.size(), 1);
    const FilePickRequest& request = picker.asked[0].request;
    QCOMPARE(picker.asked[0].mode, mode);
    QCOMPARE(request.owner.data(), &owner);
    QCOMPARE(request.title, title);
    QCOMPARE(Labels(request), filters);
    QCOMPARE(request.filterIndex, 0);
    QCOMPARE(request.startFolder, QStringLiteral("\\"));
    QCOMPARE(request.suggestedName, suggestedName);
    QVERIFY(request.hideReadOnlyBox);
    QCOMPARE(request.overwritePrompt, saveFlags);
    QCOMPARE(request.pathMustExist, saveFlags);
    QCOMPARE(request.maxPathLength, 259);
}

void TstFilePickers::confirmedPickMovesOnlyItsFolder_data()
{
    QTest::addColumn<Which>("which");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("remembered");  // program, open, save

    const QString docs = QStringLiteral("\\My Documents\\");
    QTest::newRow("program pick") << Which::Program << "\\Windows\\tool.exe" << "\\Windows\\tool.exe"
                                  << QStringList{"\\Windows\\", "\\", "\\"};
    QTest::newRow("source pick moves the target picker's folder too")
        << Which::Source << "\\My Documents\\a.txt" << "\\My Documents\\a.txt" << QStringList{"\\", docs, "\\"};
    QTest::newRow("target pick moves the source picker's folder too")
        << Which::Target << "\\My Documents\\a.exe" << "\\My Documents\\a.exe" << QStringList{"\\", docs, "\\"};
    QTest::newRow("save pick") << Which::Save << "\\My Documents\\b.txt" << "\\My Documents\\b.txt"
                               << QStringList{"\\", "\\", docs};
    QTest::newRow("a file in the root") << Which::Source << "\\a.txt" << "\\a.txt" << QStringList{"\\", "\\", "\\"};
    QTest::newRow("no backslash: the folder empties, the name is the result")
        << Which::Program << "tool.exe" << "tool.exe" << QStringList{"", "\\", "\\"};
    QTest::newRow("empty name: no result, the folder still moves")
        << Which::Save << "\\My Documents\\" << "" << QStringList{"\\", "\\", docs};
    QTest::newRow("empty answer: no result, the folder empties") << Which::Source << "" << ""
                                                                << QStringList{"\\", "", "\\"};
}

void TstFilePickers::confirmedPickMovesOnlyItsFolder()
{
    QFETCH(Which, which);
    QFETCH(QString, picked);
    QFETCH(QString, result);
    QFETCH(QStringList, remembered);

    FakeFilePicker& picker = m_fakes.filePicker;
    picker.script = {picked};
    QCOMPARE(Run(which, Context()), result);
    QCOMPARE(RememberedFolders(), remembered);

    // Every picker opens next time where its folder now is.
    const QStringList after = RememberedFolders();
    for (Which next : {Which::Program, Which::Target, Which::Source, Which::Save})
        Run(next, Context());
    QCOMPARE(picker.asked.size(), 5);
    QCOMPARE(picker.asked[1].request.startFolder, after[0]);
    QCOMPARE(picker.asked[2].request.startFolder, after[1]);
    QCOMPARE(picker.asked[3].request.startFolder, after[1]);
    QCOMPARE(picker.asked[4].request.startFolder, after[2]);
}

void TstFilePickers::cancelChangesNothing_data()
{
    QTest::addColumn<Which>("which");
    QTest::newRow("program") << Which::Program;
    QTest::newRow("target") << Which::Target;
    QTest::newRow("source") << Which::Source;
    QTest::newRow("save") << Which::Save;
}

void TstFilePickers::cancelChangesNothing()
{
    QFETCH(Which, which);
    g_lastProgramDir = QStringLiteral("\\Windows\\");
    g_lastOpenDir = QStringLiteral("\\My Documents\\");
    g_lastSaveDir = QStringLiteral("\\Temp\\");
    g_lastTargetExt = QStringLiteral("cpl");

    FakeFilePicker& picker = m_fakes.filePicker;
    picker.script = {std::nullopt};
    QCOMPARE(Run(which, Context()), QString());
    QCOMPARE(RememberedFolders(), (QStringList{"\\Windows\\", "\\My Documents\\", "\\Temp\\"}));
    QCOMPARE(g_lastTargetExt, QStringLiteral("cpl"));
}

void TstFilePickers::refreshPausedExactlyWhileOpen_data()
{
    cancelChangesNothing_data();
}

void TstFilePickers::refreshPausedExactlyWhileOpen()
{
    QFETCH(Which, which);
    FakeFilePicker& picker = m_fakes.filePicker;
    picker.script = {QStringLiteral("\\a.txt")};
    int flagWhileOpen = -1;
    picker.whileOpen = [&] { flagWhileOpen = g_refreshOnActivate; };
    Run(which, Context());
    QCOMPARE(flagWhileOpen, 0);
    QCOMPARE(g_refreshOnActivate.load(), 1);
}

void TstFilePickers::targetFilterOrderFollowsLastExtension_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("storedExtension");
    QTest::addColumn<QString>("firstFilterNextTime");

    QTest::newRow("an applet in capitals: applets first") << "\\Windows\\clock.CPL" << "CPL" << kCpl;
    QTest::newRow("an applet: applets first") << "\\Windows\\clock.cpl" << "cpl" << kCpl;
    QTest::newRow("a program: programs first") << "\\Windows\\tool.exe" << "exe" << kExe;
    QTest::newRow("readme stores dme: programs first") << "\\readme" << "dme" << kExe;
    QTest::newRow("a name shorter than three: the whole name") << "\\ab" << "ab" << kExe;
    QTest::newRow("a name of exactly cpl: applets first") << "\\cpl" << "cpl" << kCpl;
}

void TstFilePickers::targetFilterOrderFollowsLastExtension()
{
    QFETCH(QString, picked);
    QFETCH(QString, storedExtension);
    QFETCH(QString, firstFilterNextTime);

    FakeFilePicker& picker = m_fakes.filePicker;
    picker.script = {picked};
    QCOMPARE(PickShortcutTarget(Context()), picked);
    QCOMPARE(g_lastTargetExt, storedExtension);
    PickShortcutTarget(Context());
    QCOMPARE(Labels(picker.asked[1].request).first(), firstFilterNextTime);
    QCOMPARE(picker.asked[1].request.filters.size(), 3);
}

void TstFilePickers::suggestedNameFitsTheBuffer_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("inNameBox");

    const QString longest(259, u'n');
    QTest::newRow("a short name as it is") << "a.txt" << "a.txt";
    QTest::newRow("259 characters fit") << longest << longest;
    QTest::newRow("a longer name is cut to 259") << longest + "xyz" << longest;
    const QString pair = QString::fromUtf16(u"\U0001F600");
    QTest::newRow("a cut never splits a surrogate pair")
        << QString(258, u'n') + pair + "x" << QString(258, u'n');
}

void TstFilePickers::suggestedNameFitsTheBuffer()
{
    QFETCH(QString, suggested);
    QFETCH(QString, inNameBox);
    FakeFilePicker& picker = m_fakes.filePicker;
    PickSaveFile(Context(), suggested);
    QCOMPARE(picker.asked[0].request.suggestedName, inNameBox);
}

QTEST_MAIN(TstFilePickers)
#include "tst_filepickers.moc"

#include <atomic>
#include <functional>
#include <initializer_list>
#include <optional>
