// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "app/Translations.h"
#include "base/FailureReason.h"
#include "listing/SizeText.h"
#include "ui/dialogs/CQuickViewDlg.h"
#include "ui/dialogs/CRenameFileDlg.h"
#include "ui/window/CMainDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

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
            menus.append(action->text());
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

    // The dialogs' captions come from their templates, each through the translator.
    void dialogCaptions()
    {
        MainWindowRig rig;
        if (!rig.IsReady())
            QSKIP(qPrintable(rig.Problem()));
        const CQuickViewDlg viewer(rig.Services());
        QCOMPARE(viewer.windowTitle(), m_german ? QStringLiteral("Schnellansicht") : QStringLiteral("Quick View"));
        const CRenameFileDlg rename(rig.softKeyboard);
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
