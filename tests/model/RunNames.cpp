// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunNames.h"

#include "platform/NoCase.h"

#include <QByteArrayView>

#include <algorithm>

namespace RunNames {

// Names chosen to be hard: case twins, blanks at either end, dots at either end, the longest
// name a folder takes, a name that is another's shortcut name, a read-only file, links.
QStringList HardNames()
{
    // The name of 251 letters and ".txt" is exactly 255 bytes long.
    return {QStringLiteral("a.txt"),      QStringLiteral("A.TXT"),     QStringLiteral(" lead.txt"),
            QStringLiteral("trail.txt "), QStringLiteral(".dot"),      QStringLiteral("end."),
            QString(251, u'n') + ".txt",  QStringLiteral("note.txt"),  QStringLiteral("note.lnk"),
            QStringLiteral("ro.txt"),     QStringLiteral("tofile.txt"), QStringLiteral("outfile.txt"),
            QStringLiteral("todir"),      QStringLiteral("outdir"),    QStringLiteral("sub")};
}

QString LongName()
{
    // 125 characters of two bytes and five of one make 255 bytes but only 130 characters, so a
    // limit counted in characters would be wrong here. The upper-case twin and the shortcut name
    // are 255 bytes long too.
    return QString(125, QChar(0xe9)) + QStringLiteral("a.txt");
}

// The file "bad\uFFFD.txt" is how a person spells the host name bad\xff.txt, and must never
// reach it.
QStringList HarderFiles()
{
    return {LongName(),
            QStringLiteral("bad\uFFFD.txt"),
            QStringLiteral("rodir\\in.txt"),
            QStringLiteral("hard.txt"),
            QStringLiteral("hard2.txt"),
            QStringLiteral("sub\\hardin.txt"),
            QStringLiteral("tolink.txt"),
            QStringLiteral("sub\\up.txt"),
            QStringLiteral("sub\\deep\\outrel.txt"),
            QStringLiteral("sub\\deep\\deeper\\leaf.txt"),
            QStringLiteral("tree\\ro.txt"),
            QStringLiteral("tree\\t1\\t2\\t3\\leaf.txt")};
}

QStringList HarderFolders()
{
    return {QStringLiteral("rodir"), QStringLiteral("sub\\deep"), QStringLiteral("sub\\deep\\deeper"),
            QStringLiteral("tree"), QStringLiteral("tree\\t1"), QStringLiteral("tree\\t1\\tosub")};
}

QStringList RowNames()
{
    return HardNames() + QStringList{"new0.txt", "new.txt", "a.lnk", "tofile.lnk", LongName(), LongName().toUpper(),
                                     ShortcutName(LongName()), QStringLiteral("bad\uFFFD.txt"), "rodir", "hard.txt",
                                     "hard2.txt", "hard.lnk", "tolink.txt", "tolink.lnk", "tree", "end.lnk", "new"};
}

QString Stem(const QString& name)
{
    // A dot in front does not start an extension: ".dot" stays whole, while "end." becomes "end".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

QString BaseName(const QString& devicePath)
{
    return devicePath.mid(devicePath.lastIndexOf(u'\\') + 1);
}

QString FolderOf(const QString& devicePath)
{
    return devicePath.left(devicePath.lastIndexOf(u'\\') + 1);
}

QString ShortcutName(const QString& name)
{
    // Unlike Stem, this cuts at a leading dot as well: ".dot" gives ".lnk", not ".dot.lnk".
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".lnk");
}

QString Shown(const QByteArray& host)
{
    QString shown;
    for (qsizetype at = 0; at < host.size();) {
        // The character that starts here, at most four bytes long, else a byte of its own.
        qsizetype length = std::min<qsizetype>(4, host.size() - at);
        // Shortens the piece until it is valid, and it may hold several characters: of "abc"
        // followed by a two-byte character, four bytes end in the middle of that character, so the
        // first three are taken. Both branches below move on by at least one byte, so the loop
        // ends.
        while (length > 0 && !QByteArrayView(host).sliced(at, length).isValidUtf8())
            --length;
        if (length > 0) {
            shown += QString::fromUtf8(host.sliced(at, length));
            at += length;
        } else {
            // The cast matters where char is signed: the byte 0xff would otherwise be -1 and not
            // fit two digits.
            shown += QStringLiteral("\\x%1").arg(uchar(host.at(at)), 2, 16, QLatin1Char('0'));
            ++at;
        }
    }
    return shown;
}

bool IsTemporary(const QByteArray& path)
{
    // Only the last part of the path counts; an ordinary name inside a folder with this prefix is
    // not temporary.
    return path.mid(path.lastIndexOf('/') + 1).startsWith(".korvel-");
}

bool IsUtf8(const QByteArray& name)
{
    return QByteArrayView(name).isValidUtf8();
}

bool EqualBlindToCase(const QByteArray& a, const QByteArray& b)
{
    // Decoding turns an invalid byte into U+FFFD, so without the two checks bad\xff.txt would
    // equal the file really named with that character.
    return a == b || (IsUtf8(a) && IsUtf8(b) && NoCase::Equal(QString::fromUtf8(a), QString::fromUtf8(b)));
}

bool Under(const QByteArray& path, const QByteArray& top)
{
    // The slash keeps "a/bc" from counting as beneath "a/b".
    return path == top || path.startsWith(top + '/');
}

QByteArray NameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray ParentOf(const QByteArray& path)
{
    // A path without a slash has the empty path as its parent, which is where walks up the tree,
    // as in KeptFromRival, stop.
    return path.left(qMax(path.lastIndexOf('/'), qsizetype(0)));
}

QByteArray HostRelative(QString devicePath)
{
    while (devicePath.endsWith(u'\\'))
        devicePath.chop(1);
    devicePath.replace(u'\\', u'/');
    // Expects the leading backslash of a device path and drops the first character unseen: "\My
    // Documents\" becomes "My Documents", and a path without that backslash would lose a letter.
    return devicePath.mid(1).toUtf8();
}

QList<std::optional<QString>> Picks()
{
    // Any draws by position, so adding or moving an entry changes what the same random numbers
    // pick. Repeats are kept and raise the odds: A.TXT in the work folder comes in three times, as
    // the twin of a.txt, as itself and as its own upper case.
    QList<std::optional<QString>> picks{std::nullopt, kWork, kWork + "\\sub", kOther};
    for (const QString& name : HardNames()) {
        picks += {kWork + '\\' + name, kWork + "\\sub\\" + name, kOther + '\\' + name,
                  kWork + '\\' + name.toUpper(), kWork + '\\' + Stem(name) + ".lnk",
                  kWork + "\\todir\\" + name};
    }
    for (int n = 0; n < 3; ++n)
        picks += {kWork + QStringLiteral("\\new%1.txt").arg(n), kOther + QStringLiteral("\\new%1").arg(n)};
    // Each harder file itself, its folder, its shortcut and its case twin.
    for (const QString& file : HarderFiles()) {
        const QString path = kWork + '\\' + file;
        picks += {path, FolderOf(path).chopped(1), FolderOf(path) + ShortcutName(BaseName(path)),
                  FolderOf(path) + BaseName(path).toUpper()};
    }
    for (const QString& folder : HarderFolders())
        picks += {kWork + '\\' + folder, kWork + '\\' + folder + "\\new0.txt"};
    picks += {kOther + "\\pic.jpg", kOther + "\\PIC.JPG", kOther + "\\pic.lnk", kOther + "\\deep\\a.txt"};
    return picks;
}

QList<std::optional<QString>> Names()
{
    // The missing name and the empty one are separate cases: no answer at all, and an answer with
    // nothing in it.
    QList<std::optional<QString>> names{std::nullopt, QString(), QStringLiteral("new.txt"),
                                        QStringLiteral("NEW.TXT")};
    // The added blank makes the name of 255 bytes one byte too long for a folder.
    for (const QString& name : HardNames())
        names += {name, name.toUpper(), name + ' ', Stem(name) + ".lnk", Stem(name)};
    for (const QString& path : HarderFiles() + HarderFolders()) {
        // Only the last part is used, so files in different folders may give the same name, as the
        // two leaf.txt do.
        const QString name = BaseName(path);
        names += {name, name.toUpper(), name + ' ', ShortcutName(name), Stem(name)};
    }
    return names;
}

}  // namespace RunNames
