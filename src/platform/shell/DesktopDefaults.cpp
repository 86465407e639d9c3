// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/DesktopDefaults.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QUrl>

namespace {

// Answers two questions about opening a file on the desktop: which installed application is
// preferred for a list of MIME types, and which argument vector starts it on a path.
// FindDefaultApplication derives the search folders from the XDG environment, parses the
// mimeapps.list files and caches in them, and resolves the ids they name to desktop files whose
// Exec line is split into words. ArgumentsForFile takes those words and fills in their field
// codes. Nothing is remembered between calls, so a changed list counts from the next search. A
// variable that is set but empty falls back like an unset one.
QString EnvironmentFolder(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// Empty parts are skipped and trailing slashes cut, so "/usr/share/:/opt" gives "/usr/share" and
// "/opt"; a lone "/" keeps its slash.
QStringList EnvironmentFolders(const char* name, const QString& fallback)
{
    QStringList folders = EnvironmentFolder(name, fallback).split(u':', Qt::SkipEmptyParts);
    for (QString& folder : folders)
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
    return folders;
}

QStringList ConfigFolders()
{
    return QStringList{EnvironmentFolder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"))} +
           EnvironmentFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

// The user's folder stands first, and FindDesktopFile stops at its first hit, so an entry there
// hides a system one of the same id.
QStringList ApplicationFolders()
{
    QStringList folders{EnvironmentFolder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"))};
    folders += EnvironmentFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (QString& folder : folders)
        folder += QStringLiteral("/applications");
    return folders;
}

// The mimeapps.list files, the most important first; each folder's desktop-specific list
// comes before its common one.
QStringList MimeAppsLists()
{
    // The names are lowered because they become part of a file name: "ubuntu:GNOME" looks for
    // ubuntu-mimeapps.list, then gnome-mimeapps.list, in each folder.
    QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts);
    QStringList lists;
    for (const QString& folder : ConfigFolders() + ApplicationFolders()) {
        for (const QString& desktop : desktops)
            lists.append(folder + u'/' + desktop + QStringLiteral("-mimeapps.list"));
        lists.append(folder + QStringLiteral("/mimeapps.list"));
    }
    return lists;
}

// The groups of a key file, each a map of its keys to their values. Localised keys, comments
// and blank lines are left out.
using KeyFile = QHash<QString, QHash<QString, QString>>;

KeyFile ReadKeyFile(const QString& path)
{
    KeyFile groups;
    QFile file(path);
    // A file that is absent or unreadable counts as an empty one, so callers can try every
    // candidate path without checking first.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Skips a line without "=" and one with nothing before it. Later "=" signs stay in the
        // value, as only the first one splits.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of duplicate keys wins, also when its group appears twice in the file.
        if (!key.contains(u'[') && !groups[group].contains(key))
            groups[group].insert(key, line.mid(equals + 1).trimmed());
    }
    return groups;
}

// A key file's string escapes: \s, \n, \t, \r and \\.
QString Unescaped(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar next = value[++i];
        text += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t')
                : next == u'r' ? QChar(u'\r') : next;
    }
    return text;
}

// An Exec line taken apart as the desktop entry rules say: blanks separate arguments, double
// quotes keep blanks, and inside them a backslash keeps the next character.
QStringList SplitExec(const QString& line)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < line.size())
                current += line[++i];
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u'"') {
            // The opening quote alone begins an argument, so "" yields an empty argument instead
            // of vanishing.
            quoted = inArgument = true;
        } else if (c.isSpace()) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // The last argument has no blank after it to end it. One whose closing quote is absent ends
    // here too, with the rest of the line in it.
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// Where an installed desktop file id lives: its name in an applications folder, where a dash
// may stand for a subfolder ("kde-foo.desktop" is kde/foo.desktop).
QString FindDesktopFile(const QString& id)
{
    // Every spelling of the id is tried in one folder before the next folder, so folder order
    // outranks spelling.
    for (const QString& folder : ApplicationFolders()) {
        QString relative = id;
        for (;;) {
            const QString path = folder + u'/' + relative;
            if (QFile::exists(path))
                return path;
            const qsizetype dash = relative.indexOf(u'-');
            if (dash < 0)
                break;
            // Dashes turn into slashes from the left and stay turned: "a-b-c.desktop" is tried as
            // such, then as a/b-c.desktop, then as a/b/c.desktop. Each round uses up a dash, which
            // ends the loop.
            relative[dash] = u'/';
        }
    }
    return {};
}

std::optional<DesktopApplication> InstalledApplication(const QString& id)
{
    if (!id.endsWith(QStringLiteral(".desktop")))
        return std::nullopt;
    const QString path = FindDesktopFile(id);
    if (path.isEmpty())
        return std::nullopt;
    const QHash<QString, QString> entry = ReadKeyFile(path).value(QStringLiteral("Desktop Entry"));
    // A hidden entry ends the search for its id here; a system entry of the same id further down
    // is not consulted. That is how a user's file can switch an application off.
    if (entry.value(QStringLiteral("Type")) != QStringLiteral("Application") ||
        entry.value(QStringLiteral("Hidden")) == QStringLiteral("true"))
        return std::nullopt;
    // Key file escapes are undone before the quoting is read, as they belong to the outer layer of
    // the text.
    const QStringList exec = SplitExec(Unescaped(entry.value(QStringLiteral("Exec"))));
    if (exec.isEmpty())
        return std::nullopt;
    return DesktopApplication{id, exec};
}

std::optional<DesktopApplication> FirstInstalled(const QString& ids)
{
    // An id that leads to no usable application is passed over, so "gone.desktop;vlc.desktop"
    // still gives the second.
    for (const QString& id : ids.split(u';', Qt::SkipEmptyParts))
        if (auto application = InstalledApplication(id.trimmed()))
            return application;
    return std::nullopt;
}

}  // namespace

std::optional<DesktopApplication> FindDefaultApplication(const QStringList& mimeTypes)
{
    QList<KeyFile> lists;
    for (const QString& path : MimeAppsLists())
        lists.append(ReadKeyFile(path));
    // Types are the outer loop: a system default for the first type beats the user's default for
    // the second. Associations are looked at only after no type had a default.
    for (const QString& type : mimeTypes)
        for (const KeyFile& list : lists)
            if (auto application = FirstInstalled(list.value(QStringLiteral("Default Applications")).value(type)))
                return application;

    QList<KeyFile> caches;
    for (const QString& folder : ApplicationFolders())
        caches.append(ReadKeyFile(folder + QStringLiteral("/mimeinfo.cache")));
    for (const QString& type : mimeTypes) {
        for (const KeyFile& list : lists)
            if (auto application = FirstInstalled(list.value(QStringLiteral("Added Associations")).value(type)))
                return application;
        for (const KeyFile& cache : caches)
            if (auto application = FirstInstalled(cache.value(QStringLiteral("MIME Cache")).value(type)))
                return application;
    }
    return std::nullopt;
}

QStringList ArgumentsForFile(const DesktopApplication& application, const QString& hostPath)
{
    const QString url = QString::fromUtf8(QUrl::fromLocalFile(hostPath).toEncoded());
    QStringList arguments;
    bool fileGiven = false;
    for (const QString& word : application.exec) {
        if (word == u"%f" || word == u"%F" || word == u"%u" || word == u"%U") {
            arguments.append(word == u"%f" || word == u"%F" ? hostPath : url);
            fileGiven = true;
            continue;
        }
        // Other field codes (the icon, the name, the entry's own path and the deprecated
        // ones) give nothing here; "%%" is a percent sign.
        QString expanded;
        // Codes inside a longer word are expanded in place: "--open=%f" becomes "--open=/tmp/a".
        // The inserted path is not scanned again, so a "%" in a file name survives.
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] != u'%' || i + 1 == word.size()) {
                expanded += word[i];
                continue;
            }
            const QChar code = word[++i];
            if (code == u'%') {
                expanded += u'%';
            } else if (code == u'f' || code == u'F' || code == u'u' || code == u'U') {
                expanded += code == u'f' || code == u'F' ? hostPath : url;
                fileGiven = true;
            }
        }
        // A word such as "%i" that expands to nothing is dropped, while an argument written as ""
        // in the Exec line is kept.
        if (!expanded.isEmpty() || !word.startsWith(u'%'))
            arguments.append(expanded);
    }
    if (!fileGiven)
        arguments.append(hostPath);
    return arguments;
}
