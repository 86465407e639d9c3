// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowRig.h"
#include "WindowSteps.h"
#include "platform/desktop/QtMessageBox.h"
#include "support/ShownText.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/dialogs/CNewFolderDlg.h"
#include "ui/dialogs/DialogNamePrompt.h"
#include "ui/window/CMainDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

using namespace WindowSteps;

Q_DECLARE_METATYPE(ScreenSize)

namespace {

const QString kPictures = QStringLiteral("\\My Documents\\My Pictures\\");

// A name with blanks that no line of a small screen holds whole, and the longest name a host
// folder holds (255 bytes), of the widest letter and without a blank to break at.
const QString kLongName =
    QStringLiteral("Holiday photographs from the harbour at dusk, taken with the new camera.jpg");
const QString kLongestName = QString(251, u'W') + QStringLiteral(".jpg");

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// As the window system has it now: QWidget keeps the frame it was last told of with a move.
QRect FrameOf(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

// What of the box a person cannot see, with the window standing for the screen at
// screenArea; empty when the whole text shows.
QString WhatIsCutOff(const QMessageBox& box, const QRect& screenArea)
{
    QStringList problems;
    if (!screenArea.contains(FrameOf(box)))
        problems << QStringLiteral("box %1 leaves the screen %2").arg(Describe(FrameOf(box)), Describe(screenArea));
    std::vector<const QLabel*> texts;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&box) && !label->text().isEmpty())
            texts.push_back(label);
    }
    if (texts.size() != 1) {
        problems << QStringLiteral("%1 labels show text").arg(texts.size());
        return problems.join(QStringLiteral(", "));
    }
    const QLabel& label = *texts.front();
    if (VisibleCharacters(label.text()) != VisibleCharacters(box.text()))
        problems << QStringLiteral("the label shows \"%1\"").arg(label.text());
    // A text too long for the screen may scroll, as long as every line can be brought into sight.
    const auto* scroller = qobject_cast<const QScrollArea*>(label.parentWidget()->parentWidget());
    const QWidget& inSight = scroller ? static_cast<const QWidget&>(*scroller) : label;
    const QRect shownInBox(inSight.mapTo(&box, QPoint(0, 0)), inSight.size());
    if (!box.rect().contains(shownInBox))
        problems << QStringLiteral("text %1 leaves the box %2").arg(Describe(shownInBox), Describe(box.rect()));
    if (scroller) {
        const QScrollBar& bar = *scroller->verticalScrollBar();
        if (!bar.isVisibleTo(&box) || bar.maximum() + scroller->viewport()->height() < label.height())
            problems << QStringLiteral("%1 px of text scroll in %2 px, to %3")
                            .arg(label.height()).arg(scroller->viewport()->height()).arg(bar.maximum());
    }
    const QSize needed = label.wordWrap()
                             ? QSize(label.minimumSizeHint().width(), label.heightForWidth(label.width()))
                             : label.sizeHint();
    if (needed.width() > label.width() || needed.height() > label.height())
        problems << QStringLiteral("label needs %1x%2, shown %3x%4")
                        .arg(needed.width()).arg(needed.height()).arg(label.width()).arg(label.height());
    if (const QString lines = LinesOutside(label); !lines.isEmpty())
        problems << lines;
    return problems.join(QStringLiteral(", "));
}

QPoint FrameOffset(const QWidget& window)
{
    return window.geometry().topLeft() - FrameOf(window).topLeft();
}

// Qt may know the size of a window's new frame a moment before where the window sits in it.
bool FrameKnown(const QWidget& box)
{
    const QWidget* owner = box.parentWidget();
    return !FrameOffset(box).isNull() || !owner || FrameOffset(*owner->window()).isNull();
}

// Once the next message box is up and the window manager has placed it (its frame stays where
// it is for a while), notes what of it is cut off and answers it.
void InspectNextBox(const QRect& screenArea, QString& cutOff, QString& text, bool& seen, QRect lastFrame = {})
{
    QTimer::singleShot(50, [&, screenArea, lastFrame] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow() || !FrameKnown(*box) || FrameOf(*box) != lastFrame) {
            InspectNextBox(screenArea, cutOff, text, seen, box ? FrameOf(*box) : QRect());
            return;
        }
        seen = true;
        text = box->text();
        cutOff = WhatIsCutOff(*box, screenArea);
        QAbstractButton* answer = box->button(QMessageBox::No);
        (answer ? answer : box->button(QMessageBox::Ok))->click();
    });
}

// A message of the program as its code builds it: the translated text with the item's name.
struct Message {
    const char* context;
    const char* source;
    enum Name { None, Plain, Quoted, WithOpener } name = None;
};

const Message kMessages[] = {
    {"Message", "Failed to create folder."},
    {"Message", "Are you sure you want to delete %1?", Message::Quoted},
    {"Message", "Failed to remove %1.", Message::Quoted},
    {"Message", "Are you sure you want to delete %1 folder?", Message::Quoted},
    {"Message", "Do you wish to delete all the files in %1 folder?", Message::Quoted},
    {"Message", "Confirm delete read-only file?"},
    {"Message", "Are you sure you want to change the file extension?"},
    {"Message", "Failed to rename \"%1\".", Message::Plain},
    {"Message", "\"%1\" was changed during the move and stays where it was; the copy holds its earlier version.",
     Message::Plain},
    {"Message", "Do you wish to overwrite \"%1\"?", Message::Plain},
    {"Message", "\"%1\" cannot be replaced by a shortcut to itself.", Message::Plain},
    {"Message", "Please enter a name for the new folder."},
    {"Message", "Unable to load folder list!"},
    {"Message", "Failed to load file"},
    {"QuickView", "The selection is too large to copy."},
    {"FilePicker", "The path of \"%1\" is too long.", Message::Plain},
    {"FilePicker", "\"%1\" already exists. Do you want to replace it?", Message::Plain},
    {"FilePicker", "\"%1\" is not a valid name.", Message::Plain},
    {"FilePicker", "\"%1\" cannot be found.", Message::Plain},
    {"FilePicker", "The folder of \"%1\" cannot be found.", Message::Plain},
    {"FilePicker", "\"%1\" is not a folder.", Message::Plain},
    {"Shell", "\"%1\" cannot be found.", Message::Plain},
    {"Shell", "\"%1\" cannot be started.", Message::Plain},
    {"Shell", "\"%1\" cannot be opened: the desktop's opener, %2, ", Message::WithOpener},
};

QString TextOf(const Message& message, const QString& name)
{
    const QString text = QCoreApplication::translate(message.context, message.source);
    switch (message.name) {
    case Message::None:
        return text;
    case Message::Plain:
        return text.arg(name);
    case Message::Quoted:
        return text.arg(QLatin1Char('"') + name + QLatin1Char('"'));
    case Message::WithOpener:
        return text.arg(name, QStringLiteral("xdg-open")) + QCoreApplication::translate("Shell", "is missing.");
    }
    return text;
}

// A failure with its reason on a second line, as a failure box may show it.
QString FailureWithReason(const QString& name)
{
    return QCoreApplication::translate("Message", "Failed to rename \"%1\".").arg(name) + QLatin1Char('\n') +
           QCoreApplication::translate("DeviceFiles", "Cannot rename \"%1\"").arg(name);
}

}  // namespace

// Every message box of the program shows its whole text inside the main window, which stands
// for the device's screen: on Qt's X11 platform under a window manager, at each of the device's
// screen sizes, in English and in German, over the real window as the program shows it.
class TestMessageBoxFit : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainDlg> OpenAt(ScreenSize screen)
    {
        m_rig->screen.Set(screen);
        auto window = std::make_unique<CMainDlg>(PlatformServices{
            m_messageBox, m_rig->screen, m_rig->systemInfo, m_rig->softKeyboard, m_rig->waitCursor,
            m_rig->threading, m_rig->FileSystem(), m_rig->specialFolders, m_rig->shell, m_rig->filePicker,
            m_rig->progressDialog, *m_namePrompt});
        window->m_pendingPath = kPictures;
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        return window;
    }

    static QRect ScreenArea(const CMainDlg& window)
    {
        return QRect(window.mapToGlobal(QPoint(0, 0)), window.size());
    }

    // Shows the language's texts from now on: the program's translation and Qt's own.
    bool Speak(const QString& language)
    {
        for (auto& translator : m_translators)
            QCoreApplication::removeTranslator(translator.get());
        m_translators.clear();
        if (language == QLatin1String("en"))
            return true;
        for (const auto& [name, folder] :
             {std::pair{QStringLiteral("korvel"), QStringLiteral(KORVEL_TRANSLATIONS_DIR)},
              std::pair{QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}}) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QLocale(language), name, QStringLiteral("_"), folder)) {
                QCoreApplication::installTranslator(translator.get());
                m_translators.push_back(std::move(translator));
            } else if (name == QLatin1String("korvel")) {
                return false;
            }
        }
        return true;
    }

    static void AddScreensAndLanguages()
    {
        QTest::addColumn<ScreenSize>("screen");
        QTest::addColumn<QString>("language");
        for (const ScreenSize screen : {ScreenSize{240, 320}, ScreenSize{320, 240}, ScreenSize{480, 640},
                                        ScreenSize{640, 480}}) {
            for (const char* language : {"en", "de"})
                QTest::addRow("%dx%d, %s", screen.width, screen.height, language) << screen << QString(language);
        }
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void init()
    {
        OPEN_STOCK_RIG(m_rig);
        m_namePrompt = std::make_unique<DialogNamePrompt>(m_rig->softKeyboard, m_messageBox, m_rig->screen);
        for (const QString& name : {QStringLiteral("Beach.jpg"), kLongName, kLongestName})
            QVERIFY(m_rig->MakeFile(kPictures + name, 3));
    }
    void cleanup()
    {
        m_namePrompt.reset();
        m_rig.reset();
        QVERIFY(Speak(QStringLiteral("en")));
    }

    // The question of the issue that showed its first words only, asked by the Delete key.
    void deleteQuestionShowsWhole_data()
    {
        QTest::addColumn<ScreenSize>("screen");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        for (const ScreenSize screen : {ScreenSize{240, 320}, ScreenSize{320, 240}, ScreenSize{480, 640},
                                        ScreenSize{640, 480}}) {
            for (const char* language : {"en", "de"}) {
                const auto row = [&](const char* what, const QString& name) {
                    QTest::addRow("%dx%d, %s, %s", screen.width, screen.height, language, what)
                        << screen << QString(language) << name;
                };
                row("short name", QStringLiteral("Beach.jpg"));
                row("long name with blanks", kLongName);
                row("255 bytes without a blank", kLongestName);
            }
        }
    }
    void deleteQuestionShowsWhole()
    {
        QFETCH(ScreenSize, screen);
        QFETCH(QString, language);
        QFETCH(QString, name);
        QVERIFY(Speak(language));
        auto window = OpenAt(screen);
        QVERIFY(window);
        CFileListCtrl& list = window->FileList();
        QTRY_VERIFY(Column(list, 0).contains(name));
        list.setFocus();
        list.setCurrentIndex(list.model()->index(int(Column(list, 0).indexOf(name)), 0));

        QString cutOff;
        QString text;
        bool seen = false;
        InspectNextBox(ScreenArea(*window), cutOff, text, seen);
        QTest::keyClick(&list, Qt::Key_Delete);
        QTRY_VERIFY(seen);
        QVERIFY2(text.contains(name), qPrintable(text));
        QVERIFY2(cutOff.isEmpty(), qPrintable(text + ": " + cutOff));
    }

    // Each message the program can show, with a short name and with the longest one.
    void everyMessageShowsWhole_data() { AddScreensAndLanguages(); }
    void everyMessageShowsWhole()
    {
        QFETCH(ScreenSize, screen);
        QFETCH(QString, language);
        QVERIFY(Speak(language));
        auto window = OpenAt(screen);
        QVERIFY(window);

        QStringList texts;
        for (const QString& name : {QStringLiteral("Beach.jpg"), kLongestName}) {
            for (const Message& message : kMessages)
                texts << TextOf(message, name);
            texts << FailureWithReason(name);
        }
        texts << QCoreApplication::translate("MainWindow", "Version %1").arg(QStringLiteral("1.0.0")) +
                     QStringLiteral("\nKorvel developers\nhttps://korvel.example.org/");
        QStringList failures;
        for (const QString& text : texts) {
            for (const MessageButtons buttons : {MessageButtons::Ok, MessageButtons::YesNo}) {
                QString cutOff;
                QString shown;
                bool seen = false;
                InspectNextBox(ScreenArea(*window), cutOff, shown, seen);
                static_cast<void>(m_messageBox.Show(MessageRequest{QStringLiteral("Korvel"), text, buttons,
                                                                   buttons == MessageButtons::YesNo
                                                                       ? MessageIcon::Question
                                                                       : MessageIcon::None}));
                QVERIFY(seen);
                QCOMPARE(shown, text);
                if (!cutOff.isEmpty())
                    failures << text + ": " + cutOff;
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // A message over a name dialog stays inside the main window too, not only inside the dialog.
    void messageOverTheNameDialogShowsWhole_data() { AddScreensAndLanguages(); }
    void messageOverTheNameDialogShowsWhole()
    {
        QFETCH(ScreenSize, screen);
        QFETCH(QString, language);
        QVERIFY(Speak(language));
        auto window = OpenAt(screen);
        QVERIFY(window);

        QString cutOff;
        QString text;
        bool seen = false;
        const std::function<void()> answerDialog = [&] {
            auto* dialog = qobject_cast<CNewFolderDlg*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isActiveWindow()) {
                QTimer::singleShot(10, answerDialog);
                return;
            }
            InspectNextBox(ScreenArea(*window), cutOff, text, seen);
            dialog->findChild<QLineEdit*>()->clear();
            dialog->accept();
            dialog->reject();
        };
        QTimer::singleShot(10, answerDialog);
        window->OnCreateFolder();
        QVERIFY(seen);
        QCOMPARE(text, QCoreApplication::translate("Message", "Please enter a name for the new folder."));
        QVERIFY2(cutOff.isEmpty(), qPrintable(text + ": " + cutOff));
    }

private:
    std::unique_ptr<MainWindowRig> m_rig;
    QtMessageBox m_messageBox;
    std::unique_ptr<DialogNamePrompt> m_namePrompt;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

QTEST_MAIN(TestMessageBoxFit)
#include "tst_messageboxfit.moc"
