// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunNames.h"

namespace RunNames {

// Names chosen to be hard: case twins, blanks at either end, dots at either end, the longest
// name a folder takes, a name that is another's shortcut name, a read-only file, links.
QStringList HardNames()
{
    return {QStringLiteral("a.txt"),      QStringLiteral("A.TXT"),     QStringLiteral(" lead.txt"),
            QStringLiteral("trail.txt "), QStringLiteral(".dot"),      QStringLiteral("end."),
            QString(251, u'n') + ".txt",  QStringLiteral("note.txt"),  QStringLiteral("note.lnk"),
            QStringLiteral("ro.txt"),     QStringLiteral("tofile.txt"), QStringLiteral("outfile.txt"),
            QStringLiteral("todir"),      QStringLiteral("outdir"),    QStringLiteral("sub")};
}

QString Stem(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

QString BaseName(const QString& devicePath)
{
    return devicePath.mid(devicePath.lastIndexOf(u'\\') + 1);
}

QByteArray HostRelative(QString devicePath)
{
    while (devicePath.endsWith(u'\\'))
        devicePath.chop(1);
    devicePath.replace(u'\\', u'/');
    return devicePath.mid(1).toUtf8();
}

QList<std::optional<QString>> Picks()
{
    QList<std::optional<QString>> picks{std::nullopt, kWork, kWork + "\\sub", kOther};
    for (const QString& name : HardNames()) {
        picks += {kWork + '\\' + name, kWork + "\\sub\\" + name, kOther + '\\' + name,
                  kWork + '\\' + name.toUpper(), kWork + '\\' + Stem(name) + ".lnk",
                  kWork + "\\todir\\" + name};
    }
    for (int n = 0; n < 3; ++n)
        picks += {kWork + QStringLiteral("\\new%1.txt").arg(n), kOther + QStringLiteral("\\new%1").arg(n)};
    return picks;
}

QList<std::optional<QString>> Names()
{
    QList<std::optional<QString>> names{std::nullopt, QString(), QStringLiteral("new.txt"),
                                        QStringLiteral("NEW.TXT")};
    for (const QString& name : HardNames())
        names += {name, name.toUpper(), name + ' ', Stem(name) + ".lnk", Stem(name)};
    return names;
}

}  // namespace RunNames
