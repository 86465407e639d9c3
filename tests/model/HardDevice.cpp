// SPDX-License-Identifier: GPL-3.0-or-later
#include "HardDevice.h"

#include "RunNames.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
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

// For host names that are not UTF-8, which no QString holds.
bool WriteRaw(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// The harder entries, from a stream of their own so that a seed still makes the entries it
// made before these came: names that are not UTF-8, a name of 255 bytes, a read-only folder,
// hard links, links to links and out of the root from deeper down, a deeper tree, shortcut
// names already taken, and files in the other folder.
bool BuildHarderEntries(unsigned seed, const QString& root, const QString& outside)
{
    std::mt19937 random(seed ^ 0xdee9c0deu);
    const QString work = root + '/' + QString::fromUtf8(kWorkHost);
    const QByteArray host = QFile::encodeName(work);
    const auto link = [&](const QByteArray& target, const char* name) {
        return ::symlink(target.constData(), (host + '/' + name).constData()) == 0;
    };
    bool made = QDir().mkpath(work + "/sub/deep/deeper") &&
                WriteHost(work + "/sub/deep/deeper/leaf.txt", RandomBytes(random));
    if (Chance(random, 70))
        made = made && WriteRaw(host + "/bad\xff.txt", RandomBytes(random));
    if (Chance(random, 50))
        made = made && WriteRaw(host + "/sub/deep/bad\xfe\xfd", RandomBytes(random));
    if (Chance(random, 80))
        made = made && WriteHost(work + '/' + LongName(), RandomBytes(random));
    if (Chance(random, 80)) {
        made = made && QDir().mkpath(work + "/rodir") && WriteHost(work + "/rodir/in.txt", RandomBytes(random)) &&
               ::chmod((host + "/rodir").constData(), 0555) == 0;
    }
    if (Chance(random, 80)) {
        made = made && WriteHost(work + "/hard.txt", RandomBytes(random)) &&
               ::link((host + "/hard.txt").constData(), (host + "/sub/hardin.txt").constData()) == 0;
        if (Chance(random, 50))
            made = made && ::link((host + "/hard.txt").constData(), (host + "/hard2.txt").constData()) == 0;
    }
    if (Chance(random, 80))
        made = made && link("tofile.txt", "tolink.txt");
    if (Chance(random, 80))
        made = made && link("../a.txt", "sub/up.txt");
    if (Chance(random, 80))
        made = made && link(QFile::encodeName(QDir(work + "/sub/deep").relativeFilePath(outside + "/o.txt")),
                            "sub/deep/outrel.txt");
    if (Chance(random, 80)) {
        made = made && QDir().mkpath(work + "/tree/t1/t2/t3") &&
               WriteHost(work + "/tree/t1/t2/t3/leaf.txt", RandomBytes(random)) &&
               WriteHost(work + "/tree/ro.txt", RandomBytes(random)) &&
               ::chmod((host + "/tree/ro.txt").constData(), 0444) == 0 && link("../../sub", "tree/t1/tosub");
        if (Chance(random, 50))
            made = made && WriteRaw(host + "/tree/t1/bad\xff", RandomBytes(random));
    }
    // Shortcut names already taken: by a shortcut, a read-only file and a folder.
    if (Chance(random, 60))
        made = made && WriteHost(work + "/a.lnk", "30#\"\\My Documents\\My Music\\a.txt\"");
    if (Chance(random, 60))
        made = made && WriteHost(work + "/hard.lnk", RandomBytes(random)) && ::chmod((host + "/hard.lnk").constData(), 0444) == 0;
    if (Chance(random, 40))
        made = made && QDir().mkpath(work + "/end.lnk");
    const QString other = root + "/My Documents/My Pictures";
    for (const QString& name : HardNames() + QStringList{"pic.jpg", LongName()}) {
        if (name != "sub" && Chance(random, 25))
            made = made && WriteHost(other + '/' + name, RandomBytes(random));
    }
    if (Chance(random, 50))
        made = made && QDir().mkpath(other + "/deep") && WriteHost(other + "/deep/a.txt", RandomBytes(random));
    return made;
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
    return made && BuildHarderEntries(seed, root, outside);
}
