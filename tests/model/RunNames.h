// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <random>

// The names the random runs work with: the folders, the hard names of the device, and what
// the person may pick or type. Device paths are as the program writes them.
namespace RunNames {

inline const QString kWork = QStringLiteral("\\My Documents\\My Music");
inline const QString kOther = QStringLiteral("\\My Documents\\My Pictures");
inline const QByteArray kWorkHost = "My Documents/My Music";

QStringList HardNames();
// A name of 255 bytes in UTF-8, nearly all of them two-byte characters.
QString LongName();
// What the harder entries of the device add, as device paths below the work folder: files
// deeper down, behind links and hard links, in a read-only folder, and folders.
QStringList HarderFiles();
QStringList HarderFolders();
// Names listed in the work folder, or made there, that the steps select by.
QStringList RowNames();
QList<std::optional<QString>> Picks();
QList<std::optional<QString>> Names();

QString Stem(const QString& name);
QString BaseName(const QString& devicePath);
QString FolderOf(const QString& devicePath);  // ends in a backslash
// The name a shortcut to a file of that name gets.
QString ShortcutName(const QString& name);
// "/"-separated, relative to the device root.
QByteArray HostRelative(QString devicePath);
// Host bytes for a message: UTF-8 as it reads, any other byte as \xNN.
QString Shown(const QByteArray& host);
// Whether a host path is a copy's or a shortcut's temporary file, which has no real name.
bool IsTemporary(const QByteArray& path);

// Host paths, "/"-separated.
bool IsUtf8(const QByteArray& name);
// As the device compares names; bytes that are not UTF-8 equal only themselves, since a
// person's spelling of them is another name.
bool EqualBlindToCase(const QByteArray& a, const QByteArray& b);
// The entry itself or anything beneath it.
bool Under(const QByteArray& path, const QByteArray& top);
QByteArray NameOf(const QByteArray& path);
QByteArray ParentOf(const QByteArray& path);

template <typename T>
const T& Any(std::mt19937& random, const QList<T>& from)
{
    return from.at(std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random));
}

inline bool Chance(std::mt19937& random, int percent)
{
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
}

}  // namespace RunNames
