// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Globals.h"
#include "launch/OpenWith.h"
#include "support/FakeFilePicker.h"
#include "support/FakeShell.h"
#include "support/OperationFakes.h"
#include "support/TempDevice.h"

#include <QTest>

namespace {

ShellRequest Launch(const QString& program, const QString& parameters)
{
    return {program, parameters, ShellFlags::NoErrorMessage, ShowCommand::Normal};
}

}  // namespace

class TstOpenWith : public QObject {
    Q_OBJECT

private slots:
    void init();

    void launchHandsTheTextOverUnquoted_data();
    void launchHandsTheTextOverUnquoted();
    void launchAnswersTheShellsOutcome();
    void openSelectedWithPutsThePrefixFirst_data();
    void openSelectedWithPutsThePrefixFirst();
    void chosenProgram_data();
    void chosenProgram();
    void explorePath_data();
    void explorePath();

private:
    OperationContext Context() { return m_fakes.Context(m_device.Fs()); }

    TempDevice m_device;
    OperationFakes m_fakes;
};

void TstOpenWith::init()
{
    g_lastProgramDir = QStringLiteral("\\");
    m_fakes.shell = FakeShell();
    m_fakes.filePicker = FakeFilePicker();
}

void TstOpenWith::launchHandsTheTextOverUnquoted_data()
{
    QTest::addColumn<QString>("parameters");
    QTest::newRow("blanks stay unquoted") << "\\My Documents\\a b.htm";
    QTest::newRow("quotes stay as they are") << "\"x\" y";
    QTest::newRow("no parameters") << "";
}

void TstOpenWith::launchHandsTheTextOverUnquoted()
{
    QFETCH(QString, parameters);
    FakeShell& shell = m_fakes.shell;
    QVERIFY(LaunchProgram(Context(), "\\Windows\\viewer.exe", parameters));
    QCOMPARE(shell.requests, QList<ShellRequest>{Launch("\\Windows\\viewer.exe", parameters)});
}

void TstOpenWith::launchAnswersTheShellsOutcome()
{
    FakeShell& shell = m_fakes.shell;
    shell.failWith = Error{ErrorKind::NotFound, "gone"};
    QVERIFY(!LaunchProgram(Context(), "\\Windows\\gone.exe", "x"));
    QCOMPARE(shell.requests.size(), 1);
}

void TstOpenWith::openSelectedWithPutsThePrefixFirst_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("parameters");
    QTest::newRow("the browser's file:// prefix, backslashes and blanks kept")
        << "file://" << "file://\\My Documents\\a b.htm";
    QTest::newRow("no prefix") << "" << "\\My Documents\\a b.htm";
}

void TstOpenWith::openSelectedWithPutsThePrefixFirst()
{
    QFETCH(QString, prefix);
    QFETCH(QString, parameters);
    FakeShell& shell = m_fakes.shell;
    QVERIFY(OpenSelectedWith(Context(), "\\My Documents\\a b.htm", "\\Windows\\iexplore.exe", prefix));
    QCOMPARE(shell.requests, QList<ShellRequest>{Launch("\\Windows\\iexplore.exe", parameters)});
}

void TstOpenWith::chosenProgram_data()
{
    QTest::addColumn<std::optional<QString>>("picked");
    QTest::addColumn<QString>("itemPath");
    QTest::addColumn<QList<ShellRequest>>("started");

    const QString item = QStringLiteral("\\My Documents\\a.txt");
    const QList<ShellRequest> viewer{Launch("\\Windows\\viewer.exe", item)};
    QTest::newRow("the picked program on the item") << std::optional<QString>("\\Windows\\viewer.exe") << item
                                                    << viewer;
    // A name may end in a blank of its own; the program started is the one picked.
    const QList<std::pair<const char*, QString>> ends{
        {"a picked name ending in a blank is kept", QStringLiteral(" ")},
        {"a picked name ending in two blanks is kept", QStringLiteral("  ")},
        {"a picked name ending in a no-break space is kept", QStringLiteral("\u00a0")},
        {"a picked name ending in an ideographic space is kept", QStringLiteral("\u3000")}};
    for (const auto& [row, end] : ends) {
        const QString program = "\\Windows\\viewer.exe" + end;
        QTest::newRow(row) << std::optional<QString>(program) << item << QList<ShellRequest>{Launch(program, item)};
    }
    QTest::newRow("cancelled: nothing starts") << std::optional<QString>() << item << QList<ShellRequest>();
    QTest::newRow("blank after trimming: nothing starts") << std::optional<QString>("   ") << item
                                                         << QList<ShellRequest>();
    QTest::newRow("no item: nothing starts") << std::optional<QString>("\\Windows\\viewer.exe") << ""
                                             << QList<ShellRequest>();
}

void TstOpenWith::chosenProgram()
{
    QFETCH(std::optional<QString>, picked);
    QFETCH(QString, itemPath);
    QFETCH(QList<ShellRequest>, started);
    FakeShell& shell = m_fakes.shell;
    FakeFilePicker& picker = m_fakes.filePicker;
    picker.script = {picked};
    QCOMPARE(OpenWithChosenProgram(Context(), itemPath), !started.isEmpty());
    if (!started.isEmpty() && !shell.requests.isEmpty())
        QCOMPARE(shell.requests.at(0).file, started.at(0).file);
    QCOMPARE(shell.requests, started);
    QCOMPARE(picker.asked.size(), 1);
    QCOMPARE(picker.asked[0].request.title, QStringLiteral("Select Executable File"));
}

void TstOpenWith::explorePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QList<ShellRequest>>("started");
    QTest::newRow("the folder in the explorer, with the shell's own messages")
        << "\\My Documents\\" << QList<ShellRequest>{{"\\Windows\\fexplore.exe", "\\My Documents\\",
                                                       ShellFlags::None, ShowCommand::Normal}};
    QTest::newRow("no folder: nothing") << "" << QList<ShellRequest>();
}

void TstOpenWith::explorePath()
{
    QFETCH(QString, folder);
    QFETCH(QList<ShellRequest>, started);
    FakeShell& shell = m_fakes.shell;
    ExplorePath(Context(), folder);
    QCOMPARE(shell.requests, started);
}

QTEST_MAIN(TstOpenWith)
#include "tst_openwith.moc"

#include <optional>
#include <utility>
