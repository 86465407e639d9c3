// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FailureReason.h"

#include "platform/NameRules.h"

#include <QCoreApplication>
#include <QStringList>

#include <string_view>

namespace {

// The refused characters apart, so that none is taken for punctuation of the sentence.
QString RefusedCharacters()
{
    QStringList shown;
    for (const char16_t unit : kRefusedNameCharacters)
        shown.append(QString(QChar(unit)));
    return shown.join(QLatin1Char(' '));
}

bool BreaksNameRules(const QString& name)
{
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || kRefusedNameCharacters.find(c.unicode()) != std::u16string_view::npos)
            return true;
    }
    return false;
}

}  // namespace

QString FailureReason(const Error& error)
{
    switch (error.kind) {
    case ErrorKind::NotFound:
        return QCoreApplication::translate("Reason", "The file or folder cannot be found.");
    case ErrorKind::AlreadyExists:
        return QCoreApplication::translate("Reason", "A file or folder of that name already exists.");
    case ErrorKind::ReadOnly:
        return QCoreApplication::translate(
            "Reason", "Access is denied, or the file, its folder or the medium is read-only.");
    case ErrorKind::BadName:
        return QCoreApplication::translate(
            "Reason", "The name is too long, or holds a character that a name may not hold: %1")
            .arg(RefusedCharacters());
    case ErrorKind::Ambiguous:
        return QCoreApplication::translate(
            "Reason", "Two files or folders have this name, in different letter cases.");
    case ErrorKind::SameFile:
        return QCoreApplication::translate("Reason", "The source and the destination are the same file.");
    case ErrorKind::Changed:
        return QCoreApplication::translate("Reason", "Another program changed the file meanwhile.");
    case ErrorKind::Kept:
        return error.message;  // says where the other program's file is kept
    case ErrorKind::NotEmpty:
        return QCoreApplication::translate("Reason", "The folder is not empty.");
    case ErrorKind::NotAFile:
        return QCoreApplication::translate("Reason", "A folder or a special file stands where a file is needed.");
    case ErrorKind::NotAFolder:
        return QCoreApplication::translate("Reason", "A file stands where a folder is needed.");
    case ErrorKind::NoSpace:
        return QCoreApplication::translate("Reason", "The medium is full.");
    case ErrorKind::Unsupported:
        return QCoreApplication::translate("Reason", "The medium cannot do this.");
    case ErrorKind::Cancelled:
        return QCoreApplication::translate("Reason", "It was cancelled.");
    case ErrorKind::NotOnMedium:
        return QCoreApplication::translate(
            "Reason", "The change is made, but the medium did not confirm that it keeps it.");
    case ErrorKind::Io:
        break;
    }
    return QCoreApplication::translate(
            "Reason", "The medium could not be read or written; it may have been removed or disconnected.");
}

QString NameFailureReason(const QString& newName, const Error& error)
{
    return FailureReason(BreaksNameRules(newName) ? Error{ErrorKind::BadName, error.message} : error);
}
