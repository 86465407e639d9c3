// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "base/Globals.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace WindowSteps;

namespace {

// A Favorites folder whose name breaks a line, so that the folder box and the path box show it.
const QString kFolderName = QStringLiteral("Trip\u2028Photos");
const QString kFolder = QStringLiteral("\\Windows\\Favorites\\") + kFolderName + u'\\';

QImage Painted(QWidget& widget)
{
    return widget.grab().toImage();
}

}  // namespace

// Names that carry layout controls are shown with visible marks wherever the window shows
// them, while every command still acts on the name as it is spelled.
class TestShownNames : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        QVERIFY(m_rig->MakeFolder(kFolder));
    }
    void cleanup() { m_rig.reset(); }

    void namesAreShownAsMarksAndUsedAsSpelled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");

        QTest::newRow("a program that reads as a picture") << "photo\u202Egpj.exe" << "photo<U+202E>gpj.exe";
        QTest::newRow("a name that breaks a question's line")
            << "Beach.jpg\u2028Delete every file!" << "Beach.jpg<U+2028>Delete every file!";
        QTest::newRow("isolates, embeddings and marks")
            << "\u2067a\u2069\u202Ab\u202C\u200E\u200F\u061C.txt"
            << "<U+2067>a<U+2069><U+202A>b<U+202C><U+200E><U+200F><U+061C>.txt";
        QTest::newRow("next line and paragraph separator") << "x\u0085y\u2029z.txt" << "x<U+0085>y<U+2029>z.txt";
        QTest::newRow("a plain name, untouched") << "photo.jpg" << "photo.jpg";
    }

    void namesAreShownAsMarksAndUsedAsSpelled()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QVERIFY(m_rig->MakeFile(kFolder + name, 3));

        auto window = Open(*m_rig);
        const QString entry = u'<' + kFolderName + u'>';
        QTRY_VERIFY(g_folderNames.contains(entry) && window->FolderBox().count() == g_folderNames.size());
        window->FolderBox().setCurrentIndex(int(g_folderNames.indexOf(entry)));
        QTRY_VERIFY(Listed(*window, {name}));

        // The row holds the name; what is painted is the name with its marks, exactly as if
        // the row held the marks' own text.
        CFileListCtrl& list = window->FileList();
        const QModelIndex row = list.model()->index(0, 0);
        const QImage withName = Painted(*list.viewport());
        QVERIFY(list.SetItemText(0, 0, shown));
        const QImage withMarks = Painted(*list.viewport());
        QVERIFY(list.SetItemText(0, 0, name));
        QVERIFY2(withName == withMarks, "the row is painted otherwise than its marks' text");
        QCOMPARE(list.model()->data(row, Qt::DisplayRole).toString(), shown);
        QCOMPARE(list.model()->data(row, Qt::AccessibleTextRole).toString(), shown);

        // The path box and the folder box show the folder's name so too.
        QCOMPARE(window->PathBox().text(), QStringLiteral("\\Windows\\Favorites\\Trip<U+2028>Photos\\"));
        QCOMPARE(window->FolderBox().currentText(), QStringLiteral("<Trip<U+2028>Photos>"));

        // Commands take the name and the folder as they are spelled.
        list.setCurrentIndex(row);
        window->ActivateSelectedItem();
        QCOMPARE(m_rig->shell.requests.size(), 1);
        QCOMPARE(m_rig->shell.requests[0].file, kFolder + name);

        // Refresh All finds the same entry again by its own name.
        window->OnRefreshAll();
        QTRY_VERIFY(Listed(*window, {name}));
        QCOMPARE(g_folderNames.value(window->FolderBox().currentIndex()), entry);
        QCOMPARE(window->PathBox().text(), QStringLiteral("\\Windows\\Favorites\\Trip<U+2028>Photos\\"));

        list.setCurrentIndex(list.model()->index(0, 0));
        m_rig->messageBox.script = {MessageAnswer::Yes};
        window->OnDeleteItem();
        QCOMPARE(m_rig->messageBox.shown.size(), 1);
        QVERIFY2(m_rig->messageBox.shown[0].text.contains(name), qPrintable(m_rig->messageBox.shown[0].text));
        QTRY_VERIFY(Listed(*window, {}));
        QVERIFY(!m_rig->FileSystem().GetAttributes(kFolder + name));
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
};

QTEST_MAIN(TestShownNames)
#include "tst_shownnames.moc"
