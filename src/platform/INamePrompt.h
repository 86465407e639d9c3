// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

// The small dialogs that ask for a name.
enum class NameDialog { RenameFile, RenameFolder, NewFolder };

struct NameRequest {
    QPointer<QWidget> owner;
    NameDialog dialog = NameDialog::NewFolder;
    // The item's current name; empty for a new folder.
    QString oldName;
};

// Asks the person for a name. The answer is the text of the name box with white space removed
// at both ends after OK, or nothing after Cancel. Only the new-folder dialog refuses an empty
// name itself.
class INamePrompt {
public:
    virtual ~INamePrompt() = default;
    virtual std::optional<QString> AskName(const NameRequest& request) = 0;
};
