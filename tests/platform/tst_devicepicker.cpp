// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DevicePickerDialog.h"
#include "support/FakeMessageBox.h"
#include "support/TempDevice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QList<FileFilter> kTargetFilters{{"Executable Files (*.exe)", "*.exe"},
                                       {"Control Panel Applets (*.cpl)", "*.cpl"},
                                       {"All Files (*.*)", "*.*"}};

template <typename T>
T* Control(const QWidget& dialog, const QString& accessibleName)
{
    for (T* child : dialog.findChildren<T*>())
        if (child->accessibleName() == accessibleName)
            return child;
    return nullptr;
}

QStringList Rows(const DevicePickerDialog& dialog)
{
    const QAbstractItemModel* model = Control<QListView>(dialog, "Folders and files")->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        rows.append(index.data().toString() + (index.data(Qt::AccessibleDescriptionRole) == "Folder" ? "\\" : ""));
    }
    return rows;
}

}  // namespace

// The picker driven as a person drives it, over a device holding:
//   \Docs\Sub\, \Docs\x.exe\ (a folder), \Docs\a.exe, \Docs\B.EXE, \Docs\note.txt, \Docs\clock.CPL,
//   \Docs\new\ (empty) and \Read.me
class TstDevicePicker : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entersAndLeavesFolders();
    void filtersByEachPattern_data();
    void filtersByEachPattern();
    void choosingAFilterRelists();
    void hiddenHostEntriesStayHidden();
    void startFolder_data();
    void startFolder();
    void typedPathInOpenMode_data();
    void typedPathInOpenMode();
    void emptyNameBoxKeepsThePickerOpen();
    void aNameOfBlanksIsPickedWhenItIsListed_data();
    void aNameOfBlanksIsPickedWhenItIsListed();
    void choosingAFileRowPicksIt();
    void lookalikeRowsPickTheirOwnFile_data();
    void lookalikeRowsPickTheirOwnFile();
    void layoutControlsShowAsMarksAndPickTheRealName();
    void saveModeReplaceQuestion_data();
    void saveModeReplaceQuestion();
    void saveModeTypedPaths_data();
    void saveModeTypedPaths();
    void aPathLongerThanTheCallerTakesIsRefused();
    void cancelAndEscapePickNothing();
    void fitsItsOwnerAndNamesItsControls_data();
    void fitsItsOwnerAndNamesItsControls();
    void keyboardTabOrder();

private:
    std::unique_ptr<DevicePickerDialog> Open(PickMode mode, const QString& startFolder,
                                             QList<FileFilter> filters = kTargetFilters,
                                             const QString& suggestedName = QString(), QWidget* owner = nullptr);

    std::unique_ptr<TempDevice> m_device;
    FakeMessageBox m_messages;
};

void TstDevicePicker::init()
{
    m_device = std::make_unique<TempDevice>();
    if (!m_device->IsValid())
        QSKIP("no temporary device root");
    for (const char* folder : {"Docs", "Docs/Sub", "Docs/x.exe", "Docs/new"})
        QVERIFY(m_device->MakeFolder(folder));
    for (const char* file : {"Docs/a.exe", "Docs/B.EXE", "Docs/note.txt", "Docs/clock.CPL", "Docs/Sub/deep.exe",
                             "Read.me"})
        QVERIFY(m_device->MakeFile(file, "x"));
    m_messages = FakeMessageBox();
}

void TstDevicePicker::cleanup()
{
    m_device.reset();
}

std::unique_ptr<DevicePickerDialog> TstDevicePicker::Open(PickMode mode, const QString& startFolder,
                                                          QList<FileFilter> filters, const QString& suggestedName,
                                                          QWidget* owner)
{
    FilePickRequest request;
    request.title = mode == PickMode::Save ? "Save File" : "Select File";
    request.filters = std::move(filters);
    request.startFolder = startFolder;
    request.suggestedName = suggestedName;
    request.overwritePrompt = mode == PickMode::Save;
    request.pathMustExist = mode == PickMode::Save;
    request.maxPathLength = 259;
    auto dialog = std::make_unique<DevicePickerDialog>(m_device->Fs(), m_messages, mode, request, owner);
    dialog->show();
    // A step that needs the window on screen fails on its own when it is not.
    static_cast<void>(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
}

void TstDevicePicker::entersAndLeavesFolders()
{
    auto dialog = Open(PickMode::Open, "\\");
    auto* list = Control<QListView>(*dialog, "Folders and files");
    auto* up = Control<QPushButton>(*dialog, "Up");
    auto* path = Control<QLineEdit>(*dialog, "Folder");
    QCOMPARE(Rows(*dialog), QStringList{"Docs\\"});
    QVERIFY(!up->isEnabled());

    // A double-tap enters a folder.
    QTest::mouseDClick(dialog->windowHandle(), Qt::LeftButton, {},
                       list->viewport()->mapTo(dialog.get(), list->visualRect(list->model()->index(0, 0)).center()));
    QCOMPARE(dialog->ShownFolder(), QStringLiteral("\\Docs\\"));
    QCOMPARE(path->text(), QStringLiteral("\\Docs\\"));
    QVERIFY(up->isEnabled());
    // Enter on the first row, a folder, enters it; the picker stays open.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(dialog->ShownFolder(), QStringLiteral("\\Docs\\new\\"));
    QCOMPARE(Rows(*dialog), QStringList());
    QVERIFY(dialog->isVisible());
    // Backspace goes up and lands on the folder it came from; Up goes up again.
    QTest::keyClick(list, Qt::Key_Backspace);
    QCOMPARE(dialog->ShownFolder(), QStringLiteral("\\Docs\\"));
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("new"));
    QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(dialog->ShownFolder(), QStringLiteral("\\"));
    QVERIFY(!up->isEnabled());
    QVERIFY(!dialog->Picked());
}

void TstDevicePicker::filtersByEachPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("rows");

    const QStringList folders{"new\\", "Sub\\", "x.exe\\"};
    QTest::newRow("*.exe: programs in any case, the folder x.exe still a folder")
        << "*.exe" << folders + QStringList{"a.exe", "B.EXE"};
    QTest::newRow("*.cpl matches .CPL") << "*.cpl" << folders + QStringList{"clock.CPL"};
    QTest::newRow("*.*: every file, in name order ignoring case")
        << "*.*" << folders + QStringList{"a.exe", "B.EXE", "clock.CPL", "note.txt"};
    QTest::newRow("*.jpg: folders only") << "*.jpg" << folders;
}

void TstDevicePicker::filtersByEachPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, rows);
    auto dialog = Open(PickMode::Open, "\\Docs\\", {{"Some", pattern}});
    QCOMPARE(Rows(*dialog), rows);
}

void TstDevicePicker::choosingAFilterRelists()
{
    auto dialog = Open(PickMode::Open, "\\Docs\\");
    auto* filter = Control<QComboBox>(*dialog, "Type");
    QCOMPARE(filter->count(), 3);
    QCOMPARE(filter->itemText(0), QStringLiteral("Executable Files (*.exe)"));
    QCOMPARE(filter->itemText(2), QStringLiteral("All Files (*.*)"));
    QCOMPARE(filter->currentIndex(), 0);
    QVERIFY(Rows(*dialog).contains("a.exe"));
    QVERIFY(!Rows(*dialog).contains("clock.CPL"));
    filter->setCurrentIndex(1);
    QCOMPARE(Rows(*dialog), (QStringList{"new\\", "Sub\\", "x.exe\\", "clock.CPL"}));
}

void TstDevicePicker::hiddenHostEntriesStayHidden()
{
    QVERIFY(m_device->MakeRawFile(QByteArray("Docs/bad\xff.exe")));
    QVERIFY(m_device->MakeFile("Docs/back\\slash.exe", "x"));
    auto dialog = Open(PickMode::Open, "\\Docs\\");
    QCOMPARE(Rows(*dialog), (QStringList{"new\\", "Sub\\", "x.exe\\", "a.exe", "B.EXE"}));
}

void TstDevicePicker::startFolder_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("shown");

    QTest::newRow("the root") << "\\" << "\\";
    QTest::newRow("a folder, spelled as the device spells it") << "\\docs\\SUB\\" << "\\Docs\\Sub\\";
    QTest::newRow("without its trailing backslash") << "\\Docs\\Sub" << "\\Docs\\Sub\\";
    QTest::newRow("gone: its nearest existing parent") << "\\Docs\\Gone\\Deeper\\" << "\\Docs\\";
    QTest::newRow("a file where the folder was: its parent") << "\\Docs\\a.exe\\" << "\\Docs\\";
    QTest::newRow("empty: the root") << "" << "\\";
    QTest::newRow("a host path: the root") << "/etc/" << "\\";
    QTest::newRow("climbing out: the root") << "\\..\\..\\" << "\\";
}

void TstDevicePicker::startFolder()
{
    QFETCH(QString, remembered);
    QFETCH(QString, shown);
    auto dialog = Open(PickMode::Open, remembered);
    QCOMPARE(dialog->ShownFolder(), shown);
}

void TstDevicePicker::typedPathInOpenMode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");       // empty: nothing picked
    QTest::addColumn<QString>("shownFolder");  // afterwards
    QTest::addColumn<QString>("message");      // empty: none

    QTest::newRow("a name in the shown folder") << "a.exe" << "\\Docs\\a.exe" << "\\Docs\\" << "";
    QTest::newRow("letter case as the device ignores it") << "A.EXE" << "\\Docs\\a.exe" << "\\Docs\\" << "";
    QTest::newRow("a file not shown by the filter") << "note.txt" << "\\Docs\\note.txt" << "\\Docs\\" << "";
    QTest::newRow("relative path to a file") << "sub\\DEEP.exe" << "\\Docs\\Sub\\deep.exe" << "\\Docs\\" << "";
    QTest::newRow("absolute path to a file") << "\\read.me" << "\\Read.me" << "\\Docs\\" << "";
    QTest::newRow("a folder name enters it") << "sub" << "" << "\\Docs\\Sub\\" << "";
    QTest::newRow("the folder named like a program enters it") << "x.exe" << "" << "\\Docs\\x.exe\\" << "";
    QTest::newRow("an absolute folder enters it") << "\\" << "" << "\\" << "";
    QTest::newRow("missing file") << "gone.exe" << "" << "\\Docs\\" << "\"gone.exe\" cannot be found.";
    QTest::newRow("a file typed as a folder") << "a.exe\\" << "" << "\\Docs\\" << "\"a.exe\\\" is not a folder.";
    QTest::newRow("..\\ climbs out") << "..\\Read.me" << "" << "\\Docs\\" << "\"..\\Read.me\" is not a valid name.";
    QTest::newRow("a host path") << "/etc/passwd" << "" << "\\Docs\\" << "\"/etc/passwd\" is not a valid name.";
    QTest::newRow("an absolute climb") << "\\..\\etc" << "" << "\\Docs\\" << "\"\\..\\etc\" is not a valid name.";
    QTest::newRow("a wildcard") << "*.exe" << "" << "\\Docs\\" << "\"*.exe\" is not a valid name.";
}

void TstDevicePicker::typedPathInOpenMode()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, shownFolder);
    QFETCH(QString, message);

    auto dialog = Open(PickMode::Open, "\\Docs\\");
    auto* name = Control<QLineEdit>(*dialog, "Name");
    name->setText(typed);
    QTest::keyClick(name, Qt::Key_Return);

    QCOMPARE(dialog->Picked().value_or(QString()), picked);
    QCOMPARE(dialog->isVisible(), picked.isEmpty());
    QCOMPARE(dialog->ShownFolder(), shownFolder);
    if (message.isEmpty()) {
        QVERIFY(m_messages.shown.isEmpty());
    } else {
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown[0].text, message);
        QCOMPARE(m_messages.shown[0].caption, QStringLiteral("Korvel"));
        QCOMPARE(m_messages.shown[0].buttons, MessageButtons::Ok);
    }
}

void TstDevicePicker::emptyNameBoxKeepsThePickerOpen()
{
    auto dialog = Open(PickMode::Open, "\\Docs\\");
    auto* ok = Control<QPushButton>(*dialog, "OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    Control<QLineEdit>(*dialog, "Name")->setText("   ");
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->Picked());
    QVERIFY(m_messages.shown.isEmpty());
}

void TstDevicePicker::aNameOfBlanksIsPickedWhenItIsListed_data()
{
    QTest::addColumn<PickMode>("mode");
    QTest::newRow("open") << PickMode::Open;
    QTest::newRow("save") << PickMode::Save;
}

// Blanks alone in the name box are a slip of the keys, unless they are a listed file's name.
void TstDevicePicker::aNameOfBlanksIsPickedWhenItIsListed()
{
    QFETCH(PickMode, mode);
    QVERIFY(m_device->MakeFile("Docs/Sub/  ", "x"));
    m_messages.script = {MessageAnswer::Yes};
    auto dialog = Open(mode, "\\Docs\\Sub\\", {{"All Files (*.*)", "*.*"}});
    auto* list = Control<QListView>(*dialog, "Folders and files");
    QCOMPARE(Rows(*dialog), (QStringList{"  ", "deep.exe"}));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Enter);
    QCOMPARE(dialog->Picked().value_or("(nothing)"), QString("\\Docs\\Sub\\  "));
    // Typed where no file has that name, they pick nothing.
    auto other = Open(mode, "\\Docs\\", {{"All Files (*.*)", "*.*"}});
    Control<QLineEdit>(*other, "Name")->setText("  ");
    QTest::mouseClick(Control<QPushButton>(*other, "OK"), Qt::LeftButton);
    QVERIFY(other->isVisible());
    QVERIFY(!other->Picked());
}

void TstDevicePicker::choosingAFileRowPicksIt()
{
    auto dialog = Open(PickMode::Open, "\\Docs\\");
    auto* list = Control<QListView>(*dialog, "Folders and files");
    const QModelIndex program = list->model()->index(3, 0);
    QCOMPARE(program.data().toString(), QStringLiteral("a.exe"));
    // A tap puts the file's name into the name box; OK picks it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(program).center());
    QCOMPARE(Control<QLineEdit>(*dialog, "Name")->text(), QStringLiteral("a.exe"));
    QTest::mouseClick(Control<QPushButton>(*dialog, "OK"), Qt::LeftButton);
    QCOMPARE(dialog->Picked(), std::optional<QString>("\\Docs\\a.exe"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    // Enter on a file row picks it at once.
    auto second = Open(PickMode::Open, "\\Docs\\");
    auto* secondList = Control<QListView>(*second, "Folders and files");
    secondList->setCurrentIndex(secondList->model()->index(4, 0));
    QTest::keyClick(secondList, Qt::Key_Enter);
    QCOMPARE(second->Picked(), std::optional<QString>("\\Docs\\B.EXE"));
}

void TstDevicePicker::lookalikeRowsPickTheirOwnFile_data()
{
    QTest::addColumn<QString>("twin");
    QTest::newRow("U+FEFF first") << QStringView(u"\uFEFFa.exe").toString();
    QTest::newRow("zero-width space first") << QStringView(u"\u200Ba.exe").toString();
    QTest::newRow("blank at the end") << "a.exe ";
    QTest::newRow("blank at the start") << " a.exe";
}

// A row whose name looks like another's picks its own file, through the name box too.
void TstDevicePicker::lookalikeRowsPickTheirOwnFile()
{
    QFETCH(QString, twin);
    QVERIFY(m_device->MakeFolder("Twins"));
    QVERIFY(m_device->MakeFile("Twins/a.exe", "x"));
    QVERIFY(m_device->MakeFile("Twins/" + twin, "twin"));
    auto dialog = Open(PickMode::Open, "\\Twins\\", {FileFilter{"All Files", "*.*"}});
    auto* list = Control<QListView>(*dialog, "Folders and files");
    QModelIndex row;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        if (list->model()->index(i, 0).data().toString() == twin)
            row = list->model()->index(i, 0);
    }
    QVERIFY(row.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    QCOMPARE(Control<QLineEdit>(*dialog, "Name")->text(), twin);
    QTest::mouseClick(Control<QPushButton>(*dialog, "OK"), Qt::LeftButton);
    QCOMPARE(dialog->Picked(), std::optional<QString>("\\Twins\\" + twin));
}

// A name's bidirectional controls and line breaks are shown as marks in the rows, the path
// box and the name box; what is picked is the name as it is spelled.
void TstDevicePicker::layoutControlsShowAsMarksAndPickTheRealName()
{
    const QString folder = QStringLiteral("Trip\u2028Photos");
    const QString file = QStringLiteral("photo\u202Egpj.exe");
    QVERIFY(m_device->MakeFolder(folder));
    QVERIFY(m_device->MakeFile(folder + u'/' + file, "x"));
    auto dialog = Open(PickMode::Open, "\\", {FileFilter{"All Files", "*.*"}});
    auto* list = Control<QListView>(*dialog, "Folders and files");
    QCOMPARE(Rows(*dialog), QStringList({"Docs\\", "Trip<U+2028>Photos\\", "Read.me"}));
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Enter);
    QCOMPARE(Control<QLineEdit>(*dialog, "Folder")->text(), QStringLiteral("\\Trip<U+2028>Photos\\"));
    QCOMPARE(Rows(*dialog), QStringList{"photo<U+202E>gpj.exe"});
    const QModelIndex row = list->model()->index(0, 0);
    QCOMPARE(row.data(Qt::AccessibleTextRole).toString(), QStringLiteral("photo<U+202E>gpj.exe"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    QCOMPARE(Control<QLineEdit>(*dialog, "Name")->text(), QStringLiteral("photo<U+202E>gpj.exe"));
    QTest::mouseClick(Control<QPushButton>(*dialog, "OK"), Qt::LeftButton);
    QCOMPARE(dialog->Picked(), std::optional<QString>("\\" + folder + "\\" + file));

    // A suggested name is shown so too and kept as it is spelled, unless the person edits it.
    auto save = Open(PickMode::Save, "\\Docs\\", {{"All Files (*.*)", "*.*"}}, file);
    QCOMPARE(Control<QLineEdit>(*save, "Name")->text(), QStringLiteral("photo<U+202E>gpj.exe"));
    QTest::mouseClick(Control<QPushButton>(*save, "OK"), Qt::LeftButton);
    QCOMPARE(save->Picked(), std::optional<QString>("\\Docs\\" + file));
}

void TstDevicePicker::saveModeReplaceQuestion_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("No keeps the picker open") << MessageAnswer::No;
    QTest::newRow("Yes confirms") << MessageAnswer::Yes;
}

void TstDevicePicker::saveModeReplaceQuestion()
{
    QFETCH(MessageAnswer, answer);
    auto dialog = Open(PickMode::Save, "\\Docs\\", {{"All Files (*.*)", "*.*"}}, "note.TXT");
    auto* name = Control<QLineEdit>(*dialog, "Name");
    QCOMPARE(name->text(), QStringLiteral("note.TXT"));
    m_messages.script = {answer};
    QTest::keyClick(name, Qt::Key_Return);

    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].text, QStringLiteral("\"note.txt\" already exists. Do you want to replace it?"));
    QCOMPARE(m_messages.shown[0].buttons, MessageButtons::YesNo);
    QCOMPARE(m_messages.shown[0].icon, MessageIcon::Question);
    const bool yes = answer == MessageAnswer::Yes;
    QCOMPARE(dialog->isVisible(), !yes);
    QCOMPARE(dialog->Picked(), yes ? std::optional<QString>("\\Docs\\note.txt") : std::nullopt);
    QCOMPARE(m_device->Content("Docs/note.txt"), QByteArray("x"));
}

void TstDevicePicker::saveModeTypedPaths_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("shownFolder");
    QTest::addColumn<QString>("message");

    QTest::newRow("a new name, no question") << "fresh.txt" << "\\Docs\\fresh.txt" << "\\Docs\\" << "";
    QTest::newRow("a new name in another folder, its folder spelled by the device")
        << "\\DOCS\\sub\\fresh.txt" << "\\Docs\\Sub\\fresh.txt" << "\\Docs\\" << "";
    QTest::newRow("a missing folder is refused") << "nofolder\\a.txt" << "" << "\\Docs\\"
                                                 << "The folder of \"nofolder\\a.txt\" cannot be found.";
    QTest::newRow("an existing folder's name enters it") << "NEW" << "" << "\\Docs\\new\\" << "";
    QTest::newRow("a host path") << "/tmp/x" << "" << "\\Docs\\" << "\"/tmp/x\" is not a valid name.";
    QTest::newRow("..\\x") << "..\\x" << "" << "\\Docs\\" << "\"..\\x\" is not a valid name.";
}

void TstDevicePicker::saveModeTypedPaths()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, shownFolder);
    QFETCH(QString, message);

    auto dialog = Open(PickMode::Save, "\\Docs\\", {{"All Files (*.*)", "*.*"}}, "a.txt");
    auto* name = Control<QLineEdit>(*dialog, "Name");
    name->setText(typed);
    QTest::mouseClick(Control<QPushButton>(*dialog, "OK"), Qt::LeftButton);
    QCOMPARE(dialog->Picked().value_or(QString()), picked);
    QCOMPARE(dialog->isVisible(), picked.isEmpty());
    QCOMPARE(dialog->ShownFolder(), shownFolder);
    QStringList texts;
    for (const MessageRequest& shown : m_messages.shown)
        texts.append(shown.text);
    QCOMPARE(texts, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(!m_device->Exists("Docs/fresh.txt"));
}

void TstDevicePicker::aPathLongerThanTheCallerTakesIsRefused()
{
    auto dialog = Open(PickMode::Save, "\\Docs\\", {{"All Files (*.*)", "*.*"}}, QString(254, u'n'));
    QTest::keyClick(Control<QLineEdit>(*dialog, "Name"), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->Picked());
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown[0].text.endsWith(" is too long."));
}

void TstDevicePicker::cancelAndEscapePickNothing()
{
    auto dialog = Open(PickMode::Open, "\\Docs\\");
    Control<QLineEdit>(*dialog, "Name")->setText("a.exe");
    QTest::mouseClick(Control<QPushButton>(*dialog, "Cancel"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->Picked());

    auto second = Open(PickMode::Save, "\\Docs\\", {{"All Files (*.*)", "*.*"}}, "a.txt");
    QTest::keyClick(Control<QLineEdit>(*second, "Name"), Qt::Key_Escape);
    QVERIFY(!second->isVisible());
    QVERIFY(!second->Picked());
}

void TstDevicePicker::fitsItsOwnerAndNamesItsControls_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("240x320") << QSize(240, 320);
    QTest::newRow("480x640") << QSize(480, 640);
}

void TstDevicePicker::fitsItsOwnerAndNamesItsControls()
{
    QFETCH(QSize, screen);
    QWidget owner;
    owner.setGeometry(QRect(QPoint(10, 20), screen));
    owner.show();
    auto dialog = Open(PickMode::Open, "\\Docs\\", kTargetFilters, QString(), &owner);
    QCOMPARE(dialog->geometry(), owner.geometry());
    QVERIFY(dialog->minimumSizeHint().width() <= screen.width());
    QVERIFY(dialog->minimumSizeHint().height() <= screen.height());
    for (const QWidget* child : dialog->findChildren<QWidget*>()) {
        if (child->focusPolicy() == Qt::NoFocus || !child->isVisibleTo(dialog.get()) || child->parentWidget() != dialog.get())
            continue;
        QVERIFY2(!child->accessibleName().isEmpty(), child->metaObject()->className());
        QVERIFY2(dialog->rect().contains(child->geometry()), qPrintable(child->accessibleName()));
    }
}

void TstDevicePicker::keyboardTabOrder()
{
    auto dialog = Open(PickMode::Open, "\\Docs\\");
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QStringList order;
    QWidget* focused = Control<QListView>(*dialog, "Folders and files");
    focused->setFocus();
    for (int step = 0; step < 6; ++step) {
        order.append(QApplication::focusWidget()->accessibleName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"Folders and files", "Name", "OK", "Cancel", "Up", "Type"}));
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Folders and files"));
}

QTEST_MAIN(TstDevicePicker)
#include "tst_devicepicker.moc"
