// SPDX-License-Identifier: GPL-3.0-or-later
// Times the device file system's searches and overwrite copy against find and cp, in one run
// on the same files, and prints each pair with its ratio (medians of several runs).
//
//   bench_devicefs [--dir=PARENT] [--runs=N] [--entries=N] [--copy-mib=N]

#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/LinuxFileSystem.h"

#include "BenchFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Options {
    QString parent = QDir::tempPath();
    int runs = 7;
    int entries = 100000;
    qint64 copyMiB = 1024;
};

Options ParseOptions(const QStringList& arguments)
{
    Options options;
    for (const QString& argument : arguments.mid(1)) {
        const QString value = argument.section(u'=', 1);
        if (argument.startsWith(u"--dir="))
            options.parent = value;
        else if (argument.startsWith(u"--runs="))
            options.runs = std::max(1, value.toInt());
        else if (argument.startsWith(u"--entries="))
            options.entries = std::max(1, value.toInt());
        else if (argument.startsWith(u"--copy-mib="))
            options.copyMiB = std::max(1, value.toInt());
    }
    return options;
}

double MedianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int CountMatches(IFileSystem& fs, const QString& pattern)
{
    auto search = fs.FindFirst(pattern, SearchHint::Any);
    if (!search)
        return 0;
    int count = 0;
    do
        ++count;
    while (search.value()->Next());
    return count;
}

bool MakeEntries(const QString& folder, int entries)
{
    const QByteArray base = QFile::encodeName(folder) + '/';
    for (int i = 0; i < entries; ++i) {
        const QByteArray name = base + "photo" + QByteArray::number(i) + (i % 10 == 0 ? ".JPG" : ".txt");
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

void PrintPair(const char* what, const char* peer, double ours, double theirs)
{
    std::printf("%-22s korvel %9.1f ms   %-14s %9.1f ms   ratio %.2f\n", what, ours, peer, theirs, ours / theirs);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());
    QTemporaryDir work(options.parent + QStringLiteral("/korvel-bench-XXXXXX"));
    if (!work.isValid() || !QDir(work.path()).mkpath(QStringLiteral("Many"))
        || !MakeEntries(work.path() + QStringLiteral("/Many"), options.entries)) {
        std::fprintf(stderr, "cannot make %d entries under %s\n", options.entries, qPrintable(options.parent));
        return 1;
    }
    auto root = DeviceRoot::Open(work.path());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(root.error().message));
        return 1;
    }
    LinuxFileSystem fs(root.value());
    const QString many = work.path() + QStringLiteral("/Many");
    std::printf("%d entries, %d runs each, medians; folder under %s\n", options.entries, options.runs,
                qPrintable(options.parent));

    int found = 0;
    const double allOurs = MedianMs(options.runs, [&] { found = CountMatches(fs, QStringLiteral("\\Many\\*.*")); });
    const double allFind = MedianMs(options.runs, [&] { RunQuietly("find", {many, "-maxdepth", "1"}); });
    PrintPair("search *.*", "find", allOurs, allFind);
    int jpegs = 0;
    const double jpgOurs = MedianMs(options.runs, [&] { jpegs = CountMatches(fs, QStringLiteral("\\Many\\*.jpg")); });
    const double jpgFind
        = MedianMs(options.runs, [&] { RunQuietly("find", {many, "-maxdepth", "1", "-iname", "*.jpg"}); });
    PrintPair("search *.jpg", "find -iname", jpgOurs, jpgFind);
    if (found != options.entries || jpegs != (options.entries + 9) / 10) {
        std::fprintf(stderr, "searches found %d and %d entries\n", found, jpegs);
        return 1;
    }

    const QString source = work.path() + QStringLiteral("/big.bin");
    const QString destination = work.path() + QStringLiteral("/copy.bin");
    if (!MakeBigFile(source, options.copyMiB) || !MakeBigFile(destination, 1)) {
        std::fprintf(stderr, "cannot make a %lld MiB file\n", options.copyMiB);
        return 1;
    }
    bool copied = true;
    const int copyRuns = std::min(options.runs, 5);
    const double copyOurs = MedianMs(copyRuns, [&] {
        copied = copied && fs.CopyFile(QStringLiteral("\\big.bin"), QStringLiteral("\\copy.bin"), IfExists::Replace).ok();
    });
    const double copyCp = MedianMs(copyRuns, [&] { copied = copied && RunQuietly("cp", {source, destination}); });
    const double copyCpSync = MedianMs(copyRuns, [&] {
        copied = copied && RunQuietly("cp", {source, destination}) && RunQuietly("sync", {destination});
    });
    if (!copied) {
        std::fprintf(stderr, "a copy failed\n");
        return 1;
    }
    const QByteArray label = "copy " + QByteArray::number(options.copyMiB) + " MiB (replace)";
    PrintPair(label.constData(), "cp", copyOurs, copyCp);
    PrintPair(label.constData(), "cp + sync", copyOurs, copyCpSync);
    return 0;
}
