// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeMessageBox.h"
#include "support/FakeScreen.h"
#include "support/FakeSoftKeyboard.h"
#include "ui/dialogs/CNewFolderDlg.h"
#include "ui/dialogs/CRenameFileDlg.h"
#include "ui/dialogs/CRenameFolderDlg.h"
#include "ui/templates/ControlIds.h"
#include "ui/dialogs/DialogNamePrompt.h"
#include "ui/templates/DialogTemplate.h"
#include "ui/templates/DialogUnits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QList>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

QLineEdit* Edit(const QWidget& dialog, int id)
{
    return qobject_cast<QLineEdit*>(ControlById(dialog, id));
}

QPushButton* Button(const QWidget& dialog, int id)
{
    return qobject_cast<QPushButton*>(ControlById(dialog, id));
}

QSize TemplateSize(const QWidget& dialog, const DialogTemplate& dialogTemplate)
{
    return DialogUnits(dialog.font()).ToPixels(QRect(QPoint(0, 0), dialogTemplate.units)).size();
}

// A button's frame is drawn this far in from its edges; a label has none.
constexpr int kFrame = 2;

// Where a control's text is painted: the box of its dark pixels inside the frame, in the
// control's coordinates.
QRect InkBox(QWidget& control)
{
    const QImage image = control.grab().toImage();
    QRect ink;
    for (int y = kFrame; y < image.height() - kFrame; ++y)
        for (int x = kFrame; x < image.width() - kFrame; ++x)
            if (qGray(image.pixel(x, y)) < 96)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// What a shown name dialog looks like: its size, where it is, and where each label and button
// paints its text.
struct Painted {
    QRect frame;
    QSize size;
    QList<QRect> controls;
    QList<QRect> inks;
};

Painted Look(QDialog& dialog)
{
    Painted look{dialog.frameGeometry(), dialog.size(), {}, {}};
    QList<QWidget*> texts;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        texts.append(label);
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        texts.append(button);
    for (QWidget* control : texts) {
        look.controls.append(control->rect());
        look.inks.append(InkBox(*control));
    }
    return look;
}

// Runs `person` on the modal dialog once it is up and active.
void WhenModal(std::function<void(QDialog&)> person)
{
    QTimer::singleShot(0, [person] {
        QDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&] {
                dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return dialog && QApplication::activeWindow() == dialog;
            }))
            return;
        person(*dialog);
    });
}

}  // namespace

Q_DECLARE_METATYPE(NameDialog)

// The name dialogs as a person meets them: at their template size in the corner of the
// window that stands for the screen, the name box focused with the caret where typing belongs.
class TestNameDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void renameFileOpensWithTheExtension_data();
    void renameFileOpensWithTheExtension();
    void renameFolderOpensEmpty();
    void oldNameShowsItsControlsAsMarks();
    void newNameIsKeptAfterOkAndCancel_data();
    void newNameIsKeptAfterOkAndCancel();
    void newFolderRefusesABlankName();
    void promptAnswersWhatTheDialogsAccept();
    void dialogsTakeTheScaleOfTheScreen_data();
    void dialogsTakeTheScaleOfTheScreen();

private:
    std::unique_ptr<QWidget> m_screen;
    FakeSoftKeyboard m_keyboard;
    FakeMessageBox m_messageBox;
    FakeScreen m_deviceScreen{{240, 320}};
};

void TestNameDialogs::init()
{
    m_screen = std::make_unique<QWidget>();
    m_screen->setGeometry(40, 50, 240, 320);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    m_keyboard.raised = 0;
    m_messageBox = FakeMessageBox();
}

void TestNameDialogs::renameFileOpensWithTheExtension_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("boxText");
    QTest::newRow("report.txt -> .txt") << "report.txt" << ".txt";
    QTest::newRow("archive.tar.gz -> .gz") << "archive.tar.gz" << ".gz";
    QTest::newRow("README -> empty") << "README" << "";
    QTest::newRow(".profile -> empty") << ".profile" << "";
    QTest::newRow("a name longer than the box -> .jpg")
        << "Harbour at dusk with the whole family on the pier.jpg" << ".jpg";
}

void TestNameDialogs::renameFileOpensWithTheExtension()
{
    QFETCH(QString, oldName);
    QFETCH(QString, boxText);
    CRenameFileDlg dialog(m_keyboard, 1.0, m_screen.get());
    dialog.m_oldName = oldName;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rename File"));
    QCOMPARE(dialog.size(), TemplateSize(dialog, RenameFileDialogTemplate()));
    QCOMPARE(dialog.pos(), m_screen->geometry().topLeft());
    QLineEdit* oldBox = Edit(dialog, ControlId::OldName);
    QCOMPARE(oldBox->text(), oldName);
    // The start of the name is shown, as the device's box shows it, not its end.
    QCOMPARE(oldBox->cursorPosition(), 0);
    QVERIFY(oldBox->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < oldBox->width() / 4);
    QVERIFY(oldBox->isReadOnly());
    QCOMPARE(oldBox->accessibleName(), QStringLiteral("Old Filename:"));
    QCOMPARE(dialog.m_newNameEdit, Edit(dialog, ControlId::NewName));
    QCOMPARE(dialog.m_newNameEdit->accessibleName(), QStringLiteral("New Filename:"));
    QCOMPARE(dialog.m_newNameEdit->text(), boxText);
    QCOMPARE(dialog.focusWidget(), dialog.m_newNameEdit);
    QCOMPARE(dialog.m_newNameEdit->cursorPosition(), 0);
    QVERIFY(!dialog.m_newNameEdit->hasSelectedText());
    QCOMPARE(m_keyboard.raised.load(), 1);

    QTest::keyClicks(dialog.m_newNameEdit, QStringLiteral("summary"));
    QCOMPARE(dialog.m_newNameEdit->text(), QStringLiteral("summary") + boxText);
}

// The old name is only read, so it is shown with marks; the new name box gets the real
// extension, the one that decides what the file is.
void TestNameDialogs::oldNameShowsItsControlsAsMarks()
{
    CRenameFileDlg dialog(m_keyboard, 1.0, m_screen.get());
    dialog.m_oldName = QStringLiteral("photo\u202Egpj.exe");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(Edit(dialog, ControlId::OldName)->text(), QStringLiteral("photo<U+202E>gpj.exe"));
    QCOMPARE(dialog.m_newNameEdit->text(), QStringLiteral(".exe"));
}

void TestNameDialogs::renameFolderOpensEmpty()
{
    CRenameFolderDlg dialog(m_keyboard, 1.0, m_screen.get());
    dialog.m_oldName = QStringLiteral("My.Folder");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rename Folder"));
    QCOMPARE(dialog.size(), TemplateSize(dialog, RenameFolderDialogTemplate()));
    QCOMPARE(Edit(dialog, ControlId::OldName)->text(), QStringLiteral("My.Folder"));
    QCOMPARE(Edit(dialog, ControlId::OldName)->accessibleName(), QStringLiteral("Old Name:"));
    QCOMPARE(dialog.m_newNameEdit->accessibleName(), QStringLiteral("New Name:"));
    QVERIFY(dialog.m_newNameEdit->text().isEmpty());
    QCOMPARE(dialog.focusWidget(), dialog.m_newNameEdit);
    QCOMPARE(m_keyboard.raised.load(), 1);
}

void TestNameDialogs::newNameIsKeptAfterOkAndCancel_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("OK, blanks around the name") << int(ControlId::Ok) << "  summary" << "summary.txt";
    QTest::newRow("Cancel keeps the name too") << int(ControlId::Cancel) << "draft" << "draft.txt";
    QTest::newRow("OK with only the extension left") << int(ControlId::Ok) << "" << ".txt";
}

void TestNameDialogs::newNameIsKeptAfterOkAndCancel()
{
    QFETCH(int, button);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    CRenameFileDlg dialog(m_keyboard, 1.0, m_screen.get());
    dialog.m_oldName = QStringLiteral("report.txt");
    QVERIFY(dialog.m_newName.isEmpty());
    WhenModal([typed, button](QDialog& shown) {
        QTest::keyClicks(Edit(shown, ControlId::NewName), typed);
        Button(shown, button)->click();
    });
    QCOMPARE(dialog.exec(), button == ControlId::Ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.m_newName, kept);
}

void TestNameDialogs::newFolderRefusesABlankName()
{
    CNewFolderDlg dialog(m_keyboard, m_messageBox, 1.0, m_screen.get());
    bool stayedOpen = false;
    WhenModal([&](QDialog& shown) {
        QLineEdit* box = Edit(shown, ControlId::FolderName);
        QCOMPARE(shown.size(), TemplateSize(shown, NewFolderDialogTemplate()));
        QCOMPARE(shown.windowTitle(), QStringLiteral("Create Folder"));
        QVERIFY(box->hasFocus());
        QCOMPARE(box->accessibleName(), QStringLiteral("Foldername:"));
        QTest::keyClicks(box, QStringLiteral("   "));
        Button(shown, ControlId::Ok)->click();
        stayedOpen = shown.isVisible() && box->text() == QStringLiteral("   ");
        QTest::keyClicks(box, QStringLiteral("Letters  "));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(stayedOpen);
    QCOMPARE(m_messageBox.shown.size(), 1);
    QCOMPARE(m_messageBox.shown[0].text, QStringLiteral("Please enter a name for the new folder."));
    QCOMPARE(m_messageBox.shown[0].buttons, MessageButtons::Ok);
    QCOMPARE(dialog.m_name, QStringLiteral("Letters"));
    QCOMPARE(m_keyboard.raised.load(), 1);
}

void TestNameDialogs::promptAnswersWhatTheDialogsAccept()
{
    DialogNamePrompt prompt(m_keyboard, m_messageBox, m_deviceScreen);
    WhenModal([](QDialog& shown) {
        QTest::keyClicks(Edit(shown, ControlId::NewName), QStringLiteral(" Newer "));
        Button(shown, ControlId::Ok)->click();
    });
    QCOMPARE(prompt.AskName({m_screen.get(), NameDialog::RenameFolder, QStringLiteral("Old")}),
             std::optional<QString>(QStringLiteral("Newer")));

    WhenModal([](QDialog& shown) {
        QTest::keyClicks(Edit(shown, ControlId::NewName), QStringLiteral("summary"));
        Button(shown, ControlId::Cancel)->click();
    });
    QCOMPARE(prompt.AskName({m_screen.get(), NameDialog::RenameFile, QStringLiteral("report.txt")}), std::nullopt);

    WhenModal([](QDialog& shown) {
        QTest::keyClicks(Edit(shown, ControlId::FolderName), QStringLiteral("Letters"));
        Button(shown, ControlId::Ok)->click();
    });
    QCOMPARE(prompt.AskName({m_screen.get(), NameDialog::NewFolder, QString()}),
             std::optional<QString>(QStringLiteral("Letters")));
}

// A VGA handheld's dialogs are its QVGA ones at twice the pixels: the dialog takes the same part
// of the screen, and its texts are painted twice as large, each whole inside its control.
void TestNameDialogs::dialogsTakeTheScaleOfTheScreen_data()
{
    QTest::addColumn<NameDialog>("dialog");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("factor");
    const std::pair<const char*, NameDialog> dialogs[] = {{"Rename File", NameDialog::RenameFile},
                                                          {"Rename Folder", NameDialog::RenameFolder},
                                                          {"Create Folder", NameDialog::NewFolder}};
    for (const auto& [name, dialog] : dialogs) {
        QTest::addRow("%s at 480x640", name) << dialog << QSize(480, 640) << 2.0;
        QTest::addRow("%s at 640x480", name) << dialog << QSize(640, 480) << 2.0;
        QTest::addRow("%s at 320x320", name) << dialog << QSize(320, 320) << 1.333;
    }
}

void TestNameDialogs::dialogsTakeTheScaleOfTheScreen()
{
    QFETCH(NameDialog, dialog);
    QFETCH(QSize, screen);
    QFETCH(double, factor);
    DialogNamePrompt prompt(m_keyboard, m_messageBox, m_deviceScreen);
    const auto lookAt = [&](QSize size) {
        m_deviceScreen.Set({size.width(), size.height()});
        m_screen->resize(size);
        Painted look;
        WhenModal([&](QDialog& shown) {
            look = Look(shown);
            shown.reject();
        });
        prompt.AskName({m_screen.get(), dialog, QStringLiteral("Harbour at dusk.jpg")});
        return look;
    };
    const Painted small = lookAt(QSize(240, 320));
    const Painted large = lookAt(screen);
    QVERIFY(!small.frame.isEmpty() && small.controls.size() == large.controls.size());

    // Each side grows by the factor, give or take the rounding of each edge.
    QVERIFY2(qAbs(large.size.width() - factor * small.size.width()) <= 2 &&
                 qAbs(large.size.height() - factor * small.size.height()) <= 2,
             qPrintable(QStringLiteral("%1x%2 at %3x%4 against %5x%6 at 240x320")
                            .arg(large.size.width()).arg(large.size.height())
                            .arg(screen.width()).arg(screen.height())
                            .arg(small.size.width()).arg(small.size.height())));
    QVERIFY(m_screen->geometry().contains(large.frame));
    for (qsizetype i = 0; i < large.controls.size(); ++i) {
        const QRect ink = large.inks[i];
        // Whole: the text ends before the control's far edges, where a cut one would run on.
        const QRect control = large.controls[i];
        QVERIFY2(!ink.isEmpty() && ink.right() < control.right() - kFrame && ink.bottom() < control.bottom() - kFrame,
                 qPrintable(QStringLiteral("text painted at %1,%2 %3x%4 in a %5x%6 control")
                                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                                .arg(control.width()).arg(control.height())));
        // Twice as tall letters at twice the scale; hinting moves them a pixel or two.
        QVERIFY2(qAbs(ink.height() - factor * small.inks[i].height()) <= 1 + factor,
                 qPrintable(QStringLiteral("text %1 px tall, %2 px at 240x320")
                                .arg(ink.height()).arg(small.inks[i].height())));
    }
}

QTEST_MAIN(TestNameDialogs)
#include "tst_namedialogs.moc"
