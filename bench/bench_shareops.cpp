// SPDX-License-Identifier: GPL-3.0-or-later
// Times Korvel's file operations on a network share against the shell's tools in one run on
// the same files, and prints each pair with its ratio (medians; the two sides take turns):
//   a move within the share                     against mv
//   a copy of COPY_MIB MiB from a local folder onto the share   against cp
// What is timed is the device file system's operation, as a paste runs it on the file; the
// window's listing afterwards is left out. Run inside share_mount (bench/share_ops_bench.sh):
// the device root is the share's own folder, which holds the mount point beside a local one.
//
//   bench_shareops [--runs=N] [--copy-mib=N]

#include "BenchFiles.h"
#include "BenchTiming.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

struct Options {
    int runs = 5;
    qint64 copyMiB = 100;
};

Options ParseOptions(const QStringList& arguments)
{
    Options options;
    for (const QString& argument : arguments.mid(1)) {
        const QString value = argument.section(u'=', 1);
        if (argument.startsWith(u"--runs="))
            options.runs = std::max(1, value.toInt());
        else if (argument.startsWith(u"--copy-mib="))
            options.copyMiB = std::max(1, value.toInt());
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());
    const QString share = qEnvironmentVariable("SHARE");
    const QFileInfo mount(share);
    if (share.isEmpty() || !mount.isDir()) {
        std::fprintf(stderr, "run inside share_mount, which sets SHARE\n");
        return 2;
    }
    const QString host = mount.absolutePath();
    const QString shareName = mount.fileName();
    const QString local = host + QStringLiteral("/local");
    if (!QDir(share).mkpath("Src") || !QDir(share).mkpath("Dst") || !QDir().mkpath(local))
        return 1;
    auto root = DeviceRoot::Open(host);
    if (!root)
        return 1;
    LinuxFileSystem fs(root.value());
    const QString device = u'\\' + shareName + u'\\';
    bool ok = true;

    const QString source = share + "/Src/small.bin";
    const QString moved = share + "/Dst/small.bin";
    ok = MakeBigFile(source, 1);
    CopyRequest move;
    move.purpose = CopyPurpose::Move;
    const Pair within = TimeInTurns(
        options.runs, [&] { return QFile::exists(source) || QFile::rename(moved, source); },
        [&] { return bool(fs.CopyFile(device + "Src\\small.bin", device + "Dst\\small.bin", move)); },
        [&] { return RunQuietly("mv", {source, moved}); }, ok);
    if (!ok) {
        std::fprintf(stderr, "a move within the share failed\n");
        return 1;
    }
    PrintPair("move within the share", "mv", within);

    const QString big = local + "/big.bin";
    const QString copied = share + "/Dst/big.bin";
    const QString peerCopy = share + "/Dst/peer.bin";
    ok = MakeBigFile(big, options.copyMiB);
    const Pair onto = TimeInTurns(
        options.runs,
        [&] { return (!QFile::exists(copied) || QFile::remove(copied)) && (!QFile::exists(peerCopy) || QFile::remove(peerCopy)); },
        [&] { return bool(fs.CopyFile("\\local\\big.bin", device + "Dst\\big.bin", CopyRequest{})); },
        [&] { return RunQuietly("cp", {big, peerCopy}); }, ok);
    if (!ok) {
        std::fprintf(stderr, "a copy onto the share failed\n");
        return 1;
    }
    PrintPair("copy " + QByteArray::number(options.copyMiB) + " MiB onto the share", "cp", onto);
    return 0;
}
