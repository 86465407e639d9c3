// SPDX-License-Identifier: GPL-3.0-or-later
#include "HardDevice.h"

#include "RunNames.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <random>

using namespace RunNames;

namespace {

QByteArray RandomBytes(std::mt19937& random)
{
    QByteArray bytes(std::uniform_int_distribution<int>(0, 300)(random), '\0');
    for (char& byte : bytes)
        byte = char(std::uniform_int_distribution<int>(0, 255)(random));
    return bytes;
}

bool WriteHost(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// The device: the hard names in the work folder, each there or not as the seed says.
bool BuildHardDevice(unsigned seed, const QString& root, const QString& outside)
{
    std::mt19937 random(seed ^ 0x5eedu);
    const QString work = root + '/' + QString::fromUtf8(kWorkHost);
    bool made = QDir().mkpath(work + "/sub") && QDir().mkpath(outside + "/d") &&
                WriteHost(outside + "/o.txt", RandomBytes(random)) &&
                WriteHost(outside + "/d/x.txt", RandomBytes(random)) &&
                WriteHost(work + "/sub/a.txt", RandomBytes(random)) &&
                WriteHost(work + "/sub/inner.txt", RandomBytes(random));
    for (const QString& name : HardNames()) {
        if (name == "sub" || !Chance(random, 80))
            continue;
        const QByteArray host = QFile::encodeName(work + '/' + name);
        if (name == "tofile.txt")
            made = made && ::symlink("a.txt", host.constData()) == 0;
        else if (name == "todir")
            made = made && ::symlink("sub", host.constData()) == 0;
        else if (name == "outfile.txt")
            made = made && ::symlink(QFile::encodeName(outside + "/o.txt").constData(), host.constData()) == 0;
        else if (name == "outdir")
            made = made && ::symlink(QFile::encodeName(outside + "/d").constData(), host.constData()) == 0;
        else if (name == "note.lnk")
            made = made && WriteHost(work + '/' + name, "41#\"\\My Documents\\My Music\\note.txt\"");
        else
            made = made && WriteHost(work + '/' + name, RandomBytes(random));
        if (name == "ro.txt")
            made = made && ::chmod(host.constData(), 0444) == 0;
    }
    return made;
}
