// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DevicePickerDialog.h"

#include "platform/IMessageBox.h"
#include "platform/desktop/PickerFolderContents.h"
#include "platform/desktop/PickerPaths.h"
#include "platform/desktop/PickerRowModel.h"
#include "platform/VisibleText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QString kCaption = QStringLiteral("Korvel");
const QString kEveryName = QStringLiteral("*");
// A filter label is long ("Control Panel Applets (*.cpl)"); the box may show less of it so
// that the picker fits a 240-pixel screen.
constexpr int kFilterBoxMinimumChars = 12;

bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

DevicePickerDialog::DevicePickerDialog(IFileSystem& fileSystem, IMessageBox& messageBox, PickMode mode,
                                       const FilePickRequest& request, QWidget* parent)
    : QDialog(parent), m_fileSystem(fileSystem), m_messageBox(messageBox), m_mode(mode), m_request(request)
{
    setWindowTitle(request.title);
    setAccessibleName(request.title);
    setModal(true);
    CreateControls();
    FitOwner();
    ShowName(request.suggestedName);
    ShowFolder(PickerPaths::StartFolder(m_fileSystem, request.startFolder));
    if (mode == PickMode::Save) {
        m_nameBox->setFocus();
        m_nameBox->selectAll();
    } else {
        m_list->setFocus();
    }
}

void DevicePickerDialog::CreateControls()
{
    m_rows = new PickerRowModel(style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon),
                                this);

    // The device shows a dialog's title on top of its screen, where no window frame may be.
    auto* title = new QLabel(m_request.title, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    m_pathBox = new QLineEdit(this);
    m_pathBox->setReadOnly(true);
    m_pathBox->setFocusPolicy(Qt::ClickFocus);
    m_pathBox->setAccessibleName(QCoreApplication::translate("FilePicker", "Folder"));
    m_upButton = new QPushButton(QCoreApplication::translate("FilePicker", "Up"), this);
    m_upButton->setAccessibleName(QCoreApplication::translate("FilePicker", "Up"));
    m_upButton->setAccessibleDescription(QCoreApplication::translate("FilePicker", "Go to the folder above"));
    m_upButton->setAutoDefault(false);
    connect(m_upButton, &QPushButton::clicked, this, &DevicePickerDialog::GoUp);

    m_list = new QListView(this);
    m_list->setModel(m_rows);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAccessibleName(QCoreApplication::translate("FilePicker", "Folders and files"));
    m_list->installEventFilter(this);
    connect(m_list, &QListView::doubleClicked, this, &DevicePickerDialog::OnRowActivated);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DevicePickerDialog::OnSelectionChanged);

    auto* nameLabel = new QLabel(QCoreApplication::translate("FilePicker", "Name:"), this);
    m_nameBox = new QLineEdit(this);
    m_nameBox->setAccessibleName(QCoreApplication::translate("FilePicker", "Name"));
    nameLabel->setBuddy(m_nameBox);

    auto* typeLabel = new QLabel(QCoreApplication::translate("FilePicker", "Type:"), this);
    m_filterBox = new QComboBox(this);
    m_filterBox->setAccessibleName(QCoreApplication::translate("FilePicker", "Type"));
    m_filterBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_filterBox->setMinimumContentsLength(kFilterBoxMinimumChars);
    for (const FileFilter& filter : m_request.filters)
        m_filterBox->addItem(QCoreApplication::translate("FilePicker", qUtf8Printable(filter.label)));
    m_filterBox->setEnabled(m_filterBox->count() > 0);
    m_filterBox->setCurrentIndex(std::clamp(m_request.filterIndex, 0, std::max(0, m_filterBox->count() - 1)));
    typeLabel->setBuddy(m_filterBox);
    connect(m_filterBox, &QComboBox::currentIndexChanged, this, [this] { ListFolder(); });

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
    ok->setAccessibleName(QCoreApplication::translate("FilePicker", "OK"));
    ok->setDefault(true);
    m_buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QCoreApplication::translate("FilePicker", "Cancel"));
    m_buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &DevicePickerDialog::OnOk);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pathBox, 1);
    pathRow->addWidget(m_upButton);

    // The filter box sits above the list, so that its drop-down opens over the list and stays
    // inside the screen the owner stands for.
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(m_filterBox, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_nameBox, 1);

    auto* layout = new QVBoxLayout(this);
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin) / 2;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(title);
    layout->addLayout(pathRow);
    layout->addLayout(typeRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(nameRow);
    layout->addWidget(m_buttons);

    // Top to bottom, as the controls are laid out.
    setTabOrder(m_upButton, m_filterBox);
    setTabOrder(m_filterBox, m_list);
    setTabOrder(m_list, m_nameBox);
    setTabOrder(m_nameBox, ok);
    setTabOrder(ok, m_buttons->button(QDialogButtonBox::Cancel));
}

// The owner stands for the device's screen: the picker covers it, as the device's pickers
// cover theirs.
void DevicePickerDialog::FitOwner()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner)
        setGeometry(owner->geometry());
}

void DevicePickerDialog::ShowFolder(const QString& folder, const QString& selectFolderName)
{
    m_folder = folder;
    m_pathBox->setText(VisibleText(folder));
    m_pathBox->setCursorPosition(0);
    m_upButton->setEnabled(folder != QStringLiteral("\\"));
    ListFolder();
    const int row = selectFolderName.isEmpty() ? -1 : m_rows->FolderRow(selectFolderName);
    if (row >= 0) {
        const QModelIndex index = m_rows->index(row);
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(index);
    } else if (m_rows->rowCount() > 0) {
        // The keyboard starts at the first row; nothing is chosen yet.
        m_list->selectionModel()->setCurrentIndex(m_rows->index(0), QItemSelectionModel::NoUpdate);
    }
}

void DevicePickerDialog::ListFolder()
{
    PickerFolderContents contents = ReadPickerFolder(m_fileSystem, m_folder, Pattern());
    m_rows->Reset(std::move(contents.folders), std::move(contents.files));
}

QString DevicePickerDialog::Pattern() const
{
    const int index = m_filterBox->currentIndex();
    return index >= 0 && index < m_request.filters.size() ? m_request.filters.at(index).pattern : kEveryName;
}

void DevicePickerDialog::GoUp()
{
    if (m_folder != QStringLiteral("\\"))
        ShowFolder(PickerPaths::ParentFolder(m_folder), PickerPaths::LastName(m_folder));
}

void DevicePickerDialog::OnRowActivated(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString name = m_rows->Name(index.row());
    if (m_rows->IsFolder(index.row())) {
        ShowFolder(m_folder + name + u'\\');
        return;
    }
    ShowName(name);
    OnOk();
}

void DevicePickerDialog::OnSelectionChanged()
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.size() == 1 && !m_rows->IsFolder(selected.first().row()))
        ShowName(m_rows->Name(selected.first().row()));
}

void DevicePickerDialog::ShowName(const QString& name)
{
    m_shownName = name;
    m_nameBox->setText(VisibleText(name));
}

QString DevicePickerDialog::TypedName() const
{
    const QString typed = m_nameBox->text();
    return typed == VisibleText(m_shownName) ? m_shownName : typed;
}

void DevicePickerDialog::OnOk()
{
    const QString typed = TypedName();
    if (typed.isEmpty())
        return;
    const PickerPaths::TypedTarget target =
        PickerPaths::ResolveTyped(m_fileSystem, m_folder, typed, m_mode, m_request.pathMustExist);
    // Blanks alone are a slip of the keys, unless they are the name of an entry there.
    const bool namesAnEntry = target.kind == PickerPaths::TypedTarget::Kind::EnterFolder || target.exists;
    if (typed.trimmed().isEmpty() && !namesAnEntry)
        return;
    switch (target.kind) {
    case PickerPaths::TypedTarget::Kind::EnterFolder:
        m_nameBox->clear();
        ShowFolder(target.path);
        m_list->setFocus();
        return;
    case PickerPaths::TypedTarget::Kind::PickFile:
        Take(target.path, target.exists);
        return;
    case PickerPaths::TypedTarget::Kind::Refuse:
        Tell(target.message);
        return;
    }
}

void DevicePickerDialog::Take(const QString& path, bool exists)
{
    if (m_request.maxPathLength > 0 && path.size() > m_request.maxPathLength) {
        Tell(QCoreApplication::translate("FilePicker", "The path of \"%1\" is too long.").arg(PickerPaths::LastName(path)));
        return;
    }
    if (exists && m_mode == PickMode::Save && m_request.overwritePrompt) {
        const MessageRequest question{
            kCaption,
            QCoreApplication::translate("FilePicker", "\"%1\" already exists. Do you want to replace it?").arg(PickerPaths::LastName(path)),
            MessageButtons::YesNo, MessageIcon::Question};
        if (m_messageBox.Show(question) != MessageAnswer::Yes)
            return;
    }
    m_picked = path;
    accept();
}

void DevicePickerDialog::Tell(const QString& message)
{
    m_messageBox.Show(MessageRequest{kCaption, message, MessageButtons::Ok, MessageIcon::None});
    m_nameBox->setFocus();
    m_nameBox->selectAll();
}

bool DevicePickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (IsEnter(key)) {
            OnRowActivated(m_list->currentIndex());
            return true;
        }
        if (key.key() == Qt::Key_Backspace) {
            GoUp();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DevicePickerDialog::keyPressEvent(QKeyEvent* event)
{
    // Backspace reaches the dialog only when the focused control has no use for it.
    if (event->key() == Qt::Key_Backspace) {
        GoUp();
        return;
    }
    QDialog::keyPressEvent(event);
}
