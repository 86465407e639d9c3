// SPDX-License-Identifier: GPL-3.0-or-later
// Times Korvel's moves and a sparse copy, each through Paste File in the main window, against
// the shell's tools in one run on the same files, and prints each pair with its ratio (medians;
// the two sides take turns):
//   a move of 1 GiB within one file system                 against mv + sync -f of the folder
//   a move of 40 MiB on a 64 MiB tmpfs with 24 MiB free    against mv
//   a move of 1 GiB from a tmpfs                           against cp + sync + rm
//   a copy of a 4 GiB sparse file with 64 MiB of data      against cp, and the room each takes
// The tmpfs moves need root to mount their tmpfs; without it they are left out.
//
//   bench_moves [--dir=PARENT] [--runs=N] [--copy-mib=N]

#include "BenchFiles.h"
#include "BenchTiming.h"
#include "app/RealPlatform.h"
#include "base/Globals.h"
#include "platform/IMessageBox.h"
#include "ui/controls/CFileListCtrl.h"
#include "ui/window/CMainDlg.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

struct Options {
    QString parent = QDir::tempPath();
    int runs = 5;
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
        else if (argument.startsWith(u"--copy-mib="))
            options.copyMiB = std::max(1, value.toInt());
    }
    return options;
}

class AnswersYes : public IMessageBox {
public:
    MessageAnswer Show(const MessageRequest&) override { return MessageAnswer::Yes; }
};

// A tmpfs of that many MiB on a folder for as long as this lives.
class Tmpfs {
public:
    Tmpfs(const QString& folder, qint64 mib) : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(mib) + "m";
        m_mounted = QDir().mkpath(folder)
                    && ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~Tmpfs()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool IsMounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

void SettleWindow()
{
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (g_listingBusy);
    QCoreApplication::processEvents();
}

// A file of length bytes whose only data is 1 MiB at the start of every `every` bytes.
bool MakeSparseFile(const QString& path, qint64 length, qint64 every)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(length))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 offset = 0; offset < length; offset += every) {
        // Never zeros: cp turns runs of them into holes of its own.
        std::fill(block.begin(), block.end(), char(1 + offset / every % 255));
        if (!file.seek(offset) || file.write(block) != block.size())
            return false;
    }
    return file.flush();
}

double AllocatedMiB(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return double(st.st_blocks) * 512 / (1 << 20);
}

bool Sync()
{
    ::sync();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());
    QTemporaryDir work(options.parent + QStringLiteral("/korvel-bench-XXXXXX"));
    const QString host = work.path();
    if (!work.isValid() || !QDir(host).mkpath("Src") || !QDir(host).mkpath("Dst")) {
        std::fprintf(stderr, "cannot make the bench's folders under %s\n", qPrintable(options.parent));
        return 1;
    }
    // Mounted before the device root opens, so that the root sees them.
    Tmpfs ram(host + "/Ram", options.copyMiB + 64);
    Tmpfs full(host + "/Full", 64);
    auto root = DeviceRoot::Open(host);
    if (!root)
        return 1;
    RealPlatform platform(root.value(), ScreenSize{480, 640}, QtThreading::LeftBehind::Detach);
    AnswersYes messageBox;
    const PlatformServices services = platform.Services(messageBox, platform.softKeyboard);
    CMainDlg window(services);
    window.show();
    SettleWindow();

    // Paste File of folder/name into `into`, cut or copied, as the person does it.
    const auto paste = [&](const QString& folder, const QString& into, int cut) {
        window.PathBox().setText(into);
        window.FileList().m_clipName = QStringLiteral("big.bin");
        window.FileList().m_clipPath = folder + QStringLiteral("big.bin");
        window.FileList().m_clipIsCut = cut;
        window.OnPasteFile();
        SettleWindow();
    };
    const QByteArray size = QByteArray::number(options.copyMiB) + " MiB";
    std::printf("%d runs each, medians, sides in turns; files under %s\n", options.runs, qPrintable(options.parent));
    bool ok = true;

    // Within one file system: the file goes back, untimed, before each run.
    const QString source = host + "/Src/big.bin";
    const QString moved = host + "/Dst/big.bin";
    ok = MakeBigFile(source, options.copyMiB) && Sync();
    const auto sourceBack = [&] { return (QFile::exists(source) || QFile::rename(moved, source)) && Sync(); };
    const Pair within = TimeInTurns(
        options.runs, sourceBack,
        [&] {
            paste("\\Src\\", "\\Dst\\", 1);
            return QFile::exists(moved) && !QFile::exists(source);
        },
        [&] { return RunQuietly("mv", {source, moved}) && RunQuietly("sync", {"-f", host + "/Dst"}); }, ok);
    if (!ok) {
        std::fprintf(stderr, "a move within one file system failed\n");
        return 1;
    }
    PrintPair("move " + size + ", one file system", "mv+sync -f", within);
    QFile::remove(source);
    QFile::remove(moved);

    if (full.IsMounted()) {
        const QString fullSource = host + "/Full/A/big.bin";
        const QString fullMoved = host + "/Full/B/big.bin";
        ok = QDir().mkpath(host + "/Full/A") && QDir().mkpath(host + "/Full/B") && MakeBigFile(fullSource, 40);
        const auto back = [&] { return QFile::exists(fullSource) || QFile::rename(fullMoved, fullSource); };
        const Pair nearlyFull = TimeInTurns(
            options.runs, back,
            [&] {
                paste("\\Full\\A\\", "\\Full\\B\\", 1);
                return QFile::exists(fullMoved) && !QFile::exists(fullSource);
            },
            [&] { return RunQuietly("mv", {fullSource, fullMoved}); }, ok);
        if (!ok) {
            std::fprintf(stderr, "the move on a nearly full tmpfs failed\n");
            return 1;
        }
        PrintPair("move 40 MiB, 24 MiB free", "mv", nearlyFull);
        QFile::remove(fullSource);
        QFile::remove(fullMoved);
    } else {
        std::printf("move on a nearly full tmpfs: left out, no tmpfs could be mounted\n");
    }

    if (ram.IsMounted()) {
        const QString ramSource = host + "/Ram/big.bin";
        ok = MakeBigFile(ramSource, options.copyMiB) && Sync();
        const auto back = [&] {
            if (!QFile::exists(ramSource) && !QFile::copy(moved, ramSource))
                return false;
            return (!QFile::exists(moved) || QFile::remove(moved)) && Sync();
        };
        const Pair fromRam = TimeInTurns(
            options.runs, back,
            [&] {
                paste("\\Ram\\", "\\Dst\\", 1);
                return QFile(moved).size() == options.copyMiB << 20 && !QFile::exists(ramSource);
            },
            [&] {
                return RunQuietly("cp", {ramSource, moved}) && RunQuietly("sync", {moved}) && QFile::remove(ramSource);
            },
            ok);
        if (!ok) {
            std::fprintf(stderr, "a move from a tmpfs failed\n");
            return 1;
        }
        PrintPair("move " + size + " from a tmpfs", "cp+sync+rm", fromRam);
        QFile::remove(ramSource);
        QFile::remove(moved);
    } else {
        std::printf("move from a tmpfs: left out, no tmpfs could be mounted\n");
    }

    // 64 MiB of data in 4 GiB: 1 MiB at the start of every 64 MiB.
    constexpr qint64 kSparseLength = qint64(4) << 30;
    ok = MakeSparseFile(source, kSparseLength, qint64(64) << 20) && Sync();
    const QString peerCopy = host + "/Dst/peer.bin";
    const auto fresh = [&] {
        QFile::remove(moved);
        QFile::remove(peerCopy);
        return QFile::exists(source);
    };
    const Pair sparse = TimeInTurns(
        options.runs, fresh,
        [&] {
            paste("\\Src\\", "\\Dst\\", 0);
            return QFile(moved).size() == kSparseLength;
        },
        [&] { return RunQuietly("cp", {source, peerCopy}); }, ok);
    if (!ok) {
        std::fprintf(stderr, "the sparse copy failed\n");
        return 1;
    }
    if (!QFile::exists(moved))
        paste("\\Src\\", "\\Dst\\", 0);
    if (!QFile::exists(peerCopy))
        RunQuietly("cp", {source, peerCopy});
    PrintPair("copy 4 GiB sparse, 64 MiB data", "cp", sparse);
    std::printf("%-32s korvel %9.1f MiB  %-14s %9.1f MiB  (source %.1f MiB)\n", "  room taken", AllocatedMiB(moved),
                "cp", AllocatedMiB(peerCopy), AllocatedMiB(source));
    QFile::remove(source);
    QFile::remove(moved);
    QFile::remove(peerCopy);
    platform.threading.Shutdown();
    return 0;
}
