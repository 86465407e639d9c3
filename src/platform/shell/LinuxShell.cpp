// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/LinuxShell.h"

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/ShortcutTargetText.h"
#include "platform/IFileSystem.h"
#include "platform/IMessageBox.h"
#include "platform/NoCase.h"
#include "platform/devicefs/UniqueFd.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A shortcut to a shortcut is followed, but not around a loop.
constexpr int kMaxShortcutsFollowed = 8;

const QString kFileUrlPrefix = QStringLiteral("file://");

QString NameOf(const QString& devicePath)
{
    QString path = devicePath;
    while (path.endsWith(u'\\') && path.size() > 1)
        path.chop(1);
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

Error NotFound(const QString& devicePath)
{
    return Error{ErrorKind::NotFound, QCoreApplication::translate("Shell", "\"%1\" cannot be found.").arg(NameOf(devicePath))};
}

bool IsShortcut(const QString& devicePath)
{
    return NoCase::Equal(devicePath.right(4), QStringLiteral(".lnk"));
}

// Only a program file starts on the device, so a name can never change what runs: a device
// file is a program when its name ends in ".exe" and the host can start it (an execute bit,
// and a binary or a script naming its interpreter). Execute bits alone do not make a program:
// every file of a FAT card carries them, and a document among them opens by association.
bool IsDeviceProgram(const QString& devicePath, const QString& hostPath)
{
    if (!NoCase::Equal(devicePath.right(4), QStringLiteral(".exe")))
        return false;
    constexpr QFile::Permissions kAnyExec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QFileInfo info(hostPath);
    if (!info.isFile() || !(info.permissions() & kAnyExec))
        return false;
    const UniqueFd file(::open(QFile::encodeName(hostPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.Valid())
        return false;
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    char head[4] = {};
    const ssize_t length = ::read(file.Get(), head, sizeof head);
    const bool script = length >= 2 && head[0] == '#' && head[1] == '!';
    const bool binary = length == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0;
    return script || binary;
}

// The program a name stands for: a path as it is, a bare name looked for on the PATH; empty
// when there is no such program.
QString FindProgram(const QString& program)
{
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? program : QString();
}

}  // namespace

LinuxShell::LinuxShell(std::shared_ptr<const DeviceRoot> root, IFileSystem& fileSystem, IMessageBox& messageBox,
                       QString opener)
    : m_root(std::move(root)), m_fileSystem(fileSystem), m_messageBox(messageBox), m_opener(std::move(opener))
{
}

Status LinuxShell::Execute(const ShellRequest& request)
{
    Status status = Run(request.file, request.parameters, 0);
    if (!status && request.flags != ShellFlags::NoErrorMessage)
        m_messageBox.Show(MessageRequest{QStringLiteral("Korvel"), status.error().message});
    return status;
}

Status LinuxShell::Run(const QString& file, const QString& parameters, int shortcutsFollowed)
{
    if (NoCase::Equal(file, DevicePrograms::kFileExplorer))
        return OpenDevicePath(parameters.isEmpty() ? QStringLiteral("\\") : parameters);
    if (NoCase::Equal(file, DevicePrograms::kBrowser)) {
        const bool fileUrl = NoCase::Equal(parameters.left(kFileUrlPrefix.size()), kFileUrlPrefix);
        return OpenDevicePath(fileUrl ? parameters.mid(kFileUrlPrefix.size()) : parameters);
    }
    if (NoCase::Equal(file, DevicePrograms::kMediaPlayer) || NoCase::Equal(file, DevicePrograms::kWordProcessor))
        return OpenDevicePath(parameters);

    if (IsShortcut(file))
        return RunShortcut(file, parameters, shortcutsFollowed);
    const Expected<QString> hostPath = m_root->HostPath(file);
    if (!hostPath)
        return NotFound(file);
    if (IsDeviceProgram(file, hostPath.value()))
        return StartProgram(hostPath.value(), file, parameters);
    return OpenHostPath(hostPath.value(), file);
}

Status LinuxShell::OpenDevicePath(const QString& devicePath)
{
    if (devicePath.isEmpty())
        return NotFound(devicePath);
    const Expected<QString> hostPath = m_root->HostPath(devicePath);
    if (!hostPath)
        return NotFound(devicePath);
    return OpenHostPath(hostPath.value(), devicePath);
}

Status LinuxShell::OpenHostPath(const QString& hostPath, const QString& devicePath)
{
    // Which program the desktop associates with the item is the opener's to find out, after
    // the call has returned; what can be told here is whether there is an opener at all.
    const QString opener = FindProgram(m_opener);
    const QString cannotOpen = QCoreApplication::translate("Shell", "\"%1\" cannot be opened: the desktop's opener, %2, ")
                                   .arg(NameOf(devicePath), QFileInfo(m_opener).fileName());
    if (opener.isEmpty())
        return Error{ErrorKind::Unsupported, cannotOpen + QCoreApplication::translate("Shell", "is missing.")};
    if (!QProcess::startDetached(opener, {hostPath}))
        return Error{ErrorKind::Io, cannotOpen + QCoreApplication::translate("Shell", "cannot be started.")};
    return {};
}

Status LinuxShell::RunShortcut(const QString& shortcut, const QString& parameters, int shortcutsFollowed)
{
    if (shortcutsFollowed >= kMaxShortcutsFollowed)
        return NotFound(shortcut);
    const Expected<QString> text = m_fileSystem.ReadShortcutTarget(shortcut);
    if (!text)
        return NotFound(shortcut);
    const ShortcutTarget target = ParseShortcutTarget(text.value());
    if (target.path.isEmpty())
        return NotFound(shortcut);
    return Run(target.path, parameters.isEmpty() ? target.parameters : parameters, shortcutsFollowed + 1);
}

Status LinuxShell::StartProgram(const QString& hostPath, const QString& devicePath, const QString& parameters)
{
    QStringList arguments;
    if (!parameters.isEmpty())
        arguments.append(HostArgument(parameters));
    if (!QProcess::startDetached(hostPath, arguments))
        return Error{ErrorKind::Io, QCoreApplication::translate("Shell", "\"%1\" cannot be started.").arg(NameOf(devicePath))};
    return {};
}

QString LinuxShell::HostArgument(const QString& parameters) const
{
    // Only a device path that names an existing entry is turned into a host path; any other
    // text reaches the program as it is.
    if (!parameters.startsWith(u'\\'))
        return parameters;
    const Expected<QString> hostPath = m_root->HostPath(parameters);
    return hostPath ? hostPath.value() : parameters;
}
