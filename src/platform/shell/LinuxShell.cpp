// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/LinuxShell.h"

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/ShortcutTargetText.h"
#include "platform/DevicePathText.h"
#include "platform/IFileSystem.h"
#include "platform/IMessageBox.h"
#include "platform/NoCase.h"
#include "platform/shell/DesktopDefaults.h"
#include "platform/shell/DetachedStart.h"
#include "platform/shell/HandOvers.h"
#include "platform/shell/PinnedEntry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <cstring>
#include <optional>
#include <utility>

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
    return LastNameOf(path);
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
bool IsDeviceProgram(const QString& devicePath, const PinnedEntry& pinned)
{
    if (pinned.isFolder || !NoCase::Equal(devicePath.right(4), QStringLiteral(".exe")))
        return false;
    struct stat status {};
    if (::fstat(pinned.self.Get(), &status) != 0 || !S_ISREG(status.st_mode) || !(status.st_mode & 0111))
        return false;
    const UniqueFd file = OpenPinnedForReading(pinned);
    char head[4] = {};
    const ssize_t length = file.Valid() ? ::read(file.Get(), head, sizeof head) : -1;
    const bool script = length >= 2 && head[0] == '#' && head[1] == '!';
    const bool binary = length == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0;
    return script || binary;
}

// The host program a name stands for: a path as it is, a bare name looked for on the PATH;
// empty when there is no such program.
QString FindProgram(const QString& program)
{
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? program : QString();
}

// Starts a host program found by FindProgram, by its path; 0 or the errno value that
// stopped it.
int StartHostProgram(const QString& program, const QStringList& arguments)
{
    QByteArrayList hostArguments;
    for (const QString& argument : arguments)
        hostArguments.append(QFile::encodeName(argument));
    const QByteArray path = QFile::encodeName(QFileInfo(program).absoluteFilePath());
    return StartDetached(Executable{-1, path}, QFile::encodeName(QFileInfo(program).fileName()), hostArguments);
}

bool IsDesktopDefault(const QString& file)
{
    return NoCase::Equal(file, DevicePrograms::kBrowser) || NoCase::Equal(file, DevicePrograms::kMediaPlayer) ||
           NoCase::Equal(file, DevicePrograms::kWordProcessor);
}

}  // namespace

LinuxShell::LinuxShell(std::shared_ptr<const DeviceRoot> root, IFileSystem& fileSystem, IMessageBox& messageBox,
                       QString opener)
    : m_root(std::move(root)), m_fileSystem(fileSystem), m_messageBox(messageBox), m_opener(std::move(opener))
{
}

LinuxShell::~LinuxShell() = default;

Status LinuxShell::Execute(const ShellRequest& request)
{
    Status status = Run(request.file, request.parameters, 0);
    // That the desktop lacks a browser, player or word processor is said even where launch
    // failures stay silent: the person asked for that kind of program, and nothing else would
    // tell them why none opens.
    const bool noDefault = !status && status.error().kind == ErrorKind::Unsupported && IsDesktopDefault(request.file);
    if (!status && (request.flags != ShellFlags::NoErrorMessage || noDefault))
        m_messageBox.Show(MessageRequest{QStringLiteral("Korvel"), status.error().message});
    return status;
}

Status LinuxShell::Run(const QString& file, const QString& parameters, int shortcutsFollowed)
{
    if (NoCase::Equal(file, DevicePrograms::kFileExplorer))
        return OpenDevicePath(parameters.isEmpty() ? QStringLiteral("\\") : parameters);
    if (NoCase::Equal(file, DevicePrograms::kBrowser)) {
        const bool fileUrl = NoCase::Equal(parameters.left(kFileUrlPrefix.size()), kFileUrlPrefix);
        return OpenWithDefault(DefaultKind::WebBrowser, fileUrl ? parameters.mid(kFileUrlPrefix.size()) : parameters);
    }
    if (NoCase::Equal(file, DevicePrograms::kMediaPlayer))
        return OpenWithDefault(DefaultKind::MediaPlayer, parameters);
    if (NoCase::Equal(file, DevicePrograms::kWordProcessor))
        return OpenWithDefault(DefaultKind::WordProcessor, parameters);

    if (IsShortcut(file))
        return RunShortcut(file, parameters, shortcutsFollowed);
    Expected<PinnedEntry> pinned = PinDeviceEntry(*m_root, file);
    if (!pinned)
        return NotFound(file);
    if (IsDeviceProgram(file, pinned.value()))
        return StartProgram(std::move(pinned.value()), file, parameters);
    return OpenPinned(std::move(pinned.value()), file);
}

Status LinuxShell::OpenDevicePath(const QString& devicePath)
{
    Expected<PinnedEntry> pinned = PinDeviceEntry(*m_root, devicePath);
    if (!pinned)
        return NotFound(devicePath);
    return OpenPinned(std::move(pinned.value()), devicePath);
}

Status LinuxShell::OpenWithDefault(DefaultKind kind, const QString& devicePath)
{
    Expected<PinnedEntry> pinned = PinDeviceEntry(*m_root, devicePath);
    if (!pinned)
        return NotFound(devicePath);

    QStringList types;
    QString missing;
    switch (kind) {
    case DefaultKind::WebBrowser:
        types = {QStringLiteral("x-scheme-handler/http"), QStringLiteral("x-scheme-handler/https"),
                 QStringLiteral("text/html")};
        missing = QCoreApplication::translate("Shell", "\"%1\" cannot be opened: the desktop has no web browser.");
        break;
    case DefaultKind::MediaPlayer: {
        // The player of the item's own kind of sound or film, where the desktop has one.
        const QString own = QMimeDatabase().mimeTypeForFile(NameOf(devicePath), QMimeDatabase::MatchExtension).name();
        if (own.startsWith(QStringLiteral("audio/")) || own.startsWith(QStringLiteral("video/")))
            types.append(own);
        types += {QStringLiteral("video/mp4"), QStringLiteral("audio/mpeg")};
        missing = QCoreApplication::translate("Shell", "\"%1\" cannot be opened: the desktop has no media player.");
        break;
    }
    case DefaultKind::WordProcessor:
        types = {QStringLiteral("application/vnd.oasis.opendocument.text"),
                 QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
                 QStringLiteral("application/msword"), QStringLiteral("application/rtf")};
        missing = QCoreApplication::translate("Shell", "\"%1\" cannot be opened: the desktop has no word processor.");
        break;
    }
    const std::optional<DesktopApplication> application = FindDefaultApplication(types);
    const QString program = application ? FindProgram(application->exec.first()) : QString();
    if (program.isEmpty())
        return Error{ErrorKind::Unsupported, missing.arg(NameOf(devicePath))};
    QStringList arguments = ArgumentsForFile(*application, QFile::decodeName(HandOver(std::move(pinned.value()))));
    arguments.removeFirst();
    if (StartHostProgram(program, arguments) != 0)
        return Error{ErrorKind::Io, QCoreApplication::translate("Shell", "\"%1\" cannot be opened: %2 cannot be started.")
                                        .arg(NameOf(devicePath), application->id)};
    return {};
}

Status LinuxShell::OpenPinned(PinnedEntry pinned, const QString& devicePath)
{
    // Which program the desktop associates with the item is the opener's to find out, after
    // the call has returned; what can be told here is whether there is an opener at all.
    const QString opener = FindProgram(m_opener);
    const QString cannotOpen = QCoreApplication::translate("Shell", "\"%1\" cannot be opened: the desktop's opener, %2, ")
                                   .arg(NameOf(devicePath), QFileInfo(m_opener).fileName());
    if (opener.isEmpty())
        return Error{ErrorKind::Unsupported, cannotOpen + QCoreApplication::translate("Shell", "is missing.")};
    if (StartHostProgram(opener, {QFile::decodeName(HandOver(std::move(pinned)))}) != 0)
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

Status LinuxShell::StartProgram(PinnedEntry pinned, const QString& devicePath, const QString& parameters)
{
    QByteArrayList arguments;
    if (!parameters.isEmpty())
        arguments.append(HostArgument(parameters));
    if (StartDetached(Executable{pinned.self.Get(), {}}, pinned.name, arguments) != 0)
        return Error{ErrorKind::Io, QCoreApplication::translate("Shell", "\"%1\" cannot be started.").arg(NameOf(devicePath))};
    return {};
}

QByteArray LinuxShell::HostArgument(const QString& parameters)
{
    // Only a device path that names an existing file or folder is turned into a host path;
    // any other text reaches the program as it is.
    if (!parameters.startsWith(u'\\'))
        return QFile::encodeName(parameters);
    Expected<PinnedEntry> pinned = PinDeviceEntry(*m_root, parameters);
    return pinned ? HandOver(std::move(pinned.value())) : QFile::encodeName(parameters);
}

QByteArray LinuxShell::HandOver(PinnedEntry pinned)
{
    return m_handOvers.Add(std::move(pinned));
}
