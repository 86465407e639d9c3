// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "listing/SizeText.h"
#include "platform/desktop/DevicePickerDialog.h"
#include "platform/desktop/ProgressWindow.h"
#include "platform/desktop/QtMessageBox.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"
#include "ui/dialogs/CNewFolderDlg.h"
#include "ui/dialogs/CRenameFileDlg.h"
#include "ui/dialogs/CRenameFolderDlg.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <initializer_list>
#include <memory>

using namespace WindowSteps;

namespace {

const QString kFonts = QStringLiteral("\\Windows\\Fonts\\");
const QString kLongName = QStringLiteral("Holiday_photographs_from_the_harbour_at_dusk_2026_final_version.jpg");

// A control's text as a sighted person reads it: mnemonic marks and invisible break marks left
// out. Empty for a control that shows no text of its own.
QString ShownText(const QWidget& widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = QString(button->text()).replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        text = edit->text();
    else if (const auto* box = qobject_cast<const QComboBox*>(&widget))
        text = box->currentText();
    else if (widget.isWindow())
        text = widget.windowTitle();
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return text;
}

// What a screen reader gets from a control: its name and its value.
QString Heard(QWidget& widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    if (!accessible)
        return {};
    return accessible->text(QAccessible::Name) + u'\n' + accessible->text(QAccessible::Value);
}

// The dialog and every control on it that a person can see.
QList<QWidget*> Shown(QWidget& dialog)
{
    QList<QWidget*> widgets{&dialog};
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (child->window() == &dialog && child->isVisibleTo(&dialog))
            widgets.append(child);
    }
    return widgets;
}

QString Describe(const QWidget& widget, const QString& shown, const QString& heard)
{
    return QStringLiteral("%1 shows \"%2\", a screen reader hears \"%3\"")
        .arg(QString::fromLatin1(widget.metaObject()->className()), shown, QString(heard).replace(u'\n', u'|'));
}

// Runs `look` once the modal dialog that `open` starts is up, then closes it with `close`.
void WhileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& look,
                const std::function<void(QWidget&)>& close)
{
    QTimer::singleShot(0, [look, close] {
        QWidget* dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = QApplication::activeModalWidget()) && dialog->isVisible(); }))
            return;
        look(*dialog);
        close(*dialog);
    });
    open();
}

}  // namespace

// What a screen reader hears in each dialog of the program: what a sighted person reads
// there, in the name or the value of the control that shows it. (Quick View's text, which no
// label shows, has tests of its own.)
class TestAccessibleTexts : public QObject {
    Q_OBJECT

private:
    // Shows `dialog` as a person meets it over the main window and runs `look` on it.
    void WithDialog(const QString& dialog, const std::function<void(QWidget&)>& look)
    {
        CMainDlg& window = *m_window;
        if (dialog == u"main window")
            return look(window);
        if (dialog.startsWith(u"progress")) {
            ProgressWindow progress(&window, QStringLiteral("Copying"), QStringLiteral("big.bin"), SizeText);
            progress.Show(qint64(1) << 20, qint64(2) << 20);
            if (dialog.endsWith(u"cancelled"))
                progress.findChild<QPushButton*>()->click();
            return look(progress);
        }
        if (dialog == u"picker") {
            FilePickRequest request;
            request.title = QStringLiteral("Select File");
            request.filters = {{QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}};
            request.startFolder = kFonts;
            request.suggestedName = QStringLiteral("new.txt");
            DevicePickerDialog picker(m_rig->FileSystem(), m_rig->messageBox, PickMode::Save, request, &window);
            picker.show();
            return look(picker);
        }
        if (dialog == u"rename file") {
            CRenameFileDlg rename(m_rig->softKeyboard, window.WidthFactor(), &window);
            rename.m_oldName = QStringLiteral("a b.txt");
            rename.show();
            return look(rename);
        }
        if (dialog == u"rename folder") {
            CRenameFolderDlg rename(m_rig->softKeyboard, window.WidthFactor(), &window);
            rename.m_oldName = QStringLiteral("My Stuff");
            rename.show();
            return look(rename);
        }
        if (dialog == u"create folder") {
            CNewFolderDlg create(m_rig->softKeyboard, m_rig->messageBox, window.WidthFactor(), &window);
            create.show();
            return look(create);
        }
        const QString name = dialog == u"message box, long name" ? kLongName : QStringLiteral("a b.txt");
        QtMessageBox messages;
        WhileModal(
            [&] {
                static_cast<void>(messages.Show(MessageRequest{QStringLiteral("Korvel"),
                                                               "Are you sure you want to delete \"" + name + "\"?",
                                                               MessageButtons::YesNo, MessageIcon::Question}));
            },
            look, [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    }

    std::unique_ptr<MainWindowRig> m_rig;
    std::unique_ptr<CMainDlg> m_window;

private slots:
    void init()
    {
        m_window.reset();
        OPEN_STOCK_RIG(m_rig);
        QVERIFY(m_rig->MakeFolder(kFonts + "My Stuff"));
        QVERIFY(m_rig->MakeFile(kFonts + "a b.txt", 3));
        m_window = Open(*m_rig);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->OnHideFolders();
        QVERIFY(Choose(*m_window, "Fonts"));
        QTRY_VERIFY(Listed(*m_window, {"My Stuff", "a b.txt"}));
    }
    void cleanup()
    {
        m_window.reset();
        m_rig.reset();
    }

    void eachTextIsHeard_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("text");

        QTest::newRow("main window: the folder box's label") << "main window" << "Folder:";
        QTest::newRow("main window: the chosen folder") << "main window" << "Fonts";
        QTest::newRow("main window: the path") << "main window" << kFonts;
        QTest::newRow("progress: its title") << "progress" << "Copying";
        QTest::newRow("progress: the file's name") << "progress" << "big.bin";
        QTest::newRow("progress: the bytes done") << "progress" << "1024.0 KB of 2.0 MB";
        QTest::newRow("progress: Cancel") << "progress" << "Cancel";
        QTest::newRow("progress, cancelled: what it does now") << "progress, cancelled" << "Cancelling...";
        QTest::newRow("picker: the title on top") << "picker" << "Select File";
        QTest::newRow("picker: the folder") << "picker" << kFonts;
        QTest::newRow("picker: the name") << "picker" << "new.txt";
        QTest::newRow("picker: the type") << "picker" << "All Files (*.*)";
        QTest::newRow("picker: the name's label") << "picker" << "Name:";
        QTest::newRow("rename file: the old name") << "rename file" << "a b.txt";
        QTest::newRow("rename file: the old name's label") << "rename file" << "Old Filename:";
        QTest::newRow("rename folder: the old name") << "rename folder" << "My Stuff";
        QTest::newRow("create folder: the name's label") << "create folder" << "Foldername:";
        QTest::newRow("message box: the question")
            << "message box" << "Are you sure you want to delete \"a b.txt\"?";
        QTest::newRow("message box: a question wrapped inside a long name")
            << "message box, long name" << "Are you sure you want to delete \"" + kLongName + "\"?";
        QTest::newRow("message box: Yes") << "message box" << "Yes";
    }
    void eachTextIsHeard()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, text);

        QStringList showing;
        QStringList unheard;
        WithDialog(dialog, [&](QWidget& shown) {
            for (QWidget* widget : Shown(shown)) {
                if (!ShownText(*widget).contains(text))
                    continue;
                showing.append(QString::fromLatin1(widget->metaObject()->className()));
                const QString heard = Heard(*widget);
                if (!heard.contains(text))
                    unheard.append(Describe(*widget, ShownText(*widget), heard));
            }
        });
        QVERIFY2(!showing.isEmpty(), "no control shows the text");
        QVERIFY2(unheard.isEmpty(), qPrintable(unheard.join(u'\n')));
    }

    // Every control that shows a text of its own, not only those above.
    void everyControlIsHeardAsItShows_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const char* dialog : {"main window", "progress", "progress, cancelled", "picker", "rename file",
                                   "rename folder", "create folder", "message box",
                                   "message box, long name"})
            QTest::newRow(dialog) << QString::fromLatin1(dialog);
    }
    void everyControlIsHeardAsItShows()
    {
        QFETCH(QString, dialog);

        int controls = 0;
        QStringList unheard;
        WithDialog(dialog, [&](QWidget& shown) {
            for (QWidget* widget : Shown(shown)) {
                const QString text = ShownText(*widget);
                if (text.isEmpty())
                    continue;
                ++controls;
                const QString heard = Heard(*widget);
                if (!heard.contains(text))
                    unheard.append(Describe(*widget, text, heard));
            }
        });
        QVERIFY(controls > 0);
        QVERIFY2(unheard.isEmpty(), qPrintable(unheard.join(u'\n')));
    }
};

QTEST_MAIN(TestAccessibleTexts)
#include "tst_accessibletexts.moc"
