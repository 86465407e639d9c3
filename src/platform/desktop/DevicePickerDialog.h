// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFilePicker.h"

#include <QDialog>
#include <QString>

#include <optional>

class IFileSystem;
class IMessageBox;
class PickerRowModel;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;

// The device's file picker: a modal dialog over the device file system that shows device
// paths only. It lists the shown folder's subfolders, then the files matching the chosen
// filter; a double-tap or Enter enters a folder or picks a file, Up or Backspace goes to the
// parent, and OK takes the name box's text (a name, or a device path absolute or relative to
// the shown folder). It has no read-only check box, so there is none to hide.
class DevicePickerDialog : public QDialog {
    Q_OBJECT

public:
    DevicePickerDialog(IFileSystem& fileSystem, IMessageBox& messageBox, PickMode mode,
                       const FilePickRequest& request, QWidget* parent = nullptr);

    // The confirmed full device path; none until the person confirms.
    std::optional<QString> Picked() const { return m_picked; }
    QString ShownFolder() const { return m_folder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void FitOwner();
    void ShowFolder(const QString& folder, const QString& selectFolderName = QString());
    void ListFolder();
    void GoUp();
    void OnOk();
    void OnRowActivated(const QModelIndex& index);
    void OnSelectionChanged();
    void Take(const QString& path, bool exists);
    void Tell(const QString& message);
    QString Pattern() const;
    // Puts a name into the name box as a person is shown it (VisibleText), remembering the
    // name itself for as long as the box still shows it.
    void ShowName(const QString& name);
    QString TypedName() const;

    IFileSystem& m_fileSystem;
    IMessageBox& m_messageBox;
    const PickMode m_mode;
    const FilePickRequest m_request;
    QString m_folder;
    QString m_shownName;
    std::optional<QString> m_picked;

    PickerRowModel* m_rows = nullptr;
    QLineEdit* m_pathBox = nullptr;
    QPushButton* m_upButton = nullptr;
    QListView* m_list = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QComboBox* m_filterBox = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
