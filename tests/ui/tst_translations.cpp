// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "app/Translations.h"
#include "base/FailureReason.h"
#include "listing/SizeText.h"
#include "ui/dialogs/CQuickViewDlg.h"
#include "ui/dialogs/CRenameFileDlg.h"
#include "ui/menus/ContextMenuTable.h"
#include "ui/menus/MenuBarTable.h"
#include "ui/menus/MenuBuilder.h"
#include "ui/menus/Mnemonic.h"
#include "ui/window/CMainDlg.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <initializer_list>
#include <memory>

namespace {

// The letters marked with '&' in a menu text ("&&" is a plain '&').
QString MarkedLetters(const QString& text)
{
    QString letters;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        ++i;
        if (text[i] != u'&')
            letters.append(text[i].toUpper());
    }
    return letters;
}

// What is wrong with the keys of one menu (the bar's titles, a drop-down, a sub-menu) and of
// the sub-menus below it: an entry without exactly one underlined letter or digit, a letter
// two entries share, an accessible name that is not the text as read.
void FindKeyProblems(const QString& name, const QWidget& menu, QStringList& problems)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&menu));
    QHash<QChar, QString> taken;
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QAction* action = actions[i];
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        const QString path = name + u'/' + WithoutMnemonic(text);
        const QString letters = MarkedLetters(text);
        if (letters.size() != 1 || !letters[0].isLetterOrNumber())
            problems.append(path + ": marked \"" + letters + '"');
        else if (taken.contains(letters[0]))
            problems.append(path + ": " + letters + " is taken by " + taken[letters[0]]);
        else
            taken.insert(letters[0], WithoutMnemonic(text));
        const QString heard = accessible->child(int(i))->text(QAccessible::Name);
        if (heard != WithoutMnemonic(text))
            problems.append(path + ": heard as \"" + heard + '"');
        if (const QMenu* popup = action->menu()) {
            if (popup->accessibleName() != WithoutMnemonic(text))
                problems.append(path + ": popup named \"" + popup->accessibleName() + '"');
            FindKeyProblems(path, *popup, problems);
        }
    }
}

}  // namespace

// The window in the language of the locale the test runs in (LANG), with the translations
// the program loads; KORVEL_EXPECTED_LANGUAGE says which ("de" or "en").
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LoadTranslations(*QCoreApplication::instance());
        m_german = qEnvironmentVariable("KORVEL_EXPECTED_LANGUAGE") == QLatin1String("de");
    }

    void menuBarAndFolderBox()
    {
        MainWindowRig rig;
        if (!rig.IsReady())
            QSKIP(qPrintable(rig.Problem()));
        QVERIFY(rig.MakeStockFolders());
        auto dialog = std::make_unique<CMainDlg>(rig.Services());
        dialog->show();

        QStringList menus;
        for (const QAction* action : dialog->findChild<QMenuBar*>()->actions())
            menus.append(WithoutMnemonic(action->text()));
        QCOMPARE(menus, m_german ? QStringList({QStringLiteral("Menü"), QStringLiteral("Extras")})
                                 : QStringList({QStringLiteral("Menu"), QStringLiteral("Tools")}));

        auto* folderBox = dialog->findChild<QComboBox*>();
        QTRY_VERIFY(folderBox->count() > 0);
        QStringList entries;
        for (int i = 0; i < folderBox->count(); ++i)
            entries.append(folderBox->itemText(i));
        QVERIFY2(entries.contains(m_german ? QStringLiteral("-----Startmenü-Ordner-----")
                                           : QStringLiteral("-----Start Menu Folders-----")),
                 qPrintable(entries.join(u", ")));
        QVERIFY(entries.contains(m_german ? QStringLiteral("JPEG-Dateien") : QStringLiteral("JPEG Files")));
    }

    // Every title and entry of the bar and of each tap-and-hold menu has its own underlined
    // key in this language, and a screen reader hears the text without the mark.
    void everyMenuEntryHasItsOwnKey()
    {
        QStringList problems;
        QWidget window;
        QMenuBar* bar = BuildMenuBar(MenuBar129(), [](int) {}, &window);
        FindKeyProblems(QStringLiteral("bar"), *bar, problems);

        const struct {
            const char* name;
            ContextMenuKind kind;
        } kinds[] = {{"file", ContextMenuKind::File},
                     {"folder", ContextMenuKind::Folder},
                     {"no selection", ContextMenuKind::NoSelection}};
        for (const auto& kind : kinds) {
            for (const bool foldersHidden : {false, true}) {
                for (const bool clipboardHoldsFile : {false, true}) {
                    QMenu menu;
                    AddMenuNodes(menu, ContextMenuEntries(kind.kind, {foldersHidden, clipboardHoldsFile}), [](int) {});
                    FindKeyProblems(QString::fromLatin1(kind.name), menu, problems);
                }
            }
        }
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The dialogs' captions come from their templates, each through the translator.
    void dialogCaptions()
    {
        MainWindowRig rig;
        if (!rig.IsReady())
            QSKIP(qPrintable(rig.Problem()));
        const CQuickViewDlg viewer(rig.Services());
        QCOMPARE(viewer.windowTitle(), m_german ? QStringLiteral("Schnellansicht") : QStringLiteral("Quick View"));
        const CRenameFileDlg rename(rig.softKeyboard, 1.0);
        QCOMPARE(rename.windowTitle(), m_german ? QStringLiteral("Datei umbenennen") : QStringLiteral("Rename File"));
    }

    // The message boxes' own buttons come from Qt's translation, where it is installed.
    void standardButtons()
    {
        if (m_german && !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                       QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German translation (qt6-translations-l10n) is not installed");
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'),
                 m_german ? QStringLiteral("Ja") : QStringLiteral("Yes"));
    }

    // A size shows the locale's decimal point, and a failure its reason, in the person's language.
    void sizesAndReasons()
    {
        QCOMPARE(SizeTextCache().Text(9626), m_german ? QStringLiteral("9,4 KB") : QStringLiteral("9.4 KB"));
        QCOMPARE(SizeText(qint64(2048) << 20), m_german ? QStringLiteral("2048,0 MB") : QStringLiteral("2048.0 MB"));
        QCOMPARE(FailureReason(Error{ErrorKind::NoSpace, QString()}),
                 m_german ? QStringLiteral("Der Datenträger ist voll.") : QStringLiteral("The medium is full."));
    }

private:
    bool m_german = false;
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
